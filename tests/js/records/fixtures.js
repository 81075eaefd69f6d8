import { rulesForSeatCount } from '../../../game/rules.js';
import { seatNames } from '../../../game/seat-names.js';
import { SEAT_SYMBOLS } from '../../../page/seat-looks.js';

/**
 * A finished-match record as the ended-match event tells it, for saveReplay:
 * the seats named as the game names them.
 * @param {{ seats?: number, gameMode?: string, aiDifficulty?: string | null,
 *   moveHistory?: { index: string | number, playerIdx: number }[], username?: string,
 *   seatLevels?: (string | null)[] }} [overrides]
 */
export function finishedMatch({
  seats = 2, gameMode = 'pvp', aiDifficulty = null, moveHistory = [], username = 'Player', seatLevels = Array(seats).fill(null),
} = {}) {
  return {
    moveHistory,
    players: SEAT_SYMBOLS.slice(0, seats).map((symbol) => ({ symbol })),
    ...rulesForSeatCount(seats),
    gameMode,
    aiDifficulty,
    playerNames: seatNames({ gameMode, aiDifficulty, username, seatCount: seats, seatLevels }),
    seatLevels,
  };
}

/** A clock stopped at one instant. */
export function clockAt(instant) {
  return () => instant;
}

/** The moves of a game against the computer as a replay file holds them: the person's cells as text, the computer's as integers. */
export const MIXED_MOVES = Object.freeze([
  { index: '4', playerIdx: 0 },
  { index: 0, playerIdx: 1 },
  { index: '8', playerIdx: 0 },
  { index: 2, playerIdx: 1 },
]);
