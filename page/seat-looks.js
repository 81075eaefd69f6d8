/**
 * How each seat looks on this page: the symbol its name is shown with, its
 * colour (one of the page's seat colour variables), the markup of its shape
 * and the shape's name as a screen reader speaks it. The game knows seats
 * only; the drawing and the announcements ask here.
 */

import { wording } from '../game/message.js';

/** @typedef {{ symbol: string, color: string, svg: string, spokenName: string }} SeatLook */

/** @typedef {{ color: string, svg: string }} SeatLook */

/** @type {ReadonlyArray<Readonly<SeatLook>>} */
const SEAT_LOOKS = Object.freeze([
  Object.freeze({
    symbol: 'X',
    color: 'var(--x-color)',
    svg: '<svg viewBox="0 0 100 100"><line class="shape line1" x1="10" y1="10" x2="90" y2="90"></line><line class="shape line2" x1="90" y1="10" x2="10" y2="90"></line></svg>',
    spokenName: wording('X'),
  }),
  Object.freeze({
    symbol: 'O',
    color: 'var(--o-color)',
    svg: '<svg viewBox="0 0 100 100"><circle class="shape circle" cx="50" cy="50" r="40"></circle></svg>',
    spokenName: wording('O'),
  }),
  Object.freeze({
    symbol: '\u25B3',
    color: 'var(--triangle-color)',
    svg: '<svg viewBox="0 0 100 100"><polygon class="shape triangle" points="50,10 90,90 10,90"></polygon></svg>',
    spokenName: wording('triangle'),
  }),
  Object.freeze({
    symbol: '\u25A1',
    color: 'var(--square-color)',
    svg: '<svg viewBox="0 0 100 100"><rect class="shape square" x="10" y="10" width="80" height="80"></rect></svg>',
    spokenName: wording('square'),
  }),
]);

/** Each seat's symbol, which the game's texts name the seat by; the page hands it to the game. */
export const SEAT_SYMBOLS = Object.freeze(SEAT_LOOKS.map(({ symbol }) => symbol));

/** No seat's colour: the page's own text colour. */
const NO_SEAT_COLOR = '';

/** @param {unknown} seat */
export function hasSeatLook(seat) {
  return Number.isInteger(seat) && seat >= 0 && seat < SEAT_LOOKS.length;
}

/** @param {number | null} seat @returns {string} a colour expression; '' for no seat */
export function seatColor(seat) {
  return hasSeatLook(seat) ? SEAT_LOOKS[seat].color : NO_SEAT_COLOR;
}

/** @param {number} seat @returns {string} the markup of the seat's shape; '' for no seat */
export function seatShape(seat) {
  return hasSeatLook(seat) ? SEAT_LOOKS[seat].svg : '';
}

/** @param {number} seat @returns {string} the symbol shown with the seat's name; '' for no seat */
export function seatSymbol(seat) {
  return hasSeatLook(seat) ? SEAT_LOOKS[seat].symbol : '';
}

/** @param {number} seat @returns {string | null} the wording of the seat's shape as it is spoken; null for no seat */
export function seatSpokenName(seat) {
  return hasSeatLook(seat) ? SEAT_LOOKS[seat].spokenName : null;
}
