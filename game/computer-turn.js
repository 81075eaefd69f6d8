/**
 * The computer's turn: the player is asked for a cell at once, and its
 * answer is taken when the pause through the injected scheduler is over, so
 * a search that thinks elsewhere uses the pause instead of lengthening it.
 * The turn is one pending answer (see pending-answer.js) from the start of
 * the pause until its answer is taken, so cancelling stops the player's
 * search and an answer that arrives for a turn no longer wanted (the match
 * was left, played again or taken back) is ignored, whether the player
 * answered at once or later.
 */

import { NOTHING_TO_STOP } from './computer-player.js';
import { PendingAnswer } from './pending-answer.js';

export const AI_MOVE_DELAY_MS = 600;

export class ComputerTurn {
  #scheduler;
  #player;
  #turn = new PendingAnswer();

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
    return this.#turn.isPending;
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
    this.#turn.ask((answer) => this.#think(position, answer), onAnswer);
  }

  cancel() {
    this.#turn.cancel();
  }

  /** Asks the player as the pause starts; returns the stop of both. */
  #think(position, answer) {
    let early = null;
    let pause = this.#scheduler.setTimeout(() => {
      pause = null;
      if (early) answer(early.cell);
    }, AI_MOVE_DELAY_MS);
    const stopSearch = this.#player.chooseCell(position, (cell) => {
      if (pause === null) answer(cell);
      else early = { cell };
    }) ?? NOTHING_TO_STOP;
    return () => {
      stopSearch();
      if (pause !== null) this.#scheduler.clearTimeout(pause);
    };
  }
}
