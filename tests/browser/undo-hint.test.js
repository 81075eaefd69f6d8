import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, boardSeats, clickCells, finishMatch, HINT_SHOWN_MS, startComputerMatch, startPeopleMatch, turnLine,
} from './flows.js';
import { openLibrary, storedReplays } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

const EMPTY_THREE_BY_THREE = new Array(9).fill(null);

/** Whether each of the two controls can be used, and which cells carry the hint's ring. */
function toolsState(page) {
  return page.evaluate(() => ({
    undo: !document.getElementById('undo-btn').disabled,
    hint: !document.getElementById('hint-btn').disabled,
    hinted: Array.from(document.querySelectorAll('#game-board .hint-cell'), (cell) => Number(cell.dataset.index)),
  }));
}


const announced = (page) => page.textContent('#announcer');

test('against the hard computer: undo and hint by their controls and by Ctrl+Z and Ctrl+H', () => withPage(async (page) => {
  await startComputerMatch(page, 'player', 'hard');
  assert.deepEqual(await toolsState(page), { undo: false, hint: true, hinted: [] }, 'nothing to take back yet');

  await clickCells(page, [4]);
  assert.deepEqual(await toolsState(page), { undo: true, hint: false, hinted: [] }, 'no hint in the computer\'s pause');
  await page.keyboard.press('Control+z');
  await page.clock.runFor(2 * AI_MOVE_DELAY_MS);
  assert.deepEqual(await boardSeats(page), EMPTY_THREE_BY_THREE, 'the pending answer is dropped with the move');
  assert.equal((await turnLine(page)).text, "Player's Turn (X)");

  await clickCells(page, [4]);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  const afterAnswer = await boardSeats(page);
  assert.equal(afterAnswer.filter((seat) => seat === 1).length, 1, 'the computer has answered');
  await clickCells(page, [afterAnswer.indexOf(null)]);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  await page.click('#undo-btn');
  assert.deepEqual(await boardSeats(page), afterAnswer, 'the person\'s move and the answer to it are taken back');

  assert.deepEqual(afterAnswer, [1, null, null, null, 0, null, null, null, null], 'the computer took the lowest corner');
  /* X cannot force a win against a corner; 1 is the lowest cell that keeps the draw. */
  const hint = { cell: 1, sentence: 'Hint for X: row 1, column 2.' };
  await page.click('#hint-btn');
  assert.deepEqual((await toolsState(page)).hinted, [hint.cell]);
  assert.equal(await announced(page), hint.sentence);
  const ring = await page.$eval('#game-board .hint-cell', (cell) => getComputedStyle(cell).boxShadow);
  assert.notEqual(ring, 'none', 'the hinted cell is marked where it can be seen');
  assert.deepEqual(await boardSeats(page), afterAnswer, 'a hint places nothing');
  await page.clock.runFor(HINT_SHOWN_MS);
  assert.deepEqual((await toolsState(page)).hinted, [], 'the hint goes by itself');

  await page.keyboard.press('Control+h');
  assert.deepEqual((await toolsState(page)).hinted, [hint.cell]);
  await clickCells(page, [hint.cell]);
  assert.deepEqual((await toolsState(page)).hinted, [], 'a move takes the hint away');
}));

test('undo and hint are reached by Tab, named for a screen reader, and show the focus ring', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await clickCells(page, [4]);
  await page.focus('#hamburger-icon');
  const reached = [];
  for (let press = 0; press < 3; press += 1) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => {
      const element = document.activeElement;
      const name = element.getAttribute('role') === 'gridcell' ? 'a cell' : element.getAttribute('aria-label');
      return [name, getComputedStyle(element).outlineStyle];
    }));
  }
  assert.deepEqual(reached, [['a cell', 'solid'], ['Undo move', 'solid'], ['Hint', 'solid']]);
  await page.keyboard.press('Enter');
  assert.equal(await announced(page), 'Hint for O: row 1, column 1.', 'a corner, the lowest answer to the centre that does not lose');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Enter');
  assert.deepEqual(await boardSeats(page), EMPTY_THREE_BY_THREE);
  const focused = await page.evaluate(() => document.activeElement.getAttribute('role'));
  assert.equal(focused, 'gridcell', 'with nothing left to take back, the focus goes to the board');
}));

test('a match with an undo, saved and reviewed, holds the moves as finally played', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await clickCells(page, [0, 4, 8]);
  await page.keyboard.press('Control+z');
  await finishMatch(page, [1, 3, 2]);
  await page.click('#save-replay-btn');
  const [record] = await storedReplays(page);
  assert.deepEqual(record.moveHistory.map(({ index, playerIdx }) => [index, playerIdx]), [
    ['0', 0], ['4', 1], ['1', 0], ['3', 1], ['2', 0],
  ]);
  await page.click('#quit-btn');
  await openLibrary(page);
  await page.click('#replays-list .review-replay-btn[data-index="0"]');
  await page.click('#review-end-btn');
  assert.equal(await page.textContent('#review-counter'), 'Move 5 / 5');
  assert.deepEqual(await boardSeats(page), [0, 0, 0, 1, 1, null, null, null, null]);
}));
