/**
 * The computer's turn: the player is asked for a cell at once, and its
 * answer is taken when the pause through the injected scheduler is over, so
 * a search that thinks elsewhere uses the pause instead of lengthening it.
 * Each turn carries a token that cancelling drops, and cancelling stops the
 * player's search, so an answer that arrives for a turn no longer wanted
 * (the match was left, played again or taken back) is ignored, whether the
 * player answered at once or later.
 */

import { NOTHING_TO_STOP } from './computer-player.js';

export const AI_MOVE_DELAY_MS = 600;

export class ComputerTurn {
  #scheduler;
  #player;
  #pause = null;
  #stopSearch = NOTHING_TO_STOP;
  /** The turn awaiting an answer; null when none is. */
  #token = null;

  /**
   * @param {import('./match-snapshot.js').Scheduler} scheduler
   * @param {import('./computer-player.js').ComputerPlayer} player
   */
  constructor(scheduler, player) {
    this.#scheduler = scheduler;
    this.#player = player;
  }

  /** From the start of the pause until the answer is taken. */
  get isThinking() {
    return this.#token !== null;
  }

  /** @param {string | null} level */
  prepare(level) {
    this.#player.prepare(level);
  }

  /**
   * @param {import('./computer-player.js').ComputerPosition} position
   * @param {(cell: number | null) => void} onAnswer called once, at the end of the pause or when the answer comes after it
   */
  begin(position, onAnswer) {
    this.cancel();
    const token = {};
    this.#token = token;
    let early = null;
    const take = (answer) => {
      if (this.#token !== token) return;
      this.#token = null;
      this.#stopSearch = NOTHING_TO_STOP;
      onAnswer(answer.cell);
    };
    this.#pause = this.#scheduler.setTimeout(() => {
      this.#pause = null;
      if (early) take(early);
    }, AI_MOVE_DELAY_MS);
    this.#stopSearch = this.#player.chooseCell(position, (cell) => {
      if (this.#pause === null) take({ cell });
      else if (this.#token === token) early = { cell };
    }) ?? NOTHING_TO_STOP;
  }

  cancel() {
    this.#token = null;
    const stop = this.#stopSearch;
    this.#stopSearch = NOTHING_TO_STOP;
    stop();
    if (this.#pause === null) return;
    this.#scheduler.clearTimeout(this.#pause);
    this.#pause = null;
  }
}
