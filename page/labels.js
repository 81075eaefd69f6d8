/**
 * The texts that name seats on the game screen. Pure, so the naming can be
 * checked without a browser.
 */

import { GAME_MODE_PVA } from '../game/game-manager.js';
import { COMPUTER_SEAT, PERSON_SEAT } from '../game/players.js';

const COMPUTER_TURN_TEXT = "AI's Turn...";

/** Seats other than the person are "P" and their number counted from 1. */
function numberedSeatName(seat) {
  return `P${seat + 1}`;
}

/**
 * One name per seat for the score cards when the caller has none of its own.
 * @param {{ gameMode?: string, aiDifficulty?: string, username: string, seatCount: number }} match
 * @returns {string[]}
 */
export function defaultSeatNames({ gameMode, aiDifficulty, username, seatCount }) {
  const names = [];
  for (let seat = 0; seat < seatCount; seat += 1) {
    names.push(seatName({ gameMode, aiDifficulty, username, seat }));
  }
  return names;
}

/** @param {{ gameMode?: string, aiDifficulty?: string, username: string, seat: number }} match */
function seatName({ gameMode, aiDifficulty, username, seat }) {
  if (seat === PERSON_SEAT) return username;
  if (isComputerSeat(gameMode, seat)) return `AI (${String(aiDifficulty).toUpperCase()})`;
  return numberedSeatName(seat);
}

function isComputerSeat(gameMode, seat) {
  return gameMode === GAME_MODE_PVA && seat === COMPUTER_SEAT;
}

/**
 * The turn line for the seat to move.
 * @param {{ gameMode?: string, username: string, seat: number, symbol: string }} turn
 */
export function turnText({ gameMode, username, seat, symbol }) {
  if (isComputerSeat(gameMode, seat)) return COMPUTER_TURN_TEXT;
  const name = seat === PERSON_SEAT ? username : numberedSeatName(seat);
  return `${name}'s Turn (${symbol})`;
}
