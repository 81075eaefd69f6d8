/**
 * The replay file's seat table: what a file's `players` entries hold for
 * each seat, byte for byte as this program has always written them. This is
 * the file format, not the page's look: the page draws seats its own way,
 * and a change there must never change what a file says or which files
 * import.
 */

/**
 * @typedef {object} ReplayPlayer
 * @property {string} symbol the seat's mark
 * @property {string} color the colour reference files carry for the seat
 * @property {string} svg the shape markup files carry for the seat
 */

/** @type {ReadonlyArray<Readonly<ReplayPlayer>>} */
const REPLAY_PLAYERS = Object.freeze([
  Object.freeze({
    symbol: 'X',
    color: 'var(--x-color)',
    svg: '<svg viewBox="0 0 100 100"><line class="shape line1" x1="10" y1="10" x2="90" y2="90"></line><line class="shape line2" x1="90" y1="10" x2="10" y2="90"></line></svg>',
  }),
  Object.freeze({
    symbol: 'O',
    color: 'var(--o-color)',
    svg: '<svg viewBox="0 0 100 100"><circle class="shape circle" cx="50" cy="50" r="40"></circle></svg>',
  }),
  Object.freeze({
    symbol: '\u25B3',
    color: 'var(--triangle-color)',
    svg: '<svg viewBox="0 0 100 100"><polygon class="shape triangle" points="50,10 90,90 10,90"></polygon></svg>',
  }),
  Object.freeze({
    symbol: '\u25A1',
    color: 'var(--square-color)',
    svg: '<svg viewBox="0 0 100 100"><rect class="shape square" x="10" y="10" width="80" height="80"></rect></svg>',
  }),
]);

/** Every colour reference a file may give a seat. */
export const REPLAY_SEAT_COLORS = Object.freeze(REPLAY_PLAYERS.map((entry) => entry.color));

/**
 * The `players` entries of a file for a match of `seatCount` seats: fresh
 * copies, members in written order.
 * @param {number} seatCount
 * @returns {ReplayPlayer[]}
 */
export function replayPlayers(seatCount) {
  return REPLAY_PLAYERS.slice(0, seatCount).map(({ symbol, color, svg }) => ({ symbol, color, svg }));
}

/**
 * The entry a file holds for a seat, or undefined for a seat files never hold.
 * @param {number} seat
 * @returns {Readonly<ReplayPlayer> | undefined}
 */
export function replayPlayerOf(seat) {
  return REPLAY_PLAYERS[seat];
}
