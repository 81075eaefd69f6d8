/**
 * The leaderboard on the page: restoring it, showing it, and counting and
 * storing each match the ended-match event tells of. Nothing is written
 * unless the host says the records can be kept; a leaderboard that cannot be read is
 * kept aside before new counters replace it. Names are always set as plain
 * text.
 */

import { MATCH_EVENT } from '../game/match-events.js';
import { countedLeaderboard } from '../records/leaderboard-count.js';
import {
  cannotKeepText, LEADERBOARD_NOT_KEPT_TEXT, RECORDS_UNREADABLE_REASON, STORE_FULL_REASON,
} from '../records/record-notices.js';
import { failure } from '../records/outcome.js';
import { keepScoresAside, leaderboardRow, loadScores, saveScores, zeroScores } from '../records/stored-records.js';
import { RECORD_KIND } from './records-service.js';

/**
 * What the leaderboard works on.
 * @typedef {object} LeaderboardParts
 * @property {import('../game/game-manager.js').GameManager} manager the name in force, and the match ends heard
 * @property {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {import('./match-ends.js').MatchEnds} matchEnds the counters in force and the match that ended last
 */

/** Writes the current name and counters into the leaderboard table. @param {LeaderboardParts} parts */
export function showLeaderboard({ manager, elements, matchEnds }) {
  const row = leaderboardRow(manager.snapshot().username, matchEnds.leaderboard);
  elements.leaderboardName.textContent = row.name;
  elements.leaderboardX.textContent = row.x;
  elements.leaderboardO.textContent = row.o;
  elements.leaderboardTies.textContent = row.ties;
}

/**
 * The stored counters, which the page counts on from. Counters that cannot
 * be read start from zero in memory only, and the main menu says so; a
 * store that fails to read at all keeps the whole run from writing.
 * @param {LeaderboardParts} parts
 */
export function restoreLeaderboard(parts) {
  const { records, matchEnds } = parts;
  const loaded = loadScores(records.store);
  if (loaded.ok) {
    matchEnds.leaderboard = loaded.value;
  } else {
    matchEnds.leaderboard = zeroScores();
    if (loaded.text === null) {
      records.refuse(RECORDS_UNREADABLE_REASON);
    } else {
      records.state.unreadableScores = loaded.text;
      records.state.isScoresUnreadable = true;
      records.showStatus();
    }
  }
  showLeaderboard(parts);
}

/**
 * Each match end from now on is counted on the leaderboard and kept as the
 * last one ended: its finished match, for "Save Replay", and the save of the
 * counters, which its game-over dialog reports.
 * @param {LeaderboardParts} parts
 */
export function keepMatchEnds(parts) {
  const { matchEnds } = parts;
  parts.manager.subscribe((event) => {
    if (event.type !== MATCH_EVENT.MATCH_ENDED) return;
    matchEnds.leaderboard = countedLeaderboard(matchEnds.leaderboard, event.match);
    matchEnds.lastEnded = { match: event.match, leaderboardSave: saveLeaderboard(parts, matchEnds.leaderboard) };
  });
}

/**
 * A match end: the counters are stored once the host says they can be kept,
 * without holding up the match; an unreadable stored leaderboard is first
 * kept aside.
 * @param {LeaderboardParts} parts
 * @param {import('../records/stored-records.js').LeaderboardScores} scores the counters as the match left them
 * @returns {Promise<{ ok: true, value: undefined } | { ok: false, reason: ReturnType<typeof cannotKeepText> }>} how
 *   the save went, once it is known, as the game-over dialog says it
 */
async function saveLeaderboard({ records }, scores) {
  const { store, state } = records;
  const kept = await records.keep(RECORD_KIND.LEADERBOARD, () => {
    if (state.unreadableScores !== null) {
      const keptAside = keepScoresAside(store, state.unreadableScores, () => Date.now());
      if (!keptAside.ok) return keptAside;
      state.unreadableScores = null;
    }
    return saveScores(store, scores);
  }, { isStored: () => isStoredScores(store, scores), lostText: LEADERBOARD_NOT_KEPT_TEXT });
  if (kept.ok) return kept;
  return failure(cannotKeepText(kept.isRefused ? kept.reason : STORE_FULL_REASON));
}

/** @param {import('../records/storage.js').RecordStore} store @param {import('../records/stored-records.js').LeaderboardScores} scores */
function isStoredScores(store, scores) {
  const stored = loadScores(store);
  return stored.ok && stored.value.x === scores.x && stored.value.o === scores.o && stored.value.ties === scores.ties;
}
