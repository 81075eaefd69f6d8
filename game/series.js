/**
 * What outlasts one match: the series counters of the seats at the table,
 * the all-time leaderboard, which counts two-seat matches only, and the
 * username the person's seat goes by.
 */

import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';
import { DEFAULT_USERNAME } from './vocabulary.js';

const LEADERBOARD_SEAT_COUNT = 2;

/** @typedef {{ x: number, o: number, ties: number }} LeaderboardScores */

export class Series {
  #scores = [];
  #ties = 0;
  /** @type {LeaderboardScores} */
  #leaderboard = { x: 0, o: 0, ties: 0 };
  #username = DEFAULT_USERNAME;

  /** Series counters from zero for a table of this many seats; the leaderboard carries on. */
  restart(seatCount) {
    this.#scores = new Array(seatCount).fill(0);
    this.#ties = 0;
  }

  /** @param {number} seat the winner @param {number} seatCount the seats of the match it won */
  countWin(seat, seatCount) {
    this.#scores[seat] += 1;
    if (seatCount !== LEADERBOARD_SEAT_COUNT) return;
    if (seat === PERSON_SEAT) this.#leaderboard.x += 1;
    if (seat === COMPUTER_SEAT) this.#leaderboard.o += 1;
  }

  /** @param {number} seatCount */
  countTie(seatCount) {
    this.#ties += 1;
    if (seatCount === LEADERBOARD_SEAT_COUNT) this.#leaderboard.ties += 1;
  }

  get scores() { return [...this.#scores]; }

  get ties() { return this.#ties; }

  /** @returns {LeaderboardScores} a copy */
  get leaderboard() { return { ...this.#leaderboard }; }

  /** @param {LeaderboardScores} scores */
  set leaderboard({ x, o, ties }) { this.#leaderboard = { x, o, ties }; }

  get username() { return this.#username; }

  set username(username) { this.#username = username; }
}
