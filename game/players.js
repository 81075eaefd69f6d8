/** The four seats of a match, in turn order, and how each one looks. */

export const MIN_SEATS = 2;
export const MAX_SEATS = 4;

/** In a game against the computer the person always holds seat 0 and the computer seat 1, whoever opens. */
export const PERSON_SEAT = 0;
export const COMPUTER_SEAT = 1;
export const FIRST_SEAT = 0;

/**
 * @typedef {object} PlayerEntry
 * @property {string} symbol the mark written into the board
 * @property {string} color a colour expression naming one of the page's seat colour variables
 * @property {string} svg the markup of the seat's shape
 */

/** @type {ReadonlyArray<Readonly<PlayerEntry>>} */
export const playerConfig = Object.freeze([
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

/**
 * The seats of a match of `numPlayers` seats: fresh copies, so a match can
 * never alter the shared table.
 * @param {number} numPlayers
 * @returns {PlayerEntry[]}
 */
export function playersForSeatCount(numPlayers) {
  return playerConfig.slice(0, numPlayers).map((entry) => ({ ...entry }));
}

/** @param {unknown} seat */
export function isKnownSeat(seat) {
  return Number.isInteger(seat) && seat >= 0 && seat < playerConfig.length;
}
