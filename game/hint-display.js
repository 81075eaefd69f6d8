/**
 * The hint on the board: the cell suggested to a seat, shown for a while
 * through the injected scheduler and gone as soon as anything changes.
 */

/** Long enough to find the marked cell, short enough not to stay as a move would. */
export const HINT_SHOWN_MS = 1500;

export class HintDisplay {
  #scheduler;
  #onEnd;
  /** @type {{ cell: number | null, seat: number } | null} */
  #hint = null;
  #pendingEnd = null;

  /**
   * @param {import('./game-manager.js').Scheduler} scheduler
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

  /** @param {number | null} cell @param {number} seat */
  show(cell, seat) {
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
