/**
 * The all-time leaderboard's count of a finished match: matches of two
 * seats only, the first seat's win as x, the second's as o, and ties;
 * larger tables count in their own series alone.
 */

import { COMPUTER_SEAT, PERSON_SEAT } from '../game/players.js';

const LEADERBOARD_SEAT_COUNT = 2;

/**
 * @param {import('./stored-records.js').LeaderboardScores} scores before the match
 * @param {{ players: ReadonlyArray<unknown>, winnerSeat: number | null }} match as the ended-match event tells it
 * @returns {import('./stored-records.js').LeaderboardScores} a new copy with the match counted
 */
export function countedLeaderboard({ x, o, ties }, { players, winnerSeat }) {
  if (players.length !== LEADERBOARD_SEAT_COUNT) return { x, o, ties };
  if (winnerSeat === null) return { x, o, ties: ties + 1 };
  return { x: x + Number(winnerSeat === PERSON_SEAT), o: o + Number(winnerSeat === COMPUTER_SEAT), ties };
}
