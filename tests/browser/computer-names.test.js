import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, clickCells, GAME_OVER_DELAY_MS, HARD_COMPUTER_WINS, playAgainstComputer, startComputerMatch,
  startSeatedMatch,
} from './flows.js';
import { openLibrary } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run, options) => withCheckedPage(({ page }) => run(page), options);

/** Each language with the names its computers go by: the 3×3 computer at hard, and a medium one in seat P2 of 5×5. */
const LANGUAGES = [
  { locale: 'en-US', hard: 'Hard AI', medium: 'Medium AI' },
  { locale: 'de-DE', hard: 'KI (schwer)', medium: 'KI (mittel)' },
  { locale: 'es-ES', hard: 'IA difícil', medium: 'IA media' },
  { locale: 'fr-FR', hard: 'IA difficile', medium: 'IA moyenne' },
  { locale: 'pt-BR', hard: 'IA difícil', medium: 'IA média' },
];

const text = (page, selector) => page.evaluate((wanted) => document.querySelector(wanted)?.textContent.trim() ?? null, selector);

/** The name a move's sentence opens with, before its colon (French sets a space before it). */
async function moverName(page) {
  const sentence = await text(page, '#announcer');
  return sentence.match(/^(.*?)\s?:/)?.[1] ?? sentence;
}

/** The 3×3 computer at hard opens and wins; each screen it shows on, with the name it gives it. */
async function classicComputerScreens(page) {
  await startComputerMatch(page, 'ai', 'hard');
  const names = {
    'turn line': await text(page, '#turn-indicator bdi'),
    'score card': await text(page, '#score-card-1 bdi'),
  };
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  names['live region'] = await moverName(page);
  await playAgainstComputer(page, HARD_COMPUTER_WINS);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  names.result = await text(page, '#winner-text bdi');
  await page.click('#save-replay-btn');
  await page.click('#quit-btn');
  await openLibrary(page);
  names['replay row'] = await text(page, '#replays-list .replay-row-names bdi:nth-of-type(2)');
  await page.keyboard.press('Escape');
  return names;
}

/** A medium computer in seat P2 of 5×5; each screen it shows on, with the name it gives it. */
async function seatComputerScreens(page) {
  await page.click('#modes-btn');
  await page.click('.mode-select-btn[data-players="3"]');
  await page.selectOption('#seat-choice-1', 'medium');
  await page.selectOption('#seat-choice-2', 'person');
  const names = {
    'seats list': `${await text(page, 'label[for="seat-choice-1"]')} \u00B7 ${await text(page, '#seat-choice-1 option:checked')}`,
  };
  await page.click('#seats-start-btn');
  names['score card'] = `${await text(page, '#score-card-1 bdi')} \u00B7 ${await text(page, '#score-card-1 .score-card-tag')}`;
  await clickCells(page, [12]);
  /* The turn line moves on once the mark before it is drawn. */
  await finishAnimations(page);
  names['turn line'] = await text(page, '#turn-indicator bdi');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  names['live region'] = await moverName(page);
  return names;
}

for (const { locale, hard, medium } of LANGUAGES) {
  test(`in ${locale} each computer goes by one name on every screen`, () => withPage(async (page) => {
    const shouted = hard.toLocaleUpperCase(locale);
    assert.deepEqual(await classicComputerScreens(page), {
      'turn line': hard, 'score card': hard, 'live region': hard, result: shouted, 'replay row': hard,
    }, 'the 3×3 computer; the result is written in capitals');
    const seated = `P2 \u00B7 ${medium}`;
    assert.deepEqual(await seatComputerScreens(page), {
      'seats list': seated, 'score card': seated, 'turn line': seated, 'live region': seated,
    }, 'a computer in a seat of 5×5');
  }, { locale }));
}

test('in the smallest window a computer\'s thinking line shows its name whole, in every language', async () => {
  for (const { locale, medium } of LANGUAGES) {
    await withPage(async (page) => {
      await startSeatedMatch(page, ['medium', 'medium', 'medium']);
      await clickCells(page, [14]);
      await finishAnimations(page);
      const line = await page.evaluate(() => {
        const name = document.querySelector('#turn-indicator bdi');
        return { text: document.getElementById('turn-indicator').textContent, isCut: name.scrollWidth > name.clientWidth };
      });
      assert.ok(line.text.includes(medium), `${locale}: ${line.text}`);
      assert.equal(line.isCut, false, `${locale}: "${line.text}" shows its name whole`);
    }, { viewport: { width: 480, height: 540 }, locale });
  }
});
