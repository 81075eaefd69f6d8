/**
 * The end of a match as the page learns of it: the outcome written as the
 * match ended, what the injected save answered for the counters, and the
 * game-over dialog opened after a pause through the injected scheduler.
 */

/** Long enough to see the last move and the struck-through line before the dialog covers them. */
export const GAME_OVER_DELAY_MS = 500;

/** @typedef {import('./match-snapshot.js').MatchSnapshot} MatchSnapshot */

export class GameOver {
  #scheduler;
  #saveScores;
  #openDialog;
  /** @type {MatchSnapshot['outcome']} */
  #outcome = null;
  /** What the save returned for the counters of the match that ended; null before its end. */
  #leaderboardSave = null;
  #pendingDialog = null;

  /**
   * @param {import('./match-snapshot.js').Scheduler} scheduler
   * @param {(leaderboardScores: { x: number, o: number, ties: number }) => unknown} saveScores
   * @param {() => void} openDialog once the pause after the end is over
   */
  constructor(scheduler, saveScores, openDialog) {
    this.#scheduler = scheduler;
    this.#saveScores = saveScores;
    this.#openDialog = openDialog;
  }

  /** How the match shown ended, its text as written at the end; null before the end and for a record. */
  get outcome() { return this.#outcome; }

  get leaderboardSave() { return this.#leaderboardSave; }

  /**
   * Stores the counters once, keeps what the save answered, and opens the dialog after the pause.
   * @param {MatchSnapshot['outcome']} outcome
   * @param {{ x: number, o: number, ties: number }} leaderboardScores
   */
  announce(outcome, leaderboardScores) {
    this.#outcome = outcome;
    this.#leaderboardSave = this.#saveScores(leaderboardScores) ?? null;
    this.#pendingDialog = this.#scheduler.setTimeout(() => {
      this.#pendingDialog = null;
      this.#openDialog();
    }, GAME_OVER_DELAY_MS);
  }

  /** A match not yet ended, or a record, is shown: no outcome and no save of its own. */
  forget() {
    this.cancelDialog();
    this.#outcome = null;
    this.#leaderboardSave = null;
  }

  /** The dialog not yet open stays shut; what the end left stays for a review of that match. */
  cancelDialog() {
    if (this.#pendingDialog === null) return;
    this.#scheduler.clearTimeout(this.#pendingDialog);
    this.#pendingDialog = null;
  }
}
