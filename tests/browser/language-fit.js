import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { finishAnimations, launchBrowser, startPageServer, withCheckedPage } from './harness.js';
import {
  AI_MOVE_DELAY_MS, clickCells, DIALOGS, GAME_OVER_DELAY_MS, MOVES, PLAYING, renameTo, REVIEWING, startPeopleMatch, WINDOW_SIZES,
} from './flows.js';
import { isDefaultWindow, titleFaults, wrappedButtons } from './text-fit.js';
import { compileCatalogues, placeholderFaults } from '../../tools/catalogues.mjs';
import { extractMessages, PO_DIR, ROOT } from '../../tools/messages.mjs';
import { cannotEraseText, cannotKeepText, LEADERBOARD_UNREADABLE_TEXT, NAME_FOR_THIS_RUN_TEXT, replayNotSavedText, runNotKeptText }
  from '../../records/record-notices.js';
import { FAILURE } from '../../records/outcome.js';
import { installCatalogues, setLanguage, t } from '../../page/translation.js';

/**
 * The fit table of every screen and dialog at every window size, in each
 * language the page speaks and in a pseudo-language whose every message is
 * 40% longer than its English, served as German by a page built for it.
 * Each test file declares the tests of a few languages, so the languages'
 * tables run side by side.
 */

const LENGTHENING = 0.4;
const PSEUDO = 'de';
const UNCHECKED_REASON = 'the storage folder could not be checked';

/** Each word lengthened by 40% of its letters, placeholders left whole, so lines still break between words. */
function lengthened(text) {
  return text.split(/(\{[A-Za-z0-9]+\})/).map((part) => (part.startsWith('{') ? part
    : part.replace(/\p{L}+/gu, (word) => word + '\u00E4'.repeat(Math.ceil(word.length * LENGTHENING))))).join('');
}

function quoted(text) {
  return JSON.stringify(text);
}

function pseudoCatalogue() {
  const entries = extractMessages().map(({ id, plural }) => (plural === undefined
    ? `msgid ${quoted(id)}\nmsgstr ${quoted(lengthened(id))}\n`
    : `msgid ${quoted(id)}\nmsgid_plural ${quoted(plural)}\nmsgstr[0] ${quoted(lengthened(id))}\nmsgstr[1] ${quoted(lengthened(plural))}\n`));
  return ['msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n',
    ...entries].join('\n');
}

function buildPseudoPage() {
  const poDir = mkdtempSync(join(tmpdir(), 'zorvane-pseudo-po-'));
  writeFileSync(join(poDir, `${PSEUDO}.po`), pseudoCatalogue());
  const pageDir = join(mkdtempSync(join(tmpdir(), 'zorvane-pseudo-page-')), 'page');
  const run = spawnSync(process.execPath, [join(ROOT, 'tools', 'build-page.mjs'), pageDir, '1.0.0', poDir], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return { poDir, pageDir };
}

/** The longest notes the dialogs and the main menu may show, in the language shown. */
function longestNotes(catalogueDir, language) {
  installCatalogues(compileCatalogues(catalogueDir));
  setLanguage(language);
  return {
    records: t(replayNotSavedText(FAILURE.UNREADABLE_LIST)),
    settings: `${t(cannotKeepText(UNCHECKED_REASON))} ${t(NAME_FOR_THIS_RUN_TEXT)}`,
    erase: t(cannotEraseText('the storage folder could not be written earlier; restart the game to keep records again')),
    status: `${t(runNotKeptText(UNCHECKED_REASON))} ${t(LEADERBOARD_UNREADABLE_TEXT)}`,
  };
}

/** The name declareFitTests knows the pseudo-language by. */
export const PSEUDO_NAME = 'pseudo';

export const LANGUAGES = [
  { name: 'German', locale: 'de-DE', language: 'de' },
  { name: 'French', locale: 'fr-FR', language: 'fr' },
  { name: 'Spanish', locale: 'es-ES', language: 'es' },
  { name: 'Brazilian Portuguese', locale: 'pt-BR', language: 'pt_BR' },
  { name: 'the pseudo-language 40% longer', locale: 'de-DE', language: PSEUDO, isPseudo: true },
];

let browser;
let server;
let pseudoServer;
let pseudo;

function startBrowserAndPages(needsPseudo) {
  before(async () => {
    pseudo = needsPseudo ? buildPseudoPage() : null;
    [browser, server, pseudoServer] = await Promise.all([
      launchBrowser(), startPageServer(), needsPseudo ? startPageServer(pseudo.pageDir) : null,
    ]);
  });
  after(async () => {
    await browser?.close();
    await Promise.all([server?.close(), pseudoServer?.close()]);
  });
}

function declarePseudoLanguageTest() {
  test('the pseudo-language lengthens every message by 40% and keeps its placeholders', () => {
    const catalogue = compileCatalogues(pseudo.poDir)[PSEUDO].messages;
    for (const { id } of extractMessages()) {
      const shown = [catalogue[id]].flat()[0];
      assert.ok(shown.length >= id.length + Math.floor(id.replace(/\{[A-Za-z0-9]+\}/g, '').replace(/\P{L}/gu, '').length * LENGTHENING), id);
    }
    assert.deepEqual(placeholderFaults('pseudo', Object.entries(catalogue)
      .map(([id, forms]) => ({ id, forms: [forms].flat() }))), []);
  });
}

function readFit(page, selectors) {
  return page.evaluate((wanted) => {
    const outside = [];
    for (const selector of wanted) {
      const elements = Array.from(document.querySelectorAll(selector)).filter((element) => element.getClientRects().length > 0);
      if (elements.length === 0) outside.push(`${selector} (not shown)`);
      for (const element of elements) {
        const { left, top, right, bottom } = element.getBoundingClientRect();
        if (left < -0.5 || top < -0.5 || right > innerWidth + 0.5 || bottom > innerHeight + 0.5) {
          outside.push(`${selector} [${Math.round(left)}, ${Math.round(top)}, ${Math.round(right)}, ${Math.round(bottom)}]`);
        }
      }
    }
    const scrolling = [document.documentElement, document.body, document.querySelector('.game-container')]
      .filter((element) => element.scrollHeight > element.clientHeight || element.scrollWidth > element.clientWidth)
      .map((element) => element.className || element.tagName);
    const cut = Array.from(document.querySelectorAll('#scores-container .score-card p, #review-counter'))
      .filter((element) => element.getClientRects().length > 0 && element.scrollWidth > element.clientWidth)
      .map((element) => element.textContent);
    for (const line of [document.getElementById('turn-indicator'), document.getElementById('hint-words')]) {
      const isShown = line.getClientRects().length > 0;
      if (isShown && line.getBoundingClientRect().height > 1.5 * parseFloat(getComputedStyle(line).lineHeight)) cut.push(line.textContent);
    }
    return { outside, scrolling, cut };
  }, selectors);
}

async function assertFits(page, selectors, what) {
  await finishAnimations(page);
  const fit = await readFit(page, selectors);
  assert.deepEqual(fit.outside, [], `${what}: all of it inside the window`);
  assert.deepEqual(fit.scrolling, [], `${what}: nothing scrolls`);
  if (isDefaultWindow(page)) assert.deepEqual(await wrappedButtons(page), [], `${what}: every button's label on one line`);
  assert.deepEqual(fit.cut, [], `${what}: the score row, the counter, the turn line and the hint's words show whole`);
}

async function checkMenuAndDialogs(page, notes, size) {
  await assertFits(page, ['#main-menu', '#main-menu button'], `${size} main menu`);
  await page.evaluate((text) => { document.getElementById('records-status').textContent = text; }, notes.status);
  await assertFits(page, ['#main-menu', '#main-menu button', '#records-status'], `${size} main menu with the records' status`);
  await page.evaluate(() => localStorage.setItem('zorvaneReplays', '{}'));
  await page.click('#replays-btn');
  await page.keyboard.press('Escape');
  await page.evaluate(({ records, settings, erase }) => {
    document.getElementById('records-notice').textContent = records;
    document.getElementById('settings-notice').textContent = settings;
    document.getElementById('delete-notice').textContent = erase;
    document.getElementById('manage-data-content').classList.remove('hidden');
  }, notes);
  for (const id of DIALOGS) {
    await page.evaluate((dialogId) => document.getElementById(dialogId).classList.remove('hidden'), id);
    await assertFits(page, [`#${id} .modal-content`, `#${id} button`], `${size} ${id}`);
    assert.deepEqual(await titleFaults(page, id), [], `${size} ${id}: its title on two lines at most, clear of the controls beside it`);
    await page.evaluate((dialogId) => document.getElementById(dialogId).classList.add('hidden'), id);
  }
}

async function checkMatches(page, size) {
  await startPeopleMatch(page, 2);
  await page.keyboard.press('Control+h');
  assert.notEqual(await page.textContent('#hint-words'), '', `${size}: the hint is said in words`);
  await assertFits(page, PLAYING, `${size} 3x3 with a hint`);
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await startPeopleMatch(page, 4);
  await clickCells(page, MOVES.seat3WinsOnSix);
  await assertFits(page, PLAYING, `${size} 6x6`);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await assertFits(page, ['#game-over-modal .modal-content', '#game-over-modal button'], `${size} game over`);
  await page.click('#show-board-btn');
  await assertFits(page, ['#game-over-modal .modal-content', '#game-over-modal button'], `${size} the final board`);
  await page.click('#show-board-btn');
  await page.click('#review-btn');
  await page.click('#review-end-btn');
  await assertFits(page, REVIEWING, `${size} review`);
  await page.click('#review-mistake-btn');
  assert.notEqual(await page.textContent('#review-judgement'), '', `${size}: a judgement is shown`);
  await assertFits(page, REVIEWING, `${size} review at a mistake`);
  await page.click('#review-exit-btn');
  await startPeopleMatch(page, 4);
  await clickCells(page, MOVES.deadDrawOnSix);
  await assertFits(page, [...PLAYING, '#result-reason'], `${size} 6x6 tie called early, with its reason`);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await assertFits(page, ['#game-over-modal .modal-content', '#game-over-modal button', '#game-over-reason'], `${size} game over with the tie's reason`);
  await page.click('#quit-btn');
}

/** Three computers at the widest level beside the default name and the longest one. */
async function checkComputers(page, size) {
  for (const username of ['Player', 'W'.repeat(32)]) {
    await renameTo(page, username);
    await page.click('#modes-btn');
    await page.click('.mode-select-btn[data-players="4"]');
    for (const seat of [1, 2, 3]) await page.selectOption(`#seats-modal select[data-seat="${seat}"]`, 'medium');
    /* The main menu behind it is checked with the default name: a longer one wraps its greeting in every language. */
    if (username === 'Player') await assertFits(page, ['#seats-modal .modal-content', '#seats-modal button', '#seats-modal select'], `${size} seats`);
    await page.click('#seats-start-btn');
    await clickCells(page, [14]);
    await assertFits(page, PLAYING.filter((selector) => username === 'Player' || selector !== '.score-card'),
      `${size} 6x6 with computers beside ${username.length} characters of name`);
    await page.clock.runFor(3 * AI_MOVE_DELAY_MS);
    await page.keyboard.press('Escape');
    await page.click('#quit-to-main-menu-btn');
  }
}

/** A computer's win on 6x6: its name in the winner text, on the turn line and in the game-over dialog. */
async function checkComputerWin(page, size) {
  await page.click('#modes-btn');
  await page.click('.mode-select-btn[data-players="4"]');
  for (const seat of [1, 2, 3]) await page.selectOption(`#seats-modal select[data-seat="${seat}"]`, 'medium');
  await page.click('#seats-start-btn');
  for (let turn = 0; turn < 9 && await page.isHidden('#game-over-modal'); turn += 1) {
    await page.click('#game-board .cell:not(.p0):not(.p1):not(.p2):not(.p3)');
    await page.clock.runFor(3 * AI_MOVE_DELAY_MS + GAME_OVER_DELAY_MS);
  }
  assert.ok(await page.isVisible('#game-over-modal'), `${size}: the match ended`);
  assert.match(await page.textContent('#winner-text bdi'), /^P\d \u00B7 \S/, `${size}: a computer won, by its seat and level`);
  await assertFits(page, ['#game-over-modal .modal-content', '#game-over-modal button'], `${size} a computer's win`);
  await page.keyboard.press('Escape');
  await assertFits(page, PLAYING, `${size} the turn line after a computer's win`);
}

/**
 * The fit tests of the languages named (by their catalogue names), with the pseudo-language's own check when it is one.
 * @param {ReadonlyArray<string>} names
 */
export function declareFitTests(names) {
  const chosen = LANGUAGES.filter(({ language, isPseudo }) => names.includes(isPseudo ? PSEUDO_NAME : language));
  const needsPseudo = chosen.some(({ isPseudo }) => isPseudo);
  startBrowserAndPages(needsPseudo);
  if (needsPseudo) declarePseudoLanguageTest();
  for (const { name, locale, language, isPseudo } of chosen) {
    for (const viewport of WINDOW_SIZES) {
      const size = `${viewport.width} x ${viewport.height}`;
      test(`in ${name} everything fits a ${size} window: menu, dialogs, matches, review and computers`, () => {
        const notes = longestNotes(isPseudo ? pseudo.poDir : PO_DIR, language);
        const origin = (isPseudo ? pseudoServer : server).origin;
        return withCheckedPage(browser, origin, async ({ page }) => {
          assert.equal(await page.evaluate(() => document.documentElement.lang), language.replace('_', '-'));
          await checkMenuAndDialogs(page, notes, size);
          await checkMatches(page, size);
          await checkComputers(page, size);
          await checkComputerWin(page, size);
        }, { viewport, locale });
      });
    }
  }
}
