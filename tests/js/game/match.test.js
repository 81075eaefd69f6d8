import { test } from 'node:test';
import assert from 'node:assert/strict';
import { playedMatch as played } from './fakes.js';

test('a cell is free when it is a whole number on the board that no seat holds; its text names no cell', () => {
  const match = played([4]);
  assert.deepEqual(
    [3, 4, 8, 9, -1, 3.5, '3', null].map((cell) => match.isFree(cell)),
    [true, false, true, false, false, false, false, false],
  );
});

test('the board is the moves: each cell holds the seat that took it, and a move taken back leaves nothing', () => {
  const match = played([0, 4, 8]);
  assert.deepEqual(match.board, [0, null, null, null, 1, null, null, null, 0]);
  assert.deepEqual(match.takeBack(), { index: 8, playerIdx: 0 });
  assert.deepEqual([match.board[8], match.seatToMove, match.moves.length], [null, 0, 2]);
});

test('a move out of turn, on a taken cell or after the end is refused and changes nothing', () => {
  const match = played([0]);
  assert.equal(match.makeMove(1, 0), false);
  assert.equal(match.makeMove(0, 1), false);
  const ended = played([0, 3, 1, 4, 2]);
  assert.deepEqual([ended.makeMove(8, 1), ended.moves.length, ended.takeBack()], [false, 5, null]);
});

test('a move that fills the last cell and completes a line wins', () => {
  const match = played([0, 1, 2, 3, 4, 5, 7, 6, 8]);
  assert.deepEqual([match.isActive, match.seatToMove, match.end], [false, null, { isTie: false, seat: 0, combination: [0, 4, 8], isDeadDraw: false }]);
});

test('a full board without a line is a tie, the last move the first to leave no line open', () => {
  const match = played([0, 1, 2, 3, 4, 6, 5, 8, 7]);
  assert.deepEqual(match.end, { isTie: true, seat: null, combination: null, isDeadDraw: false });
});

test('taking back through a seat stops once that seat\'s move has gone', () => {
  const match = played([0, 1, 2, 3, 4], { seatCount: 3, gridSize: 5, winCondition: 4 });
  match.takeBackThrough((seat) => seat === 2);
  assert.deepEqual([match.moves.map(({ index }) => index), match.seatToMove], [[0, 1], 2]);
});
