import { rulesForSeatCount } from '../../../game/rules.js';
import { finishedMatchRecord } from '../../support/finished-match.js';

/**
 * A finished-match record as the ended-match event tells it, for saveReplay
 * (see finished-match.js).
 * @param {{ seats?: number, gameMode?: string, aiDifficulty?: string | null,
 *   moveHistory?: { index: string | number, playerIdx: number }[], username?: string,
 *   seatLevels?: (string | null)[] }} [overrides]
 */
export function finishedMatch({
  seats = 2, gameMode = 'pvp', aiDifficulty = null, moveHistory = [], username = 'Player', seatLevels = Array(seats).fill(null),
} = {}) {
  return finishedMatchRecord({
    seatCount: seats, gameMode, aiDifficulty, username, seatLevels, ...rulesForSeatCount(seats), moveHistory,
  });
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
