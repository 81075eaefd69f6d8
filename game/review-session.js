/**
 * A review on screen: the move the board shows, stepped through by name,
 * what the analysis says of it, the jump to the first mistake and back,
 * which of those steps and jumps can be taken next, and at the last move
 * how the match ended.
 */

import {
  disabledReviewJumps, disabledReviewSteps, REVIEW_JUMP, REVIEW_START_INDEX, reviewCounter, reviewFrame,
  stepReviewIndex,
} from './review.js';
import { analyseMatch } from './review-analysis.js';

export class ReviewSession {
  /** @type {import('./match.js').Match | null} */
  #match = null;
  #position = null;
  /** Where the last jump to the first mistake was made from, until it is taken back. */
  #returnPosition = null;
  /** @type {import('./review-analysis.js').MatchAnalysis | null} */
  #analysis = null;
  /** @type {import('./match-snapshot.js').MatchSnapshot['outcome']} */
  #outcome = null;

  get isOpen() {
    return this.#match !== null;
  }

  /**
   * Opens at the empty board. The names are read once: no seat can be
   * renamed while a review is on screen.
   * @param {import('./match.js').Match} match
   * @param {ReadonlyArray<{ name: string | { id: string, params: object }, symbol: string }>} seats each
   *   seat's name as every screen shows it, and its symbol
   * @param {import('./match-snapshot.js').MatchSnapshot['outcome']} outcome how the match ended, null for
   *   one that stops before its end
   */
  open(match, seats, outcome) {
    this.#match = match;
    this.#outcome = outcome;
    this.#position = REVIEW_START_INDEX;
    this.#returnPosition = null;
    this.#analysis = analyseMatch({
      moveHistory: match.moves, gridSize: match.gridSize, winCondition: match.winCondition, seatCount: match.seatCount,
    }, seats);
  }

  close() {
    this.#match = null;
    this.#position = null;
    this.#outcome = null;
  }

  /**
   * @param {unknown} step anything that names no step leaves the review where it is
   * @returns {boolean} false when no review is open
   */
  step(step) {
    if (!this.isOpen) return false;
    this.#position = stepReviewIndex(step, this.#position, this.#match.moves.length);
    return true;
  }

  /** @returns {boolean} false, changing nothing, when there is no mistake to show or it is shown */
  jumpToFirstMistake() {
    if (this.#isJumpRefused(REVIEW_JUMP.TO_FIRST_MISTAKE)) return false;
    this.#returnPosition = this.#position;
    this.#position = this.#analysis.firstMistake;
    return true;
  }

  /** @returns {boolean} false, changing nothing, when no jump has been made since */
  jumpBack() {
    if (this.#isJumpRefused(REVIEW_JUMP.BACK)) return false;
    this.#position = this.#returnPosition;
    this.#returnPosition = null;
    return true;
  }

  /** The board after the moves up to the position shown. */
  get board() {
    return reviewFrame(this.#match.moves, this.#position, this.#match.gridSize);
  }

  /** @returns {{ position: number, moveCount: number }} */
  get shown() {
    return { position: this.#position, moveCount: this.#match.moves.length };
  }

  /** How the match ended, while its last move is shown; null at any other. */
  get outcome() {
    const isAtEnd = this.#position === this.#match.moves.length - 1 && this.#match.moves.length > 0;
    return isAtEnd ? this.#outcome : null;
  }

  /** The analysis of the position shown: positions count from the empty board, the review from -1. */
  get analysis() {
    const { note, positions, firstMistake } = this.#analysis;
    const shown = positions[this.#position - REVIEW_START_INDEX];
    return { note, ...shown, firstMistake, returnPosition: this.#returnPosition };
  }

  /**
   * The review bar: its counter, and by name which steps and jumps would
   * move the review, as canUndo says of an undo.
   * @returns {{ counter: ReturnType<typeof reviewCounter>, canStep: Record<string, boolean>,
   *   canJump: Record<string, boolean> }}
   */
  get bar() {
    const moveCount = this.#match.moves.length;
    const jumps = disabledReviewJumps(this.#position, this.#analysis.firstMistake, this.#returnPosition);
    return {
      counter: reviewCounter(this.#position, moveCount),
      canStep: offered(disabledReviewSteps(this.#position, moveCount)),
      canJump: offered(jumps),
    };
  }

  #isJumpRefused(jump) {
    if (!this.isOpen) return true;
    return disabledReviewJumps(this.#position, this.#analysis.firstMistake, this.#returnPosition)[jump];
  }
}

/** @param {Record<string, boolean>} disabled by name @returns {Record<string, boolean>} whether each is offered */
function offered(disabled) {
  return Object.fromEntries(Object.entries(disabled).map(([name, isDisabled]) => [name, !isDisabled]));
}
