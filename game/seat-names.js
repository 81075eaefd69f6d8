/**
 * How seats are named: on the score cards and in saved replays, on the turn
 * line, and in the winner text. Pure and light, so records and the page can
 * name seats without loading the match.
 */

import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';
import { GAME_MODE_PVA } from './vocabulary.js';

const PEOPLE_NAME_PREFIX = 'P';
const COMPUTER_TURN_TEXT = "AI's Turn...";
const COMPUTER_WINNER_NAME = 'AI';
const OTHER_PERSON_WINNER_PREFIX = 'PLAYER ';
export const TIE_TEXT = "IT'S A TIE!";

/** @param {string | undefined} gameMode @param {number} seat */
export function isComputerSeat(gameMode, seat) {
  return gameMode === GAME_MODE_PVA && seat === COMPUTER_SEAT;
}

/** Seats after the person's are called by their number from 1: "P2", "P3", "P4". */
function numberedSeatName(seat) {
  return `${PEOPLE_NAME_PREFIX}${seat + 1}`;
}

/**
 * A seat's name on its score card and in a saved replay: the username for
 * seat 0, the computer by its level, other people "P2" to "P4".
 * @param {{ gameMode?: string, aiDifficulty?: string | null, username: string, seat: number }} match
 */
function seatName({ gameMode, aiDifficulty, username, seat }) {
  if (seat === PERSON_SEAT) return username;
  if (isComputerSeat(gameMode, seat)) return `AI (${String(aiDifficulty ?? '').toUpperCase()})`;
  return numberedSeatName(seat);
}

/**
 * One name per seat.
 * @param {{ gameMode?: string, aiDifficulty?: string | null, username: string, seatCount: number }} match
 * @returns {string[]}
 */
export function seatNames({ seatCount, ...match }) {
  return Array.from({ length: seatCount }, (_, seat) => seatName({ ...match, seat }));
}

/**
 * The turn line for the seat to move, with the name it opens with ('' for
 * the computer's, which names nobody), so the page can set the name apart.
 * @param {{ gameMode?: string, username: string, seat: number, symbol: string }} turn
 * @returns {{ name: string, text: string }}
 */
export function turnLine({ gameMode, username, seat, symbol }) {
  if (isComputerSeat(gameMode, seat)) return { name: '', text: COMPUTER_TURN_TEXT };
  const name = seat === PERSON_SEAT ? username : numberedSeatName(seat);
  return { name, text: `${name}'s Turn (${symbol})` };
}

/** @param {{ gameMode?: string, username: string, seat: number }} winner */
function winnerName({ gameMode, username, seat }) {
  if (seat === PERSON_SEAT) return username;
  if (isComputerSeat(gameMode, seat)) return COMPUTER_WINNER_NAME;
  return `${OTHER_PERSON_WINNER_PREFIX}${seat + 1}`;
}

/**
 * Plain text, never markup; only the name is upper-cased, not the symbol.
 * The name comes apart too, as the text opens with it.
 * @param {{ gameMode?: string, username: string, seat: number, symbol: string }} winner
 * @returns {{ name: string, text: string }}
 */
export function winnerLine(winner) {
  const name = winnerName(winner).toUpperCase();
  return { name, text: `${name} (${winner.symbol}) WINS!` };
}
