/**
 * The end of a match as the page learns of it: the outcome written as the
 * match ended, and the game-over dialog opened after a pause through the
 * injected scheduler.
 */

/** Long enough to see the last move and the struck-through line before the dialog covers them. */
export const GAME_OVER_DELAY_MS = 500;

/** @typedef {import('./match-snapshot.js').MatchSnapshot} MatchSnapshot */

export class GameOver {
  #scheduler;
  #openDialog;
  /** @type {MatchSnapshot['outcome']} */
  #outcome = null;
  #pendingDialog = null;

  /**
   * @param {import('./match-snapshot.js').Scheduler} scheduler
   * @param {() => void} openDialog once the pause after the end is over
   */
  constructor(scheduler, openDialog) {
    this.#scheduler = scheduler;
    this.#openDialog = openDialog;
  }

  /** How the match shown ended, its text as written at the end; null before the end and for a record. */
  get outcome() { return this.#outcome; }

  /**
   * Keeps the outcome and opens the dialog after the pause.
   * @param {MatchSnapshot['outcome']} outcome
   */
  announce(outcome) {
    this.#outcome = outcome;
    this.#pendingDialog = this.#scheduler.setTimeout(() => {
      this.#pendingDialog = null;
      this.#openDialog();
    }, GAME_OVER_DELAY_MS);
  }

  /** A match not yet ended, or a record, is shown: no outcome of its own. */
  forget() {
    this.cancelDialog();
    this.#outcome = null;
  }

  /** The dialog not yet open stays shut; what the end left stays for a review of that match. */
  cancelDialog() {
    if (this.#pendingDialog === null) return;
    this.#scheduler.clearTimeout(this.#pendingDialog);
    this.#pendingDialog = null;
  }
}
