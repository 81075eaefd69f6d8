/**
 * Review mode's stepping: which move the board shows, the counter, and which
 * steps can be taken. Steps are named, not tied to any control, so the page
 * decides what invokes them.
 */

import { boardAfterMoves } from './board.js';
import { Match } from './match.js';
import { message } from './message.js';

/** The empty board, before the first move. */
export const REVIEW_START_INDEX = -1;

export const REVIEW_STEP = Object.freeze({
  FIRST: 'first',
  PREVIOUS: 'previous',
  NEXT: 'next',
  LAST: 'last',
});

const STEPS = Object.freeze({
  [REVIEW_STEP.FIRST]: () => REVIEW_START_INDEX,
  [REVIEW_STEP.PREVIOUS]: (index) => (index >= 0 ? index - 1 : index),
  [REVIEW_STEP.NEXT]: (index, moveCount) => (index < lastMoveIndex(moveCount) ? index + 1 : index),
  [REVIEW_STEP.LAST]: (_, moveCount) => lastMoveIndex(moveCount),
});

function lastMoveIndex(moveCount) {
  return moveCount - 1;
}

/**
 * The review position after a step; anything that names no step leaves it
 * as it is.
 * @param {unknown} step one of REVIEW_STEP
 * @param {number} currentReviewIndex
 * @param {number} moveCount
 */
export function stepReviewIndex(step, currentReviewIndex, moveCount) {
  const move = typeof step === 'string' && Object.prototype.hasOwnProperty.call(STEPS, step) ? STEPS[step] : null;
  return move ? move(currentReviewIndex, moveCount) : currentReviewIndex;
}

/** "Move 2 / 5": moves shown, out of all. */
export function reviewCounter(currentReviewIndex, moveCount) {
  return message('Move {position} / {count}', { position: currentReviewIndex + 1, count: moveCount });
}

/**
 * Which steps cannot be taken, by step name: the backward pair at the empty
 * board, the forward pair at the last move, all four with no moves.
 */
export function disabledReviewSteps(currentReviewIndex, moveCount) {
  const atStart = currentReviewIndex < 0;
  const atEnd = currentReviewIndex >= lastMoveIndex(moveCount);
  return {
    [REVIEW_STEP.FIRST]: atStart,
    [REVIEW_STEP.PREVIOUS]: atStart,
    [REVIEW_STEP.NEXT]: atEnd,
    [REVIEW_STEP.LAST]: atEnd,
  };
}

/** The two jumps of a review that knows its first mistake. */
export const REVIEW_JUMP = Object.freeze({
  TO_FIRST_MISTAKE: 'first-mistake',
  BACK: 'back',
});

/**
 * Which jumps cannot be taken: to the first mistake when there is none or it
 * is already shown, back when no jump has been made since.
 * @param {number} currentReviewIndex
 * @param {number | null} firstMistake
 * @param {number | null} returnIndex where the last jump was made from, until it is taken back
 */
export function disabledReviewJumps(currentReviewIndex, firstMistake, returnIndex) {
  return {
    [REVIEW_JUMP.TO_FIRST_MISTAKE]: firstMistake === null || currentReviewIndex === firstMistake,
    [REVIEW_JUMP.BACK]: returnIndex === null,
  };
}

/**
 * The seat shown in each cell (null for an empty one) with the moves up to
 * and including currentReviewIndex, replayed through the board's own rules.
 * @param {ReadonlyArray<{ index: string | number, playerIdx: number }>} moveHistory
 * @param {number} currentReviewIndex
 * @param {number} gridSize
 */
export function reviewFrame(moveHistory, currentReviewIndex, gridSize) {
  return boardAfterMoves(moveHistory, currentReviewIndex + 1, gridSize);
}


/**
 * How a recorded match ended, its moves played again through the match's
 * own rules: where they end it, or null for a record that stops before its
 * end. A record that went on past its end ends where the rules end it.
 * @param {ReadonlyArray<{ index: number, playerIdx: number }>} moves cells as numbers, in turn order
 * @param {{ seatCount: number, gridSize: number, winCondition: number }} table
 * @returns {import('./match.js').MatchEnd | null}
 */
export function recordedEnd(moves, table) {
  if (moves.length === 0) return null;
  const replay = new Match({ ...table, opener: moves[0].playerIdx });
  moves.every(({ index, playerIdx }) => replay.makeMove(index, playerIdx));
  return replay.end;
}
