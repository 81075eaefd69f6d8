import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, boardSeats, clickCells, finishMatch, SEAT_COLOURS, startComputerMatch, startPeopleMatch, turnLine,
} from './flows.js';
import { openLibrary, storedReplays } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

const EMPTY_THREE_BY_THREE = new Array(9).fill(null);

/** Whether each of the two controls can be used and what its tooltip says, which cells carry the hint, and its words. */
function toolsState(page) {
  return page.evaluate(() => {
    const offered = (id) => document.getElementById(id).getAttribute('aria-disabled') !== 'true';
    return {
      undo: offered('undo-btn'),
      hint: offered('hint-btn'),
      tips: [document.getElementById('undo-btn').title, document.getElementById('hint-btn').title],
      hinted: Array.from(document.querySelectorAll('#game-board .hint-cell'), (cell) => Number(cell.dataset.index)),
      words: document.getElementById('hint-words').textContent,
    };
  });
}

const announced = (page) => page.textContent('#announcer');

const OFFERED_TIPS = ['Undo move (Ctrl+Z)', 'Hint (Ctrl+H)'];
const HINT_WAITS_TIP = 'Hint: not while a computer is to move';
/** Far past any pause of the game. */
const LONG_WHILE_MS = 100 * AI_MOVE_DELAY_MS;

test('against the hard computer: undo and hint by their controls and by Ctrl+Z and Ctrl+H, no hint while it is to move', () => withPage(async (page) => {
  await startComputerMatch(page, 'player', 'hard');
  assert.deepEqual(await toolsState(page), {
    undo: false, hint: true, tips: ['Undo move: nothing to take back yet', OFFERED_TIPS[1]], hinted: [], words: '',
  }, 'nothing to take back yet');

  await clickCells(page, [4]);
  const whileComputerMoves = { undo: true, hint: false, tips: [OFFERED_TIPS[0], HINT_WAITS_TIP], hinted: [], words: '' };
  assert.deepEqual(await toolsState(page), whileComputerMoves, 'undo, not hint, while the computer is to move');
  await page.keyboard.press('Control+h');
  assert.deepEqual(await toolsState(page), whileComputerMoves, 'the hint\'s key is refused as its button shows');
  await page.keyboard.press('Control+z');
  await page.clock.runFor(2 * AI_MOVE_DELAY_MS);
  assert.deepEqual(await boardSeats(page), EMPTY_THREE_BY_THREE, 'the pending answer is dropped with the move');
  assert.equal((await turnLine(page)).text, "Player's Turn (X)");

  await clickCells(page, [4]);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  const afterAnswer = await boardSeats(page);
  assert.deepEqual(afterAnswer, [1, null, null, null, 0, null, null, null, null], 'the computer answered in the lowest corner');
  assert.deepEqual(await toolsState(page), { undo: true, hint: true, tips: OFFERED_TIPS, hinted: [], words: '' });

  await clickCells(page, [afterAnswer.indexOf(null)]);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  await page.click('#undo-btn');
  assert.deepEqual(await boardSeats(page), afterAnswer, 'the person\'s move and the answer to it are taken back');

  /* X cannot force a win against a corner; 1 is the lowest cell that keeps the draw. */
  const hint = { cell: 1, sentence: 'Hint for X: row 1, column 2.', words: 'Hint: row 1, column 2' };
  await page.click('#hint-btn');
  assert.deepEqual(await toolsState(page), { undo: true, hint: true, tips: OFFERED_TIPS, hinted: [hint.cell], words: hint.words });
  assert.equal(await announced(page), hint.sentence);
  assert.deepEqual(await boardSeats(page), afterAnswer, 'a hint places nothing');
  await page.clock.runFor(LONG_WHILE_MS);
  assert.deepEqual(await toolsState(page), { undo: true, hint: true, tips: OFFERED_TIPS, hinted: [hint.cell], words: hint.words },
    'the hint stays until the next move');
  await page.keyboard.press('Control+z');
  assert.deepEqual(await toolsState(page), {
    undo: false, hint: true, tips: ['Undo move: nothing to take back yet', OFFERED_TIPS[1]], hinted: [], words: '',
  }, 'an undo takes the hint away');

  await page.keyboard.press('Control+h');
  const [hinted] = (await toolsState(page)).hinted;
  assert.ok(Number.isInteger(hinted));
  await clickCells(page, [hinted]);
  assert.deepEqual([(await toolsState(page)).hinted, (await toolsState(page)).words], [[], ''], 'a move takes the hint away');
}));

test('the hint shows a ghost of the mark to come, where the focus is a ring: nothing of the one looks like the other', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await clickCells(page, [4]);
  await page.keyboard.press('Control+h');
  const hinted = '#game-board .hint-cell';
  await page.focus(hinted);
  const looks = async () => page.evaluate((selector) => {
    const cell = document.querySelector(selector);
    const style = getComputedStyle(cell);
    const ghost = cell.querySelector('.hint-mark svg .shape');
    return {
      ring: [style.outlineStyle, style.boxShadow],
      ghost: ghost && { dashes: getComputedStyle(ghost).strokeDasharray, colour: getComputedStyle(ghost).stroke },
    };
  }, hinted);
  const seen = await looks();
  assert.deepEqual(seen.ring, ['none', 'none'], 'focused by script, not keys: no ring at all');
  assert.ok(seen.ghost, 'the seat\'s shape is drawn in the cell');
  assert.notEqual(seen.ghost.dashes, 'none', `a dashed ghost, not the seat's solid mark (${seen.ghost.dashes})`);
  assert.notEqual(seen.ghost.dashes, '1000px', 'not a mark drawing itself either');
  assert.equal(seen.ghost.colour, SEAT_COLOURS[1], 'in the colour of the seat it is for');
  /* Reached by keys, the focus rings the cell: the hint's ghost stays inside it, the ring is the focus's own. */
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowLeft');
  const focused = await looks();
  assert.equal(focused.ring[0], 'solid', 'the focus ring');
  assert.deepEqual(focused.ghost, seen.ghost, 'the hint looks the same with the focus on it');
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
