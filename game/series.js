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

  /**
   * Counts a match's end, for the leaderboard too when two seats played it.
   * @param {import('./match.js').MatchEnd} end @param {number} seatCount the seats of the match
   */
  count({ isTie, seat }, seatCount) {
    if (isTie) this.#countTie(seatCount);
    else this.#countWin(seat, seatCount);
  }

  #countWin(seat, seatCount) {
    this.#scores[seat] += 1;
    if (seatCount !== LEADERBOARD_SEAT_COUNT) return;
    if (seat === PERSON_SEAT) this.#leaderboard.x += 1;
    if (seat === COMPUTER_SEAT) this.#leaderboard.o += 1;
  }

  #countTie(seatCount) {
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
