/**
 * The hint on the board: the cell the hint rule suggests to the seat to
 * move, shown for a while through the injected scheduler and gone as soon
 * as anything changes.
 */

import { hintCell } from './hints.js';

/** Long enough to find the marked cell, short enough not to stay as a move would. */
export const HINT_SHOWN_MS = 1500;

export class HintDisplay {
  #scheduler;
  #onEnd;
  /** @type {{ cell: number | null, seat: number } | null} */
  #hint = null;
  #pendingEnd = null;

  /**
   * @param {import('./match-snapshot.js').Scheduler} scheduler
   * @param {() => void} onEnd when a hint goes by itself, once its time is up
   */
  constructor(scheduler, onEnd) {
    this.#scheduler = scheduler;
    this.#onEnd = onEnd;
  }

  /** @returns {{ cell: number | null, seat: number } | null} a copy */
  get shown() {
    return this.#hint && { ...this.#hint };
  }

  /** Marks the cell suggested to the seat to move. @param {import('./match.js').Match} match one in play */
  show(match) {
    const { board, gridSize, winCondition, seatCount, seatToMove: seat } = match;
    const cell = hintCell({ seats: board, gridSize, winCondition, seatCount, mover: seat });
    this.drop();
    this.#hint = { cell, seat };
    this.#pendingEnd = this.#scheduler.setTimeout(() => {
      this.#pendingEnd = null;
      this.#hint = null;
      this.#onEnd();
    }, HINT_SHOWN_MS);
  }

  drop() {
    this.#hint = null;
    if (this.#pendingEnd === null) return;
    this.#scheduler.clearTimeout(this.#pendingEnd);
    this.#pendingEnd = null;
  }
}
