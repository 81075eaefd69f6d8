/**
 * The hint on the board: the cell suggested to the seat to move, shown for
 * a while through the injected scheduler and gone as soon as anything
 * changes. On the 3×3 board of two seats it is the hint rule's perfect play;
 * on the 5×5 and 6×6 boards the hard computer's choice, asked of the
 * computer player, whose answer may come later and whose search is stopped
 * when the hint is dropped before it.
 */

import { NOTHING_TO_STOP } from './computer-player.js';
import { hintCell } from './hints.js';
import { PendingAnswer } from './pending-answer.js';
import { isExactlySolvable } from './rules.js';
import { DIFFICULTY_HARD } from './vocabulary.js';

/** Long enough to find the marked cell, short enough not to stay as a move would. */
export const HINT_SHOWN_MS = 1500;

export class HintDisplay {
  #scheduler;
  #onChange;
  #player;
  /** @type {{ cell: number | null, seat: number } | null} */
  #hint = null;
  #pendingEnd = null;
  /** The hint awaiting the player's answer. */
  #asked = new PendingAnswer();

  /**
   * @param {import('./match-snapshot.js').Scheduler} scheduler
   * @param {() => void} onChange when a hint comes or goes by itself: its answer came later, or its time is up
   * @param {import('./computer-player.js').ComputerPlayer} [player] asked on the large boards;
   *   without one their hint follows the hint rule
   */
  constructor(scheduler, onChange, player) {
    this.#scheduler = scheduler;
    this.#onChange = onChange;
    this.#player = player;
  }

  /** @returns {{ cell: number | null, seat: number } | null} a copy */
  get shown() {
    return this.#hint && { ...this.#hint };
  }

  /** Marks the cell suggested to the seat to move. @param {import('./match.js').Match} match one in play */
  show(match) {
    this.drop();
    const seat = match.seatToMove;
    let isAsking = true;
    this.#asked.ask((answer) => this.#ask(match, answer), (cell) => {
      this.#display({ cell, seat });
      if (!isAsking) this.#onChange();
    });
    isAsking = false;
  }

  drop() {
    this.#asked.cancel();
    this.#hint = null;
    if (this.#pendingEnd === null) return;
    this.#scheduler.clearTimeout(this.#pendingEnd);
    this.#pendingEnd = null;
  }

  /**
   * @param {import('./match.js').Match} match @param {(cell: number | null) => void} answer
   * @returns {(() => void) | void} the stop of a search still under way
   */
  #ask({ board, gridSize, winCondition, seatCount, seatToMove: mover }, answer) {
    if (isExactlySolvable(gridSize, winCondition, seatCount) || !this.#player) {
      answer(hintCell({ seats: board, gridSize, winCondition, seatCount, mover }));
      return NOTHING_TO_STOP;
    }
    return this.#player.chooseCell({ board, gridSize, winCondition, seatCount, mover, level: DIFFICULTY_HARD }, answer);
  }

  #display(hint) {
    this.#hint = hint;
    this.#pendingEnd = this.#scheduler.setTimeout(() => {
      this.#pendingEnd = null;
      this.#hint = null;
      this.#onChange();
    }, HINT_SHOWN_MS);
  }
}
