/**
 * The leaderboard on the page, the 3×3 counters and the larger boards':
 * restoring it, showing it, and counting and storing each match the
 * ended-match event tells of. Nothing is written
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
import {
  COUNTED_SEAT_COUNTS, countedBoards, isSameBoardCounts, keepBoardCountsAside, loadBoardCounts, saveBoardCounts, zeroBoardCounts,
} from '../records/board-counts.js';
import { RECORD_KIND } from './records-service.js';

/**
 * What the leaderboard works on.
 * @typedef {object} LeaderboardParts
 * @property {import('../game/game-manager.js').GameManager} manager the name in force, and the match ends heard
 * @property {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {import('./match-ends.js').MatchEnds} matchEnds the counters in force and the match that ended last
 */

/** A larger board's counter in the table, by its seat count and seat ("ties" for its ties). */
const BOARD_CELL_SELECTOR = '[data-board-seats]';
const TIES_SEAT = 'ties';

/** Writes the current name and counters into the leaderboard table. @param {LeaderboardParts} parts */
export function showLeaderboard({ manager, elements, matchEnds }) {
  const row = leaderboardRow(manager.snapshot().username, matchEnds.leaderboard);
  elements.leaderboardName.textContent = row.name;
  elements.leaderboardX.textContent = row.x;
  elements.leaderboardO.textContent = row.o;
  elements.leaderboardTies.textContent = row.ties;
  for (const cell of elements.leaderboardModal.querySelectorAll(BOARD_CELL_SELECTOR)) {
    const board = matchEnds.boardCounts[cell.dataset.boardSeats];
    const seat = cell.dataset.boardSeat;
    cell.textContent = String(seat === TIES_SEAT ? board.ties : board.wins[Number(seat)]);
  }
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
  restoreBoardCounts(parts);
  showLeaderboard(parts);
}

/**
 * The larger boards' stored counters. Counters that cannot be read start
 * from zero in memory, their text kept aside before new ones replace it.
 * @param {LeaderboardParts} parts
 */
function restoreBoardCounts({ records, matchEnds }) {
  const loaded = loadBoardCounts(records.store);
  matchEnds.boardCounts = loaded.ok ? loaded.value : zeroBoardCounts();
  if (!loaded.ok) records.state.unreadableBoardCounts = loaded.text;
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
    matchEnds.boardCounts = countedBoards(matchEnds.boardCounts, event.match);
    /* The larger boards' counters are written only when a match on one of them changed them. */
    const boardCounts = COUNTED_SEAT_COUNTS.includes(event.match.players.length) ? matchEnds.boardCounts : null;
    matchEnds.lastEnded = { match: event.match, leaderboardSave: saveLeaderboard(parts, matchEnds.leaderboard, boardCounts) };
  });
}

/**
 * A match end: the counters are stored once the host says they can be kept,
 * without holding up the match; an unreadable stored leaderboard is first
 * kept aside.
 * @param {LeaderboardParts} parts
 * @param {import('../records/stored-records.js').LeaderboardScores} scores the counters as the match left them
 * @param {import('../records/board-counts.js').BoardCounts | null} boardCounts the larger boards' counters likewise,
 *   null when the match left them as they were
 * @returns {Promise<{ ok: true, value: undefined } | { ok: false, reason: ReturnType<typeof cannotKeepText> }>} how
 *   the save went, once it is known, as the game-over dialog says it
 */
async function saveLeaderboard({ records }, scores, boardCounts) {
  const { store, state } = records;
  const kept = await records.keep(RECORD_KIND.LEADERBOARD, () => {
    if (state.unreadableScores !== null) {
      const keptAside = keepScoresAside(store, state.unreadableScores, () => Date.now());
      if (!keptAside.ok) return keptAside;
      state.unreadableScores = null;
    }
    if (boardCounts !== null && state.unreadableBoardCounts !== null) {
      const keptAside = keepBoardCountsAside(store, state.unreadableBoardCounts, () => Date.now());
      if (!keptAside.ok) return keptAside;
      state.unreadableBoardCounts = null;
    }
    const saved = saveScores(store, scores);
    return saved.ok && boardCounts !== null ? saveBoardCounts(store, boardCounts) : saved;
  }, {
    isStored: () => isStoredScores(store, scores) && (boardCounts === null || isStoredBoardCounts(store, boardCounts)),
    lostText: LEADERBOARD_NOT_KEPT_TEXT,
  });
  if (kept.ok) return kept;
  return failure(cannotKeepText(kept.isRefused ? kept.reason : STORE_FULL_REASON));
}

/** @param {import('../records/storage.js').RecordStore} store @param {import('../records/stored-records.js').LeaderboardScores} scores */
function isStoredScores(store, scores) {
  const stored = loadScores(store);
  return stored.ok && stored.value.x === scores.x && stored.value.o === scores.o && stored.value.ties === scores.ties;
}

/** @param {import('../records/storage.js').RecordStore} store @param {import('../records/board-counts.js').BoardCounts} counts */
function isStoredBoardCounts(store, counts) {
  const stored = loadBoardCounts(store);
  return stored.ok && isSameBoardCounts(stored.value, counts);
}
