import { test } from 'node:test';
import assert from 'node:assert/strict';
import { getEasyAiMove, getMediumAiMove } from '../../../game/ai.js';
import { COMPUTER_SEAT, PERSON_SEAT } from '../../../game/players.js';

/** The person's cells as X, the computer's as O. */
function boardOf({ X = [], O = [] }) {
  const board = new Array(9).fill(null);
  for (const cell of X) board[cell] = PERSON_SEAT;
  for (const cell of O) board[cell] = COMPUTER_SEAT;
  return board;
}

/**
 * Random draws at both ends of each of n equal slices of [0, 1): a uniform
 * choice must give the k-th free cell for both ends of slice k.
 */
function sliceEnds(n) {
  const draws = [];
  for (let k = 0; k < n; k += 1) draws.push(k / n, (k + 1) / n - 1e-9);
  return draws;
}

function choicesFor(choose, freeCount) {
  return sliceEnds(freeCount).map((draw) => choose(() => draw));
}

function twice(cells) {
  return cells.flatMap((cell) => [cell, cell]);
}

test('easy gives each free cell an equal slice of the random range, also when it could win or must block', () => {
  const positions = [
    { X: [0, 1], O: [3, 4], free: [2, 5, 6, 7, 8] },
    { X: [], O: [], free: [0, 1, 2, 3, 4, 5, 6, 7, 8] },
    { X: [0, 2, 4, 5, 7], O: [1, 3, 6], free: [8] },
  ];
  for (const { free, ...marks } of positions) {
    const board = boardOf(marks);
    assert.deepEqual(choicesFor((random) => getEasyAiMove(board, random), free.length), twice(free));
  }
});

test('medium wins before it blocks, and takes the earlier line of the table', () => {
  const cases = [
    { X: [0, 1], O: [3, 4], expected: 5 },
    { X: [1, 2, 5], O: [0, 4, 6], expected: 3 },
    { X: [0, 1], O: [4], expected: 2 },
    { X: [4, 5], O: [0], expected: 3 },
  ];
  const neverDrawn = () => assert.fail('medium drew a random number with a line to take');
  for (const { expected, ...marks } of cases) {
    assert.equal(getMediumAiMove(boardOf(marks), neverDrawn), expected, JSON.stringify(marks));
  }
});

test('medium with nothing to win or block picks uniformly', () => {
  const board = boardOf({ X: [0, 8], O: [4] });
  const free = [1, 2, 3, 5, 6, 7];
  assert.deepEqual(
    choicesFor((random) => getMediumAiMove(board, random), free.length),
    twice(free),
  );
});
