import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { openDialogs } from './flows.js';
import { rulesForSeatCount } from '../../game/rules.js';
import { AI_DIFFICULTIES } from '../../game/vocabulary.js';

/**
 * The rules as a player meets them: the seat-count buttons, the levels where
 * they are chosen, the way from "Player vs AI" to the larger boards, and the
 * How to Play dialog.
 */
const withCheckedPage = useBrowser();
const withPage = (run, options) => withCheckedPage(({ page }) => run(page), options);

/** A line's length in the words the buttons use. */
const LINE_WORDS = Object.freeze({ 3: 'three in a row', 4: 'four in a row' });
const SEAT_COUNTS = [2, 3, 4];

function textsOf(page, selector) {
  return page.evaluate((wanted) => Array.from(document.querySelectorAll(wanted), (element) => element.textContent.trim()), selector);
}

test('each seat-count button names the board and line it starts, as How to Play lists them', () => withPage(async (page) => {
  const buttons = await textsOf(page, '.mode-select-btn');
  assert.deepEqual(buttons, SEAT_COUNTS.map((seats) => {
    const { gridSize, winCondition } = rulesForSeatCount(seats);
    return `${seats} players · ${gridSize}×${gridSize} · ${LINE_WORDS[winCondition]}`;
  }));
  assert.deepEqual(await textsOf(page, '#how-to-play-modal li'), buttons, 'How to Play lists the same boards');

  for (const [at, seats] of SEAT_COUNTS.entries()) {
    await page.click('#modes-btn');
    await page.click(`.mode-select-btn[data-players="${seats}"]`);
    if (seats > 2) await page.click('#seats-start-btn');
    const gridSize = await page.evaluate(() => Number(document.getElementById('game-board').dataset.gridSize));
    assert.ok(buttons[at].includes(`${gridSize}×${gridSize}`), `"${buttons[at]}" started ${gridSize}×${gridSize}`);
    await page.keyboard.press('Escape');
    await page.click('#quit-to-main-menu-btn');
  }
}));

/** Each described control's description, as aria-describedby puts it together for a screen reader. */
function descriptions(page, selector) {
  return page.evaluate((wanted) => Array.from(document.querySelectorAll(wanted), (element) => (element.getAttribute('aria-describedby') ?? '')
    .split(' ').filter(Boolean).map((id) => document.getElementById(id).textContent.trim()).join(' ')), selector);
}

/** A dialog's terms and their lines, as a list of pairs. */
function levelLines(page, selector) {
  return page.evaluate((wanted) => Array.from(document.querySelectorAll(`${wanted} dt`),
    (term) => [term.textContent.trim(), term.nextElementSibling.textContent.trim()]), selector);
}

test('each level has one line where it is chosen: under its button, beside the seats, and in How to Play', () => withPage(async (page) => {
  await page.click('#pva-btn');
  await page.click('.starter-btn[data-starter="player"]');
  const levels = await page.evaluate(() => Array.from(document.querySelectorAll('.difficulty-btn'), (button) => button.dataset.difficulty));
  assert.deepEqual(levels, AI_DIFFICULTIES);
  const underButtons = await descriptions(page, '.difficulty-btn');
  assert.equal(new Set(underButtons.filter((line) => line !== '')).size, levels.length, `one line each: ${underButtons}`);
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll('.difficulty-btn'), (button) => {
    const line = document.getElementById(button.getAttribute('aria-describedby'));
    return line.getClientRects().length === 1 && line.getBoundingClientRect().height < 3 * parseFloat(getComputedStyle(line).lineHeight);
  }));
  assert.deepEqual(shown, levels.map(() => true), 'each line is shown, and short');
  await page.keyboard.press('Escape');

  await page.click('#modes-btn');
  await page.click('.mode-select-btn[data-players="4"]');
  const offered = await page.evaluate(() => Array.from(document.querySelectorAll('#seat-choice-1 option'), (option) => option.value));
  assert.deepEqual(offered.filter((value) => levels.includes(value)), levels, 'the seats offer every level');
  const besideSeats = await levelLines(page, '#seat-levels');
  assert.deepEqual(besideSeats.map(([, line]) => line), underButtons, 'the seats dialog says the same of each level');
  const [seatsDescription] = await descriptions(page, '#seats-modal');
  assert.ok(underButtons.every((line) => seatsDescription.includes(line)), `the seats dialog is described by them: ${seatsDescription}`);
  assert.deepEqual(await levelLines(page, '#how-to-play-modal'), besideSeats, 'How to Play says the same');
}));

test('"Player vs AI" shows the way to computers on the larger boards, and it leads there', () => withPage(async (page) => {
  await page.click('#pva-btn');
  await page.click('#larger-boards-btn');
  assert.deepEqual(await openDialogs(page), ['modes-modal'], 'the seat counts, in place of "Who Starts?"');
  const [note] = await descriptions(page, '#modes-modal');
  assert.match(note, /computer/, 'the seat counts say a seat may be a computer');
  await page.click('.mode-select-btn[data-players="3"]');
  await page.selectOption('#seat-choice-1', 'easy');
  await page.selectOption('#seat-choice-2', 'easy');
  await page.click('#seats-start-btn');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#game-board .cell').length), 25);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#scores-container .score-card-tag').length), 2, 'two computers sit');
}));

const SECTIONS = ['Turns', 'Lines', 'Boards', 'Computer levels', 'Undo and hint'];
/** Far longer than a smooth scroll takes on a loaded machine; only a key that scrolls nothing waits it out. */
const SCROLL_WAIT_MS = 10_000;

/** Whether the rules are scrolled at all, whether the last section's end is in view, and whether they have the focus. */
async function rulesView(page) {
  await finishAnimations(page);
  return page.evaluate(() => {
    const text = document.getElementById('how-to-play-text');
    const box = text.getBoundingClientRect();
    const end = text.lastElementChild.getBoundingClientRect();
    return { isScrolled: text.scrollTop > 0, isEndInView: end.bottom <= box.bottom + 1, isFocused: document.activeElement === text };
  });
}

test('in the smallest window How to Play tells each part, and its text scrolls by keys alone', () => withPage(async (page) => {
  await page.keyboard.press('F1');
  assert.deepEqual(await textsOf(page, '#how-to-play-modal h3'), SECTIONS);
  assert.deepEqual(await rulesView(page), { isScrolled: false, isEndInView: false, isFocused: true }, 'the text takes the focus, its end below');
  /* The browser scrolls smoothly, in its own time: its scrollend says when it has stopped. */
  await page.evaluate(() => document.getElementById('how-to-play-text').addEventListener('scrollend', () => {
    window.rulesScrollEnded = true;
  }, { once: true }));
  await page.keyboard.press('End');
  await page.waitForFunction(() => window.rulesScrollEnded === true, null, { timeout: SCROLL_WAIT_MS });
  assert.deepEqual(await rulesView(page), { isScrolled: true, isEndInView: true, isFocused: true }, 'End scrolled to the last part');
}, { viewport: { width: 480, height: 540 } }));

const LANGUAGES = [
  { locale: 'de-DE', language: 'de' },
  { locale: 'fr-FR', language: 'fr' },
  { locale: 'es-ES', language: 'es' },
  { locale: 'pt-BR', language: 'pt-BR' },
];

/** Every text of the new rules' places, in document order: How to Play, the seat counts, the levels' lines. */
function rulesTexts(page) {
  return page.evaluate(() => {
    const places = ['#how-to-play-modal', '#modes-modal', '#seat-levels', '#difficulty-modal', '#larger-boards-btn', '#how-to-play-btn'];
    const texts = [];
    for (const place of places) {
      const walker = document.createTreeWalker(document.querySelector(place), NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (/\p{L}{2}/u.test(node.data)) texts.push(node.data.trim());
      }
    }
    return texts;
  });
}

test('How to Play, the seat counts and the levels\' lines are shown in each language', async () => {
  let english = [];
  await withPage(async (page) => { english = await rulesTexts(page); }, { locale: 'en-US' });
  assert.ok(english.length > 20, `${english.length} texts`);
  for (const { locale, language } of LANGUAGES) {
    await withPage(async (page) => {
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      const shown = await rulesTexts(page);
      assert.equal(shown.length, english.length, language);
      const untranslated = shown.filter((text, at) => text === english[at]);
      assert.deepEqual(untranslated, [], `${language}: left in English`);
    }, { locale });
  }
});
