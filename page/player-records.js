/**
 * The leaderboard on the page: restoring it, showing it, and counting and
 * storing each match the ended-match event tells of. Nothing is written unless the
 * host says the records can be kept; a leaderboard that cannot be read is
 * kept aside before new counters replace it. Names are always set as plain
 * text.
 */

import { MATCH_EVENT } from '../game/match-events.js';
import {
  cannotKeepText, LEADERBOARD_NOT_KEPT_TEXT, RECORDS_UNREADABLE_REASON, STORE_FULL_REASON,
} from '../records/record-notices.js';
import { countedLeaderboard } from '../records/leaderboard-count.js';
import { keepScoresAside, leaderboardRow, loadScores, saveScores, zeroScores } from '../records/stored-records.js';
import { confirmLater, READ_BACK_KIND, supersedeChecks } from './read-back.js';
import { noteLost, showRecordsStatus } from './records-status.js';

/** @typedef {import('./app.js').PageContext} PageContext */

/** Writes the current name and counters into the leaderboard table. @param {PageContext} context */
export function showLeaderboard({ manager, elements, records }) {
  const row = leaderboardRow(manager.snapshot().username, records.leaderboard);
  elements.leaderboardName.textContent = row.name;
  elements.leaderboardX.textContent = row.x;
  elements.leaderboardO.textContent = row.o;
  elements.leaderboardTies.textContent = row.ties;
}

/**
 * The stored counters, which the page counts on from. Counters that cannot
 * be read start from zero in memory only, and the main menu says so; a
 * store that fails to read at all keeps the whole run from writing.
 * @param {PageContext} context
 */
export function restoreLeaderboard(context) {
  const { store, records, keeping } = context;
  const loaded = loadScores(store);
  if (loaded.ok) {
    records.leaderboard = loaded.scores;
  } else {
    records.leaderboard = zeroScores();
    if (loaded.text === null) {
      keeping.refuse(RECORDS_UNREADABLE_REASON);
    } else {
      records.unreadableScores = loaded.text;
      records.isScoresUnreadable = true;
      showRecordsStatus(context);
    }
  }
  showLeaderboard(context);
}

/**
 * Each match end from now on is counted on the leaderboard and kept as the
 * records' last: its finished match, for "Save Replay", and the save of the
 * counters, which its game-over dialog reports.
 * @param {PageContext} context
 */
export function keepMatchEnds(context) {
  const { records } = context;
  context.manager.subscribe((event) => {
    if (event.type !== MATCH_EVENT.MATCH_ENDED) return;
    records.leaderboard = countedLeaderboard(records.leaderboard, event.match);
    records.ended = { match: event.match, leaderboardSave: saveLeaderboard(context, records.leaderboard) };
  });
}

/**
 * A match end: the counters are stored once the host says they can be kept,
 * without holding up the match; an unreadable stored leaderboard is first
 * kept aside.
 * @param {PageContext} context
 * @param {import('../records/stored-records.js').LeaderboardScores} scores the counters as the match left them
 * @returns {Promise<{ ok: true } | { ok: false, text: string }>} how the save went, once it is known
 */
async function saveLeaderboard(context, scores) {
  const { store, records } = context;
  const keeping = await context.keeping.check();
  if (!keeping.canPersist) return { ok: false, text: cannotKeepText(keeping.reason) };
  if (records.unreadableScores !== null) {
    if (!keepScoresAside(store, records.unreadableScores, () => Date.now()).ok) return storeFull();
    records.unreadableScores = null;
  }
  if (!saveScores(store, scores).ok) return storeFull();
  supersedeChecks(records, [READ_BACK_KIND.LEADERBOARD]);
  confirmLater(context, READ_BACK_KIND.LEADERBOARD, {
    isStored: () => isStoredScores(store, scores),
    onLost: () => noteLost(context, READ_BACK_KIND.LEADERBOARD, LEADERBOARD_NOT_KEPT_TEXT),
    onKept: () => noteLost(context, READ_BACK_KIND.LEADERBOARD, null),
  });
  return { ok: true };
}

function storeFull() {
  return { ok: false, text: cannotKeepText(STORE_FULL_REASON) };
}

/** @param {import('../records/storage.js').RecordStore} store @param {import('../records/stored-records.js').LeaderboardScores} scores */
function isStoredScores(store, scores) {
  const stored = loadScores(store);
  return stored.ok && stored.scores.x === scores.x && stored.scores.o === scores.o && stored.scores.ties === scores.ties;
}
