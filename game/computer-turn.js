/**
 * The computer's turn: a pause through the injected scheduler, then the
 * computer player is asked for a cell. Each turn carries a token that
 * cancelling drops, so an answer that arrives for a turn no longer wanted
 * (the match was left, played again or taken back) is ignored, whether the
 * player answered at once or later.
 */

export const AI_MOVE_DELAY_MS = 600;

export class ComputerTurn {
  #scheduler;
  #player;
  #pause = null;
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
   * @param {() => import('./computer-player.js').ComputerPosition} position read when the pause ends
   * @param {(cell: number | null) => void} onAnswer
   */
  begin(position, onAnswer) {
    this.cancel();
    const token = {};
    this.#token = token;
    this.#pause = this.#scheduler.setTimeout(() => {
      this.#pause = null;
      this.#player.chooseCell(position(), (cell) => {
        if (this.#token !== token) return;
        this.#token = null;
        onAnswer(cell);
      });
    }, AI_MOVE_DELAY_MS);
  }

  cancel() {
    this.#token = null;
    if (this.#pause === null) return;
    this.#scheduler.clearTimeout(this.#pause);
    this.#pause = null;
  }
}
