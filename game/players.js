/** The four seats of a match, in turn order, and the symbol each writes on the board. */

export const MIN_SEATS = 2;
export const MAX_SEATS = 4;

/** In a game against the computer the person always holds seat 0 and the computer seat 1, whoever opens. */
export const PERSON_SEAT = 0;
export const COMPUTER_SEAT = 1;
export const FIRST_SEAT = 0;

/**
 * @typedef {object} PlayerEntry
 * @property {string} symbol the mark written into the board
 */

/** @type {ReadonlyArray<Readonly<PlayerEntry>>} */
export const playerConfig = Object.freeze([
  Object.freeze({ symbol: 'X' }),
  Object.freeze({ symbol: 'O' }),
  Object.freeze({ symbol: '\u25B3' }),
  Object.freeze({ symbol: '\u25A1' }),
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
