/**
 * The four seats of a match, in turn order. How each looks, its symbol
 * included, is the page's to say.
 */

export const MIN_SEATS = 2;
export const MAX_SEATS = 4;

/** In a game against the computer the person always holds seat 0 and the computer seat 1, whoever opens. */
export const PERSON_SEAT = 0;
export const COMPUTER_SEAT = 1;
export const FIRST_SEAT = 0;

/** @param {unknown} seat */
export function isKnownSeat(seat) {
  return Number.isInteger(seat) && seat >= FIRST_SEAT && seat < MAX_SEATS;
}
