/**
 * What the page keeps of the matches that end this run: the all-time
 * counters, counted on from the stored ones at each ended-match event, and
 * the match that ended last with how the save of its counters went, which
 * its game-over dialog reports and "Save Replay" stores.
 */

import { zeroBoardCounts } from '../records/board-counts.js';
import { zeroScores } from '../records/stored-records.js';

/**
 * @typedef {object} MatchEnds
 * @property {import('../records/stored-records.js').LeaderboardScores} leaderboard the all-time counters as this
 *   run has counted them
 * @property {import('../records/board-counts.js').BoardCounts} boardCounts the larger boards' all-time counters, likewise
 * @property {{ match: import('../game/finished-match.js').FinishedMatch,
 *   leaderboardSave: Promise<{ ok: true } | { ok: false, reason: unknown }> } | null} lastEnded the match that
 *   ended last, as its ended-match event told it, and the save of the counters it brought
 */

/** @returns {MatchEnds} */
export function createMatchEnds() {
  return { leaderboard: zeroScores(), boardCounts: zeroBoardCounts(), lastEnded: null };
}
