import { test } from 'node:test';
import assert from 'node:assert/strict';
import { HintDisplay } from '../../../game/hint-display.js';
import { FakeScheduler, playedMatch } from './fakes.js';

/** A long while on the scheduler, far past any pause of the game. */
const LONG_WHILE_MS = 10 * 60 * 1000;

function newDisplay() {
  const scheduler = new FakeScheduler();
  let changes = 0;
  const display = new HintDisplay(() => { changes += 1; });
  return { scheduler, display, changes: () => changes };
}

/**
 * The cell each position's hint must show: on 3×3 the centre is the only
 * answer to a corner that does not lose, whichever seat opened there; on
 * larger boards, with nothing to win or block, the first free cell of the
 * open line the mover holds most of (seat 1's column from its corner 0),
 * else the lowest such cell of any open line.
 */
const HINT_CASES = [
  { name: 'two seats, seat 1 to move after a corner', cells: [0], hint: { cell: 4, seat: 1 } },
  {
    name: 'two seats opened by seat 1 in a corner, seat 0 to move', cells: [0],
    setup: { seatCount: 2, gridSize: 3, winCondition: 3, opener: 1 }, hint: { cell: 4, seat: 0 },
  },
  {
    name: 'three seats on 5×5, seat 1 to move', cells: [6, 0, 7, 1],
    setup: { seatCount: 3, gridSize: 5, winCondition: 4 }, hint: { cell: 5, seat: 1 },
  },
  {
    name: 'four seats on 6×6, seat 3 to move', cells: [0, 6, 12],
    setup: { seatCount: 4, gridSize: 6, winCondition: 4 }, hint: { cell: 1, seat: 3 },
  },
];

test('a hint marks the cell the hint rule gives the seat to move, placing nothing', () => {
  for (const { name, cells, setup, hint } of HINT_CASES) {
    const match = playedMatch(cells, setup);
    const board = match.board;
    const { display } = newDisplay();
    display.show(match);
    assert.deepEqual(display.shown, hint, name);
    assert.deepEqual(match.board, board, `${name}: nothing placed`);
  }
});

test('a hint stays however long it is left, keeping no timer and telling no change of its own', () => {
  const { scheduler, display, changes } = newDisplay();
  display.show(playedMatch([0]));
  assert.equal(scheduler.pendingCount, 0);
  scheduler.advance(LONG_WHILE_MS);
  assert.deepEqual([display.shown, changes()], [{ cell: 4, seat: 1 }, 0]);
});

test('a hint dropped goes at once, and a new one replaces the last', () => {
  const { display, changes } = newDisplay();
  display.show(playedMatch([0]));
  display.drop();
  assert.equal(display.shown, null);
  display.show(playedMatch([0]));
  display.show(playedMatch([0, 4]));
  assert.deepEqual([display.shown.seat, changes()], [0, 0]);
});

test('the hint shown is a copy', () => {
  const { display } = newDisplay();
  display.show(playedMatch([0]));
  display.shown.cell = 8;
  assert.deepEqual(display.shown, { cell: 4, seat: 1 });
});
