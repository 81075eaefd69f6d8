/**
 * The username and the leaderboard on the page: restoring them into the
 * match state, showing them, taking the name typed in the settings dialog,
 * storing the counters at a match end and erasing every record. Nothing is
 * written, or erased, unless the host says the records can be kept; a
 * leaderboard that cannot be read is kept aside before new counters replace
 * it. Names are always set as plain text.
 */

import { FAILURE } from '../records/outcome.js';
import {
  cannotEraseText, cannotKeepText, LEADERBOARD_NOT_KEPT_TEXT, NAME_FOR_THIS_RUN_TEXT, NAME_NOT_KEPT_TEXT,
  RECORDS_UNREADABLE_REASON, STORE_FULL_REASON,
} from '../records/record-notices.js';
import {
  boundedName, deleteAllRecords, keepScoresAside, leaderboardRow, loadScores, loadUsername, saveScores, saveUsername,
  typedName, zeroScores,
} from '../records/stored-records.js';
import { getUsername } from '../records/storage.js';
import { confirmLater, READ_BACK_KIND, supersedeChecks } from './read-back.js';
import { showRecordsStatus } from './records-status.js';

/** @typedef {import('./app.js').PageContext} PageContext */

/** Writes the current name and counters into the leaderboard table. @param {PageContext} context */
export function showLeaderboard({ manager, elements }) {
  const { username, leaderboardScores } = manager.snapshot();
  const row = leaderboardRow(username, leaderboardScores);
  elements.leaderboardName.textContent = row.name;
  elements.leaderboardX.textContent = row.x;
  elements.leaderboardO.textContent = row.o;
  elements.leaderboardTies.textContent = row.ties;
}

/**
 * The stored counters into the match state. Counters that cannot be read
 * start from zero in memory only, and the main menu says so; a store that
 * fails to read at all keeps the whole run from writing.
 * @param {PageContext} context
 */
export function restoreLeaderboard(context) {
  const { manager, store, records, keeping } = context;
  const loaded = loadScores(store);
  if (loaded.ok) {
    manager.setLeaderboard(loaded.scores);
  } else {
    manager.setLeaderboard(zeroScores());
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

/** The stored name into the match state, the name field and the greeting. @param {PageContext} context */
export function restoreUsername({ manager, elements, store }) {
  showUsername({ manager, elements }, loadUsername(store));
}

/**
 * Keeps the name field within the name bound as it is typed or pasted. The
 * bound counts grapheme clusters, which an input's maxlength (counting UTF-16
 * units) cannot: it would stop a name of a few emoji long before it is full.
 * A composition in progress is left alone until it is committed.
 * @param {PageContext} context
 * @param {InputEvent | CompositionEvent} event
 */
export function boundTypedName({ elements }, event) {
  if (event.type === 'input' && event.isComposing) return;
  const field = elements.usernameInput;
  const bounded = boundedName(field.value);
  if (bounded === field.value) return;
  const caret = Math.min(field.selectionStart ?? bounded.length, bounded.length);
  field.value = bounded;
  field.setSelectionRange(caret, caret);
}

function showUsername({ manager, elements }, username) {
  manager.setUsername(username);
  elements.usernameInput.value = username;
  elements.usernameDisplay.textContent = username;
}

/**
 * "Save & Close": stores the typed name, trimmed. A blank name, or one the
 * store refuses, leaves the name in force everywhere; the field keeps what
 * was typed either way. While the records cannot be kept the name is used
 * for this run only, never written, and the settings dialog says so.
 * @param {PageContext} context
 * @returns {Promise<boolean>} whether the name in force is kept, so nothing needs saying
 */
export async function applyTypedUsername(context) {
  const { elements, store } = context;
  const typed = elements.usernameInput.value;
  const keeping = await context.keeping.check();
  if (!keeping.canPersist) {
    const name = typedName(typed);
    if (name === '') return true;
    useTypedName(context, name);
    elements.settingsNotice.textContent = `${cannotKeepText(keeping.reason)} ${NAME_FOR_THIS_RUN_TEXT}`;
    return false;
  }
  const saved = saveUsername(store, typed);
  if (!saved.ok) {
    const isRefused = saved.reason === FAILURE.STORE_REFUSED;
    elements.settingsNotice.textContent = isRefused ? cannotKeepText(STORE_FULL_REASON) : '';
    return !isRefused;
  }
  useTypedName(context, saved.username);
  elements.settingsNotice.textContent = '';
  confirmNameKept(context, saved.username);
  return true;
}

/** @param {PageContext} context @param {string} username */
function useTypedName(context, username) {
  context.manager.setUsername(username);
  context.elements.usernameDisplay.textContent = username;
  showLeaderboard(context);
}

/** @param {PageContext} context @param {string} username */
function confirmNameKept(context, username) {
  supersedeChecks(context.records, [READ_BACK_KIND.NAME]);
  confirmLater(context, READ_BACK_KIND.NAME, {
    isStored: () => getUsername(context.store) === username,
    onLost: () => noteLost(context, READ_BACK_KIND.NAME, NAME_NOT_KEPT_TEXT),
    onKept: () => noteLost(context, READ_BACK_KIND.NAME, null),
  });
}

/** A loss the main menu tells of, or, with null, one a later confirmed write made good. */
function noteLost(context, kind, text) {
  if (text === null) context.records.lost.delete(kind);
  else context.records.lost.set(kind, text);
  showRecordsStatus(context);
}

/**
 * A match end: the counters are stored once the host says they can be kept,
 * without holding up the match; an unreadable stored leaderboard is first
 * kept aside. The match carries the returned save to its game-over dialog,
 * which reports it.
 * @param {PageContext} context
 * @param {import('../records/stored-records.js').LeaderboardScores} scores the counters as the match left them
 * @returns {Promise<{ ok: true } | { ok: false, text: string }>} how the save went, once it is known
 */
export async function saveLeaderboard(context, scores) {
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

/**
 * The "Delete" confirmation: every key of the origin goes, foreign ones too;
 * name and counters return to their defaults. The series counters stay.
 * While the records cannot be kept nothing is erased, since the web view
 * would bring it all back at the next start, and the dialog says so.
 * @param {PageContext} context
 */
export async function confirmDelete(context) {
  const { manager, dialogs, elements, store, records } = context;
  const keeping = await context.keeping.check();
  if (!keeping.canPersist) {
    elements.deleteNotice.textContent = cannotEraseText(keeping.reason);
    return;
  }
  const fresh = deleteAllRecords(store);
  supersedeChecks(records, Object.values(READ_BACK_KIND));
  Object.assign(records, { unreadableScores: null, isScoresUnreadable: false });
  records.lost.clear();
  showRecordsStatus(context);
  manager.setLeaderboard(fresh.leaderboardScores);
  showUsername(context, fresh.username);
  showLeaderboard(context);
  dialogs.close(elements.deleteConfirmModal);
  dialogs.close(elements.settingsModal);
}
