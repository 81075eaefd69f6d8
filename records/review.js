/**
 * Review mode's stepping: which move the board shows, the counter, which
 * step buttons are disabled, and the frame to draw. Every frame is replayed
 * from the first move through the board's own rules.
 */

import { boardAfterMoves } from '../game/board.js';

/** The empty board, before the first move. */
export const REVIEW_START_INDEX = -1;

export const REVIEW_BUTTON = Object.freeze({
  FIRST: 'review-start-btn',
  PREVIOUS: 'review-prev-btn',
  NEXT: 'review-next-btn',
  LAST: 'review-end-btn',
});

const STEPS = Object.freeze({
  [REVIEW_BUTTON.FIRST]: () => REVIEW_START_INDEX,
  [REVIEW_BUTTON.PREVIOUS]: (index) => (index >= 0 ? index - 1 : index),
  [REVIEW_BUTTON.NEXT]: (index, moveCount) => (index < lastMoveIndex(moveCount) ? index + 1 : index),
  [REVIEW_BUTTON.LAST]: (_, moveCount) => lastMoveIndex(moveCount),
});

function lastMoveIndex(moveCount) {
  return moveCount - 1;
}

/**
 * The new currentReviewIndex after a click on a control of the bar; any other
 * click (the counter, the gaps between buttons) leaves it as it is.
 * @param {string} buttonId id of the clicked control, or anything else
 * @param {number} currentReviewIndex
 * @param {number} moveCount
 */
export function stepReviewIndex(buttonId, currentReviewIndex, moveCount) {
  const step = Object.prototype.hasOwnProperty.call(STEPS, buttonId) ? STEPS[buttonId] : null;
  return step ? step(currentReviewIndex, moveCount) : currentReviewIndex;
}

/** "Move 2 / 5": moves shown, out of all. */
export function reviewCounterText(currentReviewIndex, moveCount) {
  return `Move ${currentReviewIndex + 1} / ${moveCount}`;
}

/**
 * Which step buttons are disabled, by id: the backward pair at the empty
 * board, the forward pair at the last move, all four with no moves.
 */
export function disabledReviewButtons(currentReviewIndex, moveCount) {
  const atStart = currentReviewIndex < 0;
  const atEnd = currentReviewIndex >= lastMoveIndex(moveCount);
  return {
    [REVIEW_BUTTON.FIRST]: atStart,
    [REVIEW_BUTTON.PREVIOUS]: atStart,
    [REVIEW_BUTTON.NEXT]: atEnd,
    [REVIEW_BUTTON.LAST]: atEnd,
  };
}

/**
 * The seat shown in each cell (null for an empty one) with the moves up to
 * and including currentReviewIndex.
 * @param {Array<{ index: string | number, playerIdx: number }>} moveHistory
 * @param {number} currentReviewIndex
 * @param {number} gridSize
 */
export function reviewFrame(moveHistory, currentReviewIndex, gridSize) {
  return boardAfterMoves(moveHistory, currentReviewIndex + 1, gridSize);
}

/** Everything updateReviewUI draws for one step. */
export function reviewView(moveHistory, currentReviewIndex, gridSize) {
  return {
    counterText: reviewCounterText(currentReviewIndex, moveHistory.length),
    disabledButtons: disabledReviewButtons(currentReviewIndex, moveHistory.length),
    cells: reviewFrame(moveHistory, currentReviewIndex, gridSize),
  };
}

/**
 * What startReviewMode takes from a checked record: the overrides for
 * setupGameConfig, the score cards' names (null when the record has none,
 * so the page names the seats as for a live match) and the moves.
 * @param {object} record
 */
export function reviewSetup(record) {
  return {
    config: {
      numPlayers: record.players.length,
      players: record.players.map((seat) => ({ ...seat })),
      gridSize: record.gridSize,
      winCondition: record.winCondition,
    },
    playerNames: record.playerNames ? record.playerNames.slice() : null,
    moveHistory: record.moveHistory.map((move) => ({ ...move })),
  };
}
