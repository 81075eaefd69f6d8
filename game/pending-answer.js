/**
 * One question to a player at a time, whose answer may come at once or
 * later: asking again or cancelling drops the question still open and stops
 * the search behind it, so an answer that arrives for a question no longer
 * wanted is ignored. The computer's turn and the hint both ask this way.
 */

import { NOTHING_TO_STOP } from './computer-player.js';

export class PendingAnswer {
  /** The question awaiting its answer; null when none is. */
  #token = null;
  #stop = NOTHING_TO_STOP;

  get isPending() {
    return this.#token !== null;
  }

  /**
   * @template T
   * @param {(answer: (value: T) => void) => (() => void) | void} question asks, and may return the stop of a
   *   search still under way
   * @param {(value: T) => void} onAnswer called once with the answer, unless the question is dropped first
   */
  ask(question, onAnswer) {
    this.cancel();
    const token = {};
    this.#token = token;
    const stop = question((value) => {
      if (this.#token !== token) return;
      this.#token = null;
      this.#stop = NOTHING_TO_STOP;
      onAnswer(value);
    });
    if (this.#token === token) this.#stop = stop ?? NOTHING_TO_STOP;
  }

  cancel() {
    this.#token = null;
    const stop = this.#stop;
    this.#stop = NOTHING_TO_STOP;
    stop();
  }
}
