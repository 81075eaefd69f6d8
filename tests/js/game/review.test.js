import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  REVIEW_START_INDEX,
  REVIEW_STEP,
  disabledReviewSteps,
  recordedEnd,
  reviewCounter,
  reviewFrame,
  stepReviewIndex,
} from '../../../game/review.js';
import { englishText } from '../../../game/message.js';
import { MIXED_MOVES } from '../records/fixtures.js';

const { FIRST, PREVIOUS, NEXT, LAST } = REVIEW_STEP;

describe('review stepping', () => {
  test('starts at the empty board, "Move 0" with only the forward steps on', () => {
    assert.equal(englishText(reviewCounter(REVIEW_START_INDEX, MIXED_MOVES.length)), 'Move 0 / 4');
    assert.deepEqual(reviewFrame(MIXED_MOVES, REVIEW_START_INDEX, 3), new Array(9).fill(null));
    assert.deepEqual(disabledReviewSteps(REVIEW_START_INDEX, MIXED_MOVES.length), {
      first: true, previous: true, next: false, last: false,
    });
  });

  const steps = [
    // [control, from, moves, to]
    [FIRST, 3, 5, -1],
    [FIRST, -1, 5, -1],
    [PREVIOUS, 3, 5, 2],
    [PREVIOUS, 0, 5, -1],
    [PREVIOUS, -1, 5, -1],
    [NEXT, -1, 5, 0],
    [NEXT, 3, 5, 4],
    [NEXT, 4, 5, 4],
    [NEXT, -1, 0, -1],
    [LAST, -1, 5, 4],
    [LAST, 2, 5, 4],
    [LAST, -1, 0, -1],
    ['review-counter', 2, 5, 2],
    ['review-controls', 2, 5, 2],
    ['constructor', 2, 5, 2],
    [undefined, 2, 5, 2],
    [['next'], 2, 5, 2],
  ];
  for (const [control, from, moveCount, to] of steps) {
    test(`${String(control)} from ${from} of ${moveCount} moves goes to ${to}`, () => {
      assert.equal(stepReviewIndex(control, from, moveCount), to);
    });
  }

  const displays = [
    // [index, moves, counter, disabled first/previous, disabled next/last]
    [-1, 5, 'Move 0 / 5', true, false],
    [0, 5, 'Move 1 / 5', false, false],
    [3, 5, 'Move 4 / 5', false, false],
    [4, 5, 'Move 5 / 5', false, true],
    [-1, 1, 'Move 0 / 1', true, false],
    [0, 1, 'Move 1 / 1', false, true],
    [-1, 0, 'Move 0 / 0', true, true],
  ];
  for (const [index, moveCount, counter, backDisabled, forwardDisabled] of displays) {
    test(`at ${index} of ${moveCount} moves reads "${counter}"`, () => {
      assert.equal(englishText(reviewCounter(index, moveCount)), counter);
      assert.deepEqual(disabledReviewSteps(index, moveCount), {
        first: backDisabled,
        previous: backDisabled,
        next: forwardDisabled,
        last: forwardDisabled,
      });
    });
  }
});

describe('review frames', () => {
  const _ = null;
  // Cells 4, 0, 8, 2 taken in turn; the computer's cells arrive as integers.
  const frames = [
    [-1, [_, _, _, _, _, _, _, _, _]],
    [0, [_, _, _, _, 0, _, _, _, _]],
    [1, [1, _, _, _, 0, _, _, _, _]],
    [2, [1, _, _, _, 0, _, _, _, 0]],
    [3, [1, _, 1, _, 0, _, _, _, 0]],
  ];
  for (const [index, cells] of frames) {
    test(`at ${index} shows the moves up to it, text and integer cells alike`, () => {
      assert.deepEqual(reviewFrame(MIXED_MOVES, index, 3), cells);
    });
  }

  test('pressing "Next Move" once per move walks from the empty board to the last move', () => {
    const moveCount = MIXED_MOVES.length;
    let index = REVIEW_START_INDEX;
    const seen = [index];
    for (let press = 0; press < moveCount; press += 1) {
      index = stepReviewIndex(NEXT, index, moveCount);
      seen.push(index);
    }
    assert.deepEqual(seen.map((at) => englishText(reviewCounter(at, moveCount))), ['Move 0 / 4', 'Move 1 / 4', 'Move 2 / 4', 'Move 3 / 4', 'Move 4 / 4']);
    assert.deepEqual(seen.map((at) => reviewFrame(MIXED_MOVES, at, 3)), frames.map(([, cells]) => cells));
    assert.equal(disabledReviewSteps(index, moveCount)[NEXT], true);
    assert.equal(disabledReviewSteps(index, moveCount)[LAST], true);
  });

  test('"Last Move" from the empty board shows every move at once; "First Move" empties it again', () => {
    const last = stepReviewIndex(LAST, REVIEW_START_INDEX, MIXED_MOVES.length);
    assert.deepEqual(reviewFrame(MIXED_MOVES, last, 3), frames.at(-1)[1]);
    const first = stepReviewIndex(FIRST, last, MIXED_MOVES.length);
    assert.deepEqual(reviewFrame(MIXED_MOVES, first, 3), frames[0][1]);
  });

  test('a record with no moves shows the empty board with every step disabled', () => {
    assert.equal(englishText(reviewCounter(REVIEW_START_INDEX, 0)), 'Move 0 / 0');
    assert.deepEqual(disabledReviewSteps(REVIEW_START_INDEX, 0), { first: true, previous: true, next: true, last: true });
    assert.deepEqual(reviewFrame([], REVIEW_START_INDEX, 5), new Array(25).fill(null));
  });
});

/** Seats take turns from the opener. */
function movesOf(cells, seatCount, opener = 0) {
  return cells.map((index, made) => ({ index, playerIdx: (opener + made) % seatCount }));
}

describe('how a recorded match ended', () => {
  const cases = [
    { name: 'a row won by its last move', cells: [0, 3, 1, 4, 2], seats: 2, side: 3, length: 3,
      end: { isTie: false, seat: 0, combination: [0, 1, 2], isDeadDraw: false } },
    { name: 'a win of the second seat, which opened, with a move past it', cells: [3, 1, 4, 8, 5, 6], seats: 2, side: 3,
      length: 3, opener: 1, end: { isTie: false, seat: 1, combination: [3, 4, 5], isDeadDraw: false } },
    { name: 'a full board without a line', cells: [1, 0, 2, 4, 3, 5, 7, 6, 8], seats: 2, side: 3, length: 3,
      end: { isTie: true, seat: null, combination: null, isDeadDraw: false } },
    { name: 'a tie called with a cell free', cells: [0, 1, 2, 3, 4, 6, 7, 8], seats: 2, side: 3, length: 3,
      end: { isTie: true, seat: null, combination: null, isDeadDraw: true } },
    { name: 'a file from before that played on past the call', cells: [0, 1, 2, 3, 4, 6, 7, 8, 5], seats: 2, side: 3,
      length: 3, end: { isTie: true, seat: null, combination: null, isDeadDraw: true } },
    { name: 'a full board won by its last move', cells: [0, 1, 2, 3, 4, 5, 7, 6, 8],
      seats: 2, side: 3, length: 3, end: { isTie: false, seat: 0, combination: [0, 4, 8], isDeadDraw: false } },
    { name: 'a record that stops before its end', cells: [0, 3, 1, 4], seats: 2, side: 3, length: 3, end: null },
    { name: 'a record of no moves', cells: [], seats: 2, side: 3, length: 3, end: null },
    { name: 'a 5 x 5 column of four for the third seat', cells: [0, 5, 10, 2, 7, 11, 4, 9, 12, 16, 18, 13], seats: 3,
      side: 5, length: 4, end: { isTie: false, seat: 2, combination: [10, 11, 12, 13], isDeadDraw: false } },
  ];
  for (const { name, cells, seats, side, length, opener, end } of cases) {
    const table = { seatCount: seats, gridSize: side, winCondition: length };
    test(name, () => assert.deepEqual(recordedEnd(movesOf(cells, seats, opener), table), end));
  }
});
