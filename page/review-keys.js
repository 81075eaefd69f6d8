/**
 * The keys that step a review: Left and Right one move, Home and End to the
 * empty board and the last move. They act where the review has the focus:
 * on its bar, and on the board, which takes no moves in a review; there the
 * board's other keys (Up and Down, Ctrl+Home and Ctrl+End) still move the
 * focus between cells, so each cell can still be read.
 */

import { REVIEW_STEP } from '../game/review.js';

const STEP_KEYS = Object.freeze({
  ArrowLeft: REVIEW_STEP.PREVIOUS,
  ArrowRight: REVIEW_STEP.NEXT,
  Home: REVIEW_STEP.FIRST,
  End: REVIEW_STEP.LAST,
});

/**
 * The step a key press takes, or null for any other key and for the keys
 * with a modifier, which stay the focus's own.
 * @param {KeyboardEvent} event
 * @returns {string | null} one of REVIEW_STEP
 */
export function reviewStepOfKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return null;
  return Object.prototype.hasOwnProperty.call(STEP_KEYS, event.key) ? STEP_KEYS[event.key] : null;
}
