/**
 * What outlasts one match: the series counters of the seats at the table
 * and the username the person's seat goes by. The all-time leaderboard is
 * the records' to count, from the ended-match event.
 */

import { DEFAULT_USERNAME } from './vocabulary.js';

export class Series {
  #scores = [];
  #ties = 0;
  #username = DEFAULT_USERNAME;

  /** Series counters from zero for a table of this many seats. */
  restart(seatCount) {
    this.#scores = new Array(seatCount).fill(0);
    this.#ties = 0;
  }

  /** Counts a match's end. @param {import('./match.js').MatchEnd} end */
  count({ isTie, seat }) {
    if (isTie) this.#ties += 1;
    else this.#scores[seat] += 1;
  }

  get scores() { return [...this.#scores]; }

  get ties() { return this.#ties; }

  get username() { return this.#username; }

  set username(username) { this.#username = username; }
}
