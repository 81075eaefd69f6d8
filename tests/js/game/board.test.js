import { test } from 'node:test';
import assert from 'node:assert/strict';
import { boardAfterMoves, InvalidMoveListError, toCellNumber } from '../../../game/board.js';
import { rulesForSeatCount } from '../../../game/rules.js';

test('toCellNumber reads the text of a data-index and the computer\'s integer alike', () => {
  const cases = [
    ['4', 4], [4, 4], ['0', 0], [0, 0], ['35', 35],
    ['4.0', null], [' 4', null], ['4 ', null], ['04', null], ['+4', null], ['-1', null], ['', null],
    ['1e1', null], ['0x4', null], [-1, null], [4.5, null], [NaN, null], [Infinity, null],
    [null, null], [undefined, null], [[4], null], ['9007199254740993', null],
  ];
  for (const [index, expected] of cases) {
    assert.equal(toCellNumber(index), expected, JSON.stringify(index));
  }
});

test('rules by seat count', () => {
  assert.deepEqual([2, 3, 4].map(rulesForSeatCount), [
    { gridSize: 3, winCondition: 3 },
    { gridSize: 5, winCondition: 4 },
    { gridSize: 6, winCondition: 4 },
  ]);
  for (const count of [0, 1, 5, '2', 2.5, null]) assert.equal(rulesForSeatCount(count), null, String(count));
});

const MOVES = [
  { index: '4', playerIdx: 0 },
  { index: 0, playerIdx: 1 },
  { index: '8', playerIdx: 0 },
];

test('boardAfterMoves replays the first moves, text and integer indexes alike', () => {
  const _ = null;
  assert.deepEqual(boardAfterMoves(MOVES, 0, 3), [_, _, _, _, _, _, _, _, _]);
  assert.deepEqual(boardAfterMoves(MOVES, 2, 3), [1, _, _, _, 0, _, _, _, _]);
  assert.deepEqual(boardAfterMoves(MOVES, 3, 3), [1, _, _, _, 0, _, _, _, 0]);
});

test('boardAfterMoves refuses a move list the rules could not produce, even past the count asked', () => {
  const faults = [
    ['cell taken twice', [...MOVES, { index: 4, playerIdx: 1 }], 3],
    ['cell off the board', [...MOVES, { index: '9', playerIdx: 1 }], 3],
    ['index naming no cell', [...MOVES, { index: '4.0', playerIdx: 1 }], 3],
    ['seat outside the seat table', [...MOVES, { index: 1, playerIdx: 4 }], 3],
    ['move that is no object', [...MOVES, null], 3],
  ];
  for (const [name, moves, faultyMove] of faults) {
    assert.throws(
      () => boardAfterMoves(moves, 1, 3),
      (error) => error instanceof InvalidMoveListError && error.moveNumber === faultyMove,
      name,
    );
  }
  assert.throws(() => boardAfterMoves('moves', 0, 3), InvalidMoveListError);
  assert.throws(() => boardAfterMoves(MOVES, 4, 3), RangeError);
  assert.throws(() => boardAfterMoves(MOVES, 1, 0), RangeError);
});
