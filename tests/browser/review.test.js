import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import {
  boardSeats, clickCells, finishMatch, GAME_OVER_DELAY_MS, HARD_TIE, MOVES, openDialogs, playAgainstComputer,
  scoreRow, shownScreens, startComputerMatch, startPeopleMatch, storedItems,
} from './flows.js';
import {
  jsonFile, openLibrary, openReplayFile, REVIEW_BUTTONS, reviewState, saveMatch, seatsAfter, storedReplays,
} from './replay-flows.js';

const [FIRST, PREVIOUS, NEXT, LAST] = REVIEW_BUTTONS;
const BACKWARD = [FIRST, PREVIOUS];
const FORWARD = [NEXT, LAST];

const withPage = useBrowser();


const IN_REVIEW = { controls: true, turnLine: false, winningLine: false, gameOver: false };

/** Each click of the bar, with the moves it leaves on the board and the buttons it leaves disabled. */
const STEPS = [
  { click: NEXT, shown: 1, disabled: [] },
  { click: PREVIOUS, shown: 0, disabled: BACKWARD },
  { click: LAST, shown: 5, disabled: FORWARD },
  { click: 'review-counter', shown: 5, disabled: FORWARD },
  { click: PREVIOUS, shown: 4, disabled: [] },
  { click: FIRST, shown: 0, disabled: BACKWARD },
  { click: NEXT, shown: 1, disabled: [] },
  { click: NEXT, shown: 2, disabled: [] },
  { click: NEXT, shown: 3, disabled: [] },
  { click: NEXT, shown: 4, disabled: [] },
  { click: NEXT, shown: 5, disabled: FORWARD },
];

test('"Review Game" after a win steps through the moves from the empty board, redrawing each step whole', () => withPage(async ({ page }) => {
  const cells = MOVES.seat0WinsRow;
  await startPeopleMatch(page, 2);
  await finishMatch(page, cells);
  const cardsAtEnd = await scoreRow(page);
  await page.click('#review-btn');

  assert.deepEqual(await reviewState(page), { ...IN_REVIEW, counter: 'Move 0 / 5', disabled: BACKWARD });
  assert.deepEqual(await boardSeats(page), seatsAfter(cells, 0, 2, 9));
  assert.deepEqual(await scoreRow(page), cardsAtEnd, 'the series counters as the match left them');
  for (const step of STEPS) {
    await page.click(`#${step.click}`);
    const state = await reviewState(page);
    const atEnd = { winningLine: step.shown === cells.length };
    assert.deepEqual(state, { ...IN_REVIEW, ...atEnd, counter: `Move ${step.shown} / 5`, disabled: step.disabled }, step.click);
    assert.deepEqual(await boardSeats(page), seatsAfter(cells, step.shown, 2, 9), step.click);
  }
  const cellsLook = await page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'), (cell) => ({
    review: cell.classList.contains('review-mode'),
    shapes: Array.from(cell.querySelectorAll('.shape'), (shape) => getComputedStyle(shape).animationName),
  })));
  assert.ok(cellsLook.every((cell) => cell.review && cell.shapes.every((name) => name === 'none')), 'shapes show whole at once');
}));

test('a review of a game against the computer draws the text and the number cells alike', () => withPage(async ({ page }) => {
  await startComputerMatch(page, 'player', 'hard');
  await playAgainstComputer(page, HARD_TIE);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  const boardAtEnd = await boardSeats(page);
  await page.click('#review-btn');
  assert.equal((await reviewState(page)).counter, 'Move 0 / 9');
  await page.click(`#${LAST}`);
  assert.deepEqual(await boardSeats(page), boardAtEnd);
  assert.ok(boardAtEnd.every((seat) => seat !== null));
}));

test('a three-seat replay reviewed after a two-seat match: 5 x 5 board, three cards and ties at 0, none active', () => withPage(async ({ page }) => {
  const cells = MOVES.seat2WinsOnFive;
  await saveMatch(page, 3, cells);
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.click('#quit-btn');
  await openLibrary(page);
  await page.click('#replays-list .review-replay-btn[data-index="0"]');

  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await scoreRow(page), {
    labels: ['Player (X)', 'P2 (O)', 'P3 (\u25B3)', 'TIES'], scores: ['0', '0', '0', '0'], active: -1,
  });
  assert.deepEqual(await reviewState(page), { ...IN_REVIEW, counter: `Move 0 / ${cells.length}`, disabled: BACKWARD });
  assert.deepEqual(await boardSeats(page), seatsAfter(cells, 0, 3, 25));
  await page.click(`#${LAST}`);
  assert.deepEqual(await boardSeats(page), seatsAfter(cells, cells.length, 3, 25));
}));

test('a record of no moves shows Move 0 / 0 and an empty board, with only "Exit" acting', () => withPage(async ({ page }) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  const [record] = await storedReplays(page);
  await openLibrary(page);
  await openReplayFile(page, jsonFile(JSON.stringify({ ...record, moveHistory: [] })));
  assert.deepEqual(await reviewState(page), { ...IN_REVIEW, counter: 'Move 0 / 0', disabled: REVIEW_BUTTONS });
  assert.deepEqual(await boardSeats(page), new Array(9).fill(null));
  await page.click('#review-exit-btn');
  assert.deepEqual(await shownScreens(page), ['main-menu']);
}));

test('clicks on the board change nothing during a review, also after a match left unfinished', () => withPage(async ({ page }) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await startPeopleMatch(page, 2);
  await clickCells(page, [4]);
  await page.click('#hamburger-icon');
  await page.click('#quit-to-main-menu-btn');
  await openLibrary(page);
  await page.click('#replays-list .review-replay-btn[data-index="0"]');
  const storedBefore = await storedItems(page);

  for (const steps of [0, 2]) {
    for (let step = 0; step < steps; step += 1) await page.click(`#${NEXT}`);
    const before = { state: await reviewState(page), board: await boardSeats(page) };
    await clickCells(page, [4, 8, MOVES.seat0WinsRow[0]]);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
    assert.deepEqual({ state: await reviewState(page), board: await boardSeats(page) }, before);
  }
  assert.deepEqual(await storedItems(page), storedBefore);
  assert.deepEqual(await openDialogs(page), []);
}));

test('the pause menu works over a review; "Exit" and "Quit to Main Menu" both lead to a normal next match', () => withPage(async ({ page }) => {
  const leaves = [
    async () => page.click('#review-exit-btn'),
    async () => {
      await page.keyboard.press('Escape');
      await page.click('#quit-to-main-menu-btn');
    },
  ];
  for (const leave of leaves) {
    await startPeopleMatch(page, 2);
    await finishMatch(page, MOVES.seat0WinsRow);
    await page.click('#review-btn');
    await page.click(`#${NEXT}`);
    await page.keyboard.press('Escape');
    assert.deepEqual(await openDialogs(page), ['in-game-menu-modal']);
    await page.click('#resume-btn');
    assert.deepEqual(await reviewState(page), { ...IN_REVIEW, counter: 'Move 1 / 5', disabled: [] });

    await leave();
    assert.deepEqual(await shownScreens(page), ['main-menu']);
    await startPeopleMatch(page, 2);
    const state = await reviewState(page);
    assert.deepEqual([state.controls, state.turnLine], [false, true]);
    await clickCells(page, [0]);
    assert.deepEqual(await boardSeats(page), seatsAfter([0], 1, 2, 9), 'the new match takes moves');
    await page.click('#hamburger-icon');
    await page.click('#quit-to-main-menu-btn');
  }
}));

/** What the analysis line under the review bar says, and which jumps can be taken. */
function analysisState(page) {
  return page.evaluate(() => {
    const shown = (id) => !document.getElementById(id).classList.contains('hidden');
    const jump = (id) => (shown(id) ? !document.getElementById(id).disabled : 'hidden');
    return {
      judgement: document.getElementById('review-judgement').textContent,
      value: document.getElementById('review-value').textContent,
      toMistake: jump('review-mistake-btn'),
      back: jump('review-back-btn'),
    };
  });
}

const focusedId = (page) => page.evaluate(() => document.activeElement?.id);

/** O answers X's corner beside it (a lost game), and X lets the win go at move 5. */
const THROWN_AWAY = [0, 1, 4, 8, 2, 6, 7, 3, 5];

test('an imported 3×3 file is judged move by move, and jumps to its first mistake and back', () => withPage(async ({ page }) => {
  await saveMatch(page, 2, MOVES.tieOnThree);
  const [record] = await storedReplays(page);
  const moveHistory = THROWN_AWAY.map((index, made) => ({ index: made % 2 === 0 ? String(index) : index, playerIdx: made % 2 }));
  await openLibrary(page);
  await openReplayFile(page, jsonFile(JSON.stringify({ ...record, moveHistory })));

  assert.deepEqual(await analysisState(page), { judgement: '', value: 'Draw with best play', toMistake: true, back: false });
  await page.click(`#${LAST}`);
  assert.deepEqual(await analysisState(page), { judgement: 'Best move', value: "IT'S A TIE!", toMistake: true, back: false });
  await page.click('#review-mistake-btn');
  assert.equal((await reviewState(page)).counter, 'Move 2 / 9');
  assert.deepEqual(await boardSeats(page), seatsAfter(THROWN_AWAY, 2, 2, 9));
  assert.deepEqual(await analysisState(page), {
    judgement: 'Mistake: gave X a win', value: 'X can force a win', toMistake: false, back: true,
  });
  assert.equal(await focusedId(page), 'review-back-btn', 'the focus moves to the jump that leads back');
  for (const step of [NEXT, NEXT, NEXT]) await page.click(`#${step}`);
  assert.deepEqual(await analysisState(page), {
    judgement: 'Mistake: let a won game go to a draw', value: 'Draw with best play', toMistake: true, back: true,
  });
  for (const key of ['Tab', 'Tab', 'Tab']) await page.keyboard.press(key);
  assert.equal(await focusedId(page), 'review-back-btn', 'Tab goes on from "Next move" past "Last move" and "First mistake"');
  await page.keyboard.press('Enter');
  assert.equal((await reviewState(page)).counter, 'Move 9 / 9', 'back to where the review was before the jump');
  assert.deepEqual(await analysisState(page), { judgement: 'Best move', value: "IT'S A TIE!", toMistake: true, back: false });
}));

const TACTICS_NOTE = 'Judges missed wins and missed blocks only';

/** The judgement line's name, as set apart for direction, and whether the line shows as a mistake. */
function judgementLook(page) {
  return page.evaluate(() => {
    const line = document.getElementById('review-judgement');
    return { isolated: Array.from(line.querySelectorAll('bdi'), (name) => name.textContent), red: line.classList.contains('text-red-300') };
  });
}

test('a 5 x 5 replay is judged for the block left open and the win missed, and jumps to its first mistake', () => withPage(async ({ page }) => {
  /* P3 wins at 13 on the row 10-13; at move 11 P2 played 18, not 13. */
  const cells = MOVES.seat2WinsOnFive;
  await saveMatch(page, 3, cells);
  await openLibrary(page);
  await page.click('#replays-list .review-replay-btn[data-index="0"]');

  const untouched = { judgement: '', value: TACTICS_NOTE, toMistake: true, back: false };
  assert.deepEqual(await analysisState(page), untouched);
  await page.click(`#${LAST}`);
  assert.deepEqual(await analysisState(page), { ...untouched, value: 'PLAYER 3 (\u25B3) WINS!' }, 'a win taken is no mistake');
  await page.click('#review-mistake-btn');
  assert.equal((await reviewState(page)).counter, `Move 11 / ${cells.length}`);
  assert.deepEqual(await analysisState(page), {
    judgement: 'Mistake: left P3 a winning cell', value: TACTICS_NOTE, toMistake: false, back: true,
  });
  assert.deepEqual(await judgementLook(page), { isolated: ['P3'], red: true });
  assert.equal(await focusedId(page), 'review-back-btn', 'the focus moves to the jump that leads back');
  await page.keyboard.press('Enter');
  assert.equal((await reviewState(page)).counter, `Move ${cells.length} / ${cells.length}`);

  /* Ann's 1, 2, 3 of the top row can end at 0 or 4: P3 is not blamed, and her 20 misses both. */
  const [record] = await storedReplays(page);
  const missed = [1, 10, 14, 2, 16, 22, 3, 8, 6, 20].map((index, made) => ({ index, playerIdx: made % 3 }));
  await page.click('#review-exit-btn');
  await openLibrary(page);
  await openReplayFile(page, jsonFile(JSON.stringify({ ...record, moveHistory: missed })));
  await page.click(`#${LAST}`);
  assert.deepEqual(await analysisState(page), {
    judgement: 'Mistake: missed a win', value: TACTICS_NOTE, toMistake: false, back: false,
  });
  await page.click(`#${PREVIOUS}`);
  assert.deepEqual(await analysisState(page), untouched);
  assert.deepEqual(await judgementLook(page), { isolated: [], red: false });
}));

test('a 6 x 6 review names the fourth seat it left a winning cell, and a record without mistakes offers no jump', () => withPage(async ({ page }) => {
  await saveMatch(page, 4, MOVES.seat3WinsOnSix);
  await openLibrary(page);
  await page.click('#replays-list .review-replay-btn[data-index="0"]');
  await page.click('#review-mistake-btn');
  assert.equal((await reviewState(page)).counter, 'Move 15 / 16');
  assert.deepEqual(await analysisState(page), {
    judgement: 'Mistake: left P4 a winning cell', value: TACTICS_NOTE, toMistake: false, back: true,
  });

  const [record] = await storedReplays(page);
  await page.click('#review-exit-btn');
  await openLibrary(page);
  await openReplayFile(page, jsonFile(JSON.stringify({ ...record, moveHistory: record.moveHistory.slice(0, 8) })));
  await page.click(`#${LAST}`);
  assert.deepEqual(await analysisState(page), { judgement: '', value: TACTICS_NOTE, toMistake: false, back: false });
}));
