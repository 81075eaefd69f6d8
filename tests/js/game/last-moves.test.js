import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { lastMovesOf } from '../../../game/last-moves.js';
import { FakeScheduler, SEAT_SYMBOLS, recordingView } from './fakes.js';

const move = (index, playerIdx) => ({ index, playerIdx });

const CASES = [
  { name: 'no move yet', moves: [], seatCount: 2, lastMoves: { bySeat: [null, null], newest: null } },
  { name: 'one move', moves: [move(4, 0)], seatCount: 2, lastMoves: { bySeat: [4, null], newest: 4 } },
  {
    name: 'each seat\'s later move replaces its earlier one',
    moves: [move(0, 0), move(6, 1), move(12, 2), move(1, 0)],
    seatCount: 3,
    lastMoves: { bySeat: [1, 6, 12], newest: 1 },
  },
  {
    name: 'four seats, the last seat newest',
    moves: [move(0, 0), move(1, 1), move(2, 2), move(3, 3)],
    seatCount: 4,
    lastMoves: { bySeat: [0, 1, 2, 3], newest: 3 },
  },
];

test('each seat\'s last cell and the newest cell, from the moves in the order played', () => {
  for (const { name, moves, seatCount, lastMoves } of CASES) {
    assert.deepEqual(lastMovesOf(moves, seatCount), lastMoves, name);
  }
});

function newManager(choices) {
  const scheduler = new FakeScheduler();
  const manager = new GameManager({ view: recordingView(), scheduler, random: () => 0, seatSymbols: SEAT_SYMBOLS });
  manager.startMatch(choices);
  return { manager, scheduler };
}

test('the snapshot\'s last moves follow play, an undo, and in review the move replayed', () => {
  const { manager, scheduler } = newManager({ gameMode: 'pvp', numPlayers: 3, seatLevels: [null, 'medium', 'easy'] });
  manager.handleCellClick(12);
  scheduler.advance(2 * AI_MOVE_DELAY_MS);
  const firstRound = manager.snapshot().moveHistory.map(({ index }) => index);
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: firstRound, newest: firstRound[2] });
  manager.handleCellClick(manager.snapshot().board.indexOf(null));
  scheduler.advance(2 * AI_MOVE_DELAY_MS);
  const [, , , ...secondRound] = manager.snapshot().moveHistory.map(({ index }) => index);
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: secondRound, newest: secondRound[2] });
  manager.undoMove();
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: firstRound, newest: firstRound[2] }, 'back with the undo');
  manager.enterReview();
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: [null, null, null], newest: null }, 'the empty board');
  manager.stepReview('next');
  manager.stepReview('next');
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: [firstRound[0], firstRound[1], null], newest: firstRound[1] });
  manager.stepReview('last');
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: firstRound, newest: firstRound[2] });
  manager.stepReview('previous');
  assert.deepEqual(manager.snapshot().lastMoves, { bySeat: [firstRound[0], firstRound[1], null], newest: firstRound[1] });
});
