import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { finishMatch, MOVES, ONE_FRAME_MS, SEAT_COLOURS, startPeopleMatch, WINDOW_SIZES } from './flows.js';
import { compileCatalogues } from '../../tools/catalogues.mjs';
import { installCatalogues, setLanguage, t } from '../../page/translation.js';
import { jsonFile, openLibrary, openReplayFile, reviewState, saveMatch, storedReplays } from './replay-flows.js';

const withPage = useBrowser();

const NEXT = '#review-next-btn';
const FIRST_CELL = '#game-board .cell[data-index="0"]';

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.dataset.index);

/** The moves the review shows, read off its counter. */
async function shownMoves(page) {
  return Number((await reviewState(page)).counter.split(' ')[1]);
}

/**
 * Each key pressed where the focus is, with the moves it leaves shown and
 * where the focus is then (a button's id, or a cell's index): the steps on
 * the bar and on the board, and the keys that stay the board's or do nothing.
 */
const KEYS = [
  { focus: NEXT, key: 'ArrowRight', shown: 1, focused: 'review-next-btn' },
  { key: 'ArrowRight', shown: 2, focused: 'review-next-btn' },
  { key: 'ArrowLeft', shown: 1, focused: 'review-next-btn' },
  { key: 'End', shown: 5, focused: 'review-prev-btn' },
  { key: 'ArrowRight', shown: 5, focused: 'review-prev-btn' },
  { key: 'Home', shown: 0, focused: 'review-next-btn' },
  { key: 'Shift+End', shown: 0, focused: 'review-next-btn' },
  { key: 'Control+ArrowRight', shown: 0, focused: 'review-next-btn' },
  { focus: FIRST_CELL, key: 'ArrowRight', shown: 1, focused: '0' },
  { key: 'End', shown: 5, focused: '0' },
  { key: 'ArrowLeft', shown: 4, focused: '0' },
  { key: 'ArrowDown', shown: 4, focused: '3' },
  { key: 'Control+End', shown: 4, focused: '8' },
  { key: 'Home', shown: 0, focused: '8' },
  { focus: '#hamburger-icon', key: 'ArrowRight', shown: 0, focused: 'hamburger-icon' },
  { key: 'End', shown: 0, focused: 'hamburger-icon' },
];

test('in a review, Left and Right step and Home and End jump, on the review bar and on the board', () => withPage(async ({ page }) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.click('#review-btn');
  for (const { focus, key, shown, focused } of KEYS) {
    if (focus) await page.focus(focus);
    await page.keyboard.press(key);
    const what = `${key}${focus ? ` on ${focus}` : ''}`;
    assert.deepEqual([await shownMoves(page), await focusedId(page)], [shown, focused], what);
  }
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop), 0, 'Home and End scroll nothing');
  await page.click(NEXT);
  assert.equal(await shownMoves(page), 1, 'the buttons keep working');
}));

/** The winning line's box, and whether it runs through the centre of each cell named. */
function lineThrough(page, cells) {
  return page.evaluate((indices) => {
    const line = document.getElementById('winning-line');
    if (getComputedStyle(line).display === 'none') return null;
    const box = line.getBoundingClientRect();
    const slack = 8;
    return indices.every((index) => {
      const cell = document.querySelector(`#game-board .cell[data-index="${index}"]`).getBoundingClientRect();
      const x = cell.left + cell.width / 2;
      const y = cell.top + cell.height / 2;
      return x >= box.left - slack && x <= box.right + slack && y >= box.top - slack && y <= box.bottom + slack;
    });
  }, cells);
}

/** The result where the review's analysis shows it, its colour, and the reason under it where one shows. */
function resultShown(page) {
  return page.evaluate(() => {
    const value = document.getElementById('review-value');
    const reason = document.getElementById('review-reason');
    const reasonShown = reason.getClientRects().length > 0 ? reason.textContent : null;
    return { text: value.textContent, colour: getComputedStyle(value).color, reason: reasonShown };
  });
}

const REASON = 'No one can complete a line any more.';

const SECONDARY_TEXT = 'rgb(160, 160, 160)';

/**
 * Reviews of a won match, of a tie and of a record that stops short: at its
 * last move each shows its line and result, and a step back takes them off.
 */
const ENDINGS = [
  { name: 'the won match just played', seats: 2, cells: MOVES.seat0WinsRow, isSaved: false,
    line: [0, 1, 2], result: { text: 'PLAYER (X) WINS!', colour: SEAT_COLOURS[0], reason: null } },
  { name: 'a saved 5 x 5 match won by the third seat', seats: 3, cells: MOVES.seat2WinsOnFive, isSaved: true,
    line: [10, 13], result: { text: 'PLAYER 3 (\u25B3) WINS!', colour: SEAT_COLOURS[2], reason: null } },
  { name: 'a saved tie on the full board', seats: 2, cells: MOVES.tieOnThree, isSaved: true, line: null,
    result: { text: "IT'S A TIE!", colour: SECONDARY_TEXT, reason: null } },
  { name: 'a 6 x 6 tie called with cells free, just played', seats: 4, cells: MOVES.deadDrawOnSix, isSaved: false,
    line: null, result: { text: "IT'S A TIE!", colour: SECONDARY_TEXT, reason: REASON } },
  { name: 'a saved file from before that played on past the call', seats: 2, cells: [0, 1, 2, 3, 4, 6, 7, 8, 5],
    isSaved: true, line: null, result: { text: "IT'S A TIE!", colour: SECONDARY_TEXT, reason: REASON } },
  { name: 'a saved record that stops before its end', seats: 2, cells: MOVES.seat0WinsRow.slice(0, 4), isSaved: true,
    line: null, result: { text: 'X can force a win', colour: SECONDARY_TEXT, reason: null } },
];

/** The match just played, or a file of the moves imported after saving a match of the same seats. */
async function reviewEnding(page, { seats, cells, isSaved }) {
  if (!isSaved) {
    await startPeopleMatch(page, seats);
    await finishMatch(page, cells);
    await page.click('#review-btn');
    return;
  }
  await saveMatch(page, seats, seats === 2 ? MOVES.seat0WinsRow : MOVES.seat2WinsOnFive);
  const [record] = await storedReplays(page);
  const moveHistory = cells.map((index, made) => ({ index, playerIdx: made % seats }));
  await openLibrary(page);
  await openReplayFile(page, jsonFile(JSON.stringify({ ...record, moveHistory })));
}

for (const ending of ENDINGS) {
  test(`${ending.name}: the last move of its review shows how it ended, with its line where it has one`, () => withPage(async ({ page }) => {
    await reviewEnding(page, ending);
    await page.click('#review-end-btn');
    await page.clock.runFor(ONE_FRAME_MS);
    await finishAnimations(page);
    assert.equal(await lineThrough(page, ending.line ?? []), ending.line ? true : null, 'the line through its cells');
    assert.deepEqual(await resultShown(page), ending.result);
    await page.click('#review-prev-btn');
    assert.equal(await lineThrough(page, []), null, 'a step back takes the line off');
    if (ending.line) assert.notEqual((await resultShown(page)).text, ending.result.text, 'and the result');
  }));
}

/** What marks each cell of the board: a mistake's frame, the better cell's check, and the words each is described by. */
function markedCells(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell')).flatMap((cell) => {
    const frame = getComputedStyle(cell, '::before').borderTopStyle === 'dashed';
    const check = cell.querySelector('.review-better-mark svg') !== null;
    const describer = cell.getAttribute('aria-describedby');
    const description = describer && document.getElementById(describer).textContent;
    return frame || check || description ? [{ cell: Number(cell.dataset.index), frame, check, description }] : [];
  }));
}

/** O answers X's corner beside it (a lost game), and X lets the win go at move 5. */
const THROWN_AWAY = [0, 1, 4, 8, 2, 6, 7, 3, 5];

/** Where the review stands, and the cells it marks there. */
const MISTAKE_MARKS = [
  { step: '#review-mistake-btn', shown: 2, marked: [
    { cell: 1, frame: true, check: false, description: 'Mistake: gave X a win' },
    { cell: 4, frame: false, check: true, description: 'Better: row 2, column 2.' },
  ] },
  { step: NEXT, shown: 3, marked: [] },
  { step: NEXT, shown: 4, marked: [] },
  { step: NEXT, shown: 5, marked: [
    { cell: 2, frame: true, check: false, description: 'Mistake: let a won game go to a draw' },
    { cell: 3, frame: false, check: true, description: 'Better: row 2, column 1.' },
  ] },
  { step: '#review-prev-btn', shown: 4, marked: [] },
  { step: '#review-end-btn', shown: 9, marked: [] },
];

test('a 3×3 mistake marks the cell it was played on and the better cell, each named for a screen reader', () => withPage(async ({ page }) => {
  await saveMatch(page, 2, MOVES.tieOnThree);
  const [record] = await storedReplays(page);
  const moveHistory = THROWN_AWAY.map((index, made) => ({ index, playerIdx: made % 2 }));
  await openLibrary(page);
  await openReplayFile(page, jsonFile(JSON.stringify({ ...record, moveHistory })));
  for (const { step, shown, marked } of MISTAKE_MARKS) {
    await page.click(step);
    assert.deepEqual([await shownMoves(page), await markedCells(page)], [shown, marked], step);
  }
  await page.click('#review-mistake-btn');
  assert.equal(await page.textContent('#announcer'), 'Move 2 of 9. Mistake: gave X a win. Better: row 2, column 2. X can force a win.');
  await page.click('#review-exit-btn');
  await saveMatch(page, 3, MOVES.seat2WinsOnFive);
  await openLibrary(page);
  await page.click('#replays-list .review-replay-btn[data-index="0"]');
  await page.click('#review-mistake-btn');
  assert.deepEqual(await markedCells(page), [], 'a larger board judges no better cell');
}));

/** Each step on the review bar: its button, and the name a screen reader hears and the tooltip, in English. */
const STEPS = [
  { id: 'review-start-btn', name: 'First move', tooltip: 'First Move' },
  { id: 'review-prev-btn', name: 'Previous move', tooltip: 'Previous Move' },
  { id: 'review-next-btn', name: 'Next move', tooltip: 'Next Move' },
  { id: 'review-end-btn', name: 'Last move', tooltip: 'Last Move' },
];
const JUMP_IDS = ['review-mistake-btn', 'review-back-btn'];

const BAR_LANGUAGES = [
  { locale: 'en-US', language: 'en' },
  { locale: 'de-DE', language: 'de' },
  { locale: 'fr-FR', language: 'fr' },
  { locale: 'es-ES', language: 'es' },
  { locale: 'pt-BR', language: 'pt_BR' },
];

/**
 * The review bar as drawn: each square button's size, the words it shows and
 * whether it draws its icon, the height of "Exit", and the parts of the bar
 * that are cut: outside the window, clipped inside their own box, or off the
 * bar's one line.
 */
function drawnBar(page, ids) {
  return page.evaluate((squareIds) => {
    const bar = document.getElementById('review-controls');
    const boxOf = (element) => element.getBoundingClientRect();
    const squares = squareIds.map((id) => {
      const button = document.getElementById(id);
      const icon = button.querySelector('svg');
      const iconBox = icon && boxOf(icon);
      return {
        id,
        size: `${Math.round(boxOf(button).width)} x ${Math.round(boxOf(button).height)}`,
        words: button.textContent.trim(),
        drawsIcon: iconBox !== null && iconBox.width > 0 && iconBox.height > 0,
      };
    });
    const middle = (box) => box.top + box.height / 2;
    const barMiddle = middle(boxOf(bar));
    const cut = Array.from(bar.children).filter((part) => {
      const box = boxOf(part);
      return box.left < -0.5 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5
        || part.scrollWidth > part.clientWidth || Math.abs(middle(box) - barMiddle) > 1;
    }).map((part) => part.id);
    return { squares, exitHeight: Math.round(boxOf(document.getElementById('review-exit-btn')).height), cut };
  }, ids);
}

for (const { locale, language } of BAR_LANGUAGES) {
  test(`in ${locale} the review bar's steps are equal squares drawing their icons, named as before, whole at every window size`, () => withPage(async ({ page }) => {
    installCatalogues(compileCatalogues());
    setLanguage(language);
    await startPeopleMatch(page, 3);
    await finishMatch(page, MOVES.seat2WinsOnFive);
    await page.click('#review-btn');
    await page.click(NEXT);
    for (const { id, name, tooltip } of STEPS) {
      const named = page.locator('#review-controls').getByRole('button', { name: t(name), exact: true });
      assert.equal(await named.count(), 1, `${id} is named "${t(name)}"`);
      assert.deepEqual([await named.getAttribute('id'), await named.getAttribute('title')], [id, t(tooltip)], id);
    }
    for (const viewport of WINDOW_SIZES) {
      const size = `${viewport.width} x ${viewport.height}`;
      await page.setViewportSize(viewport);
      await page.mouse.move(0, 0);
      await finishAnimations(page);
      const bar = await drawnBar(page, [...STEPS.map(({ id }) => id), ...JUMP_IDS]);
      const side = bar.exitHeight;
      assert.deepEqual(bar.squares, bar.squares.map(({ id }) => ({ id, size: `${side} x ${side}`, words: '', drawsIcon: true })),
        `${size}: every step and jump a square as tall as "Exit", an icon and no words`);
      assert.deepEqual(bar.cut, [], `${size}: nothing of the bar cut`);
    }
  }, { locale }));
}

/** The counter's face as the page sets it and as it is drawn, its figures, and its width with the words it shows. */
async function counterLook(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('DOM.enable');
  await session.send('CSS.enable');
  const { root } = await session.send('DOM.getDocument');
  const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#review-counter' });
  const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
  await session.detach();
  const look = await page.evaluate(async () => {
    await document.fonts.ready;
    const counter = document.getElementById('review-counter');
    const style = getComputedStyle(counter);
    return {
      family: style.fontFamily === getComputedStyle(document.body).fontFamily ? 'the page\'s' : style.fontFamily,
      figures: style.fontVariantNumeric,
      text: counter.textContent,
      width: counter.getBoundingClientRect().width,
    };
  });
  const isPagesInter = (font) => font.isCustomFont && /^Inter\b/.test(font.familyName);
  return { ...look, drawnIn: fonts.map((font) => (isPagesInter(font) ? 'Inter from the page' : font.familyName)) };
}

for (const viewport of [{ width: 1000, height: 700 }, { width: 480, height: 540 }]) {
  test(`in a ${viewport.width} x ${viewport.height} window the counter is set in the page's Inter with figures of one width, so its width holds from move 1 to 8`, () => withPage(async ({ page }) => {
    await startPeopleMatch(page, 3);
    await finishMatch(page, MOVES.seat2WinsOnFive);
    await page.click('#review-btn');
    await page.click(NEXT);
    const first = await counterLook(page);
    for (let step = 1; step < 8; step += 1) await page.click(NEXT);
    const eighth = await counterLook(page);
    const { width, ...face } = first;
    assert.deepEqual([first.text, eighth.text], ['Move 1 / 12', 'Move 8 / 12']);
    assert.ok(Math.abs(eighth.width - width) < 0.01, `"Move 1 / 12" is ${width} px wide, "Move 8 / 12" ${eighth.width} px`);
    assert.deepEqual(face, { family: 'the page\'s', figures: 'tabular-nums', text: 'Move 1 / 12', drawnIn: ['Inter from the page'] });
  }, { viewport }));
}
