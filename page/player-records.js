/**
 * The username and the leaderboard on the page: restoring them into the
 * match state, showing them, taking the name typed in the settings dialog
 * and erasing every record. Names are always set as plain text.
 */

import { FAILURE } from '../records/outcome.js';
import { cannotKeepText, NAME_FOR_THIS_RUN_TEXT, STORE_FULL_REASON } from '../records/record-notices.js';
import {
  boundedName, deleteAllRecords, leaderboardRow, loadScores, loadUsername, saveUsername,
} from '../records/stored-records.js';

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

/** @param {PageContext} context */
export function restoreLeaderboard(context) {
  context.manager.setLeaderboard(loadScores(context.store));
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
 * was typed either way. A name the store takes but the disk will not keep is
 * used for this run, and the settings dialog says so.
 * @param {PageContext} context
 * @returns {Promise<boolean>} whether the name in force is kept, so nothing needs saying
 */
export async function applyTypedUsername(context) {
  const { manager, elements, store } = context;
  const typed = elements.usernameInput.value;
  const keeping = await context.checkKeeping();
  const saved = saveUsername(store, typed);
  if (!saved.ok) {
    const isRefused = saved.reason === FAILURE.STORE_REFUSED;
    elements.settingsNotice.textContent = isRefused ? cannotKeepText(STORE_FULL_REASON) : '';
    return !isRefused;
  }
  manager.setUsername(saved.username);
  elements.usernameDisplay.textContent = saved.username;
  showLeaderboard(context);
  elements.settingsNotice.textContent = keeping.canPersist ? '' : `${cannotKeepText(keeping.reason)} ${NAME_FOR_THIS_RUN_TEXT}`;
  return keeping.canPersist;
}

/**
 * Once a match has ended and its dialog is open: says so when the records,
 * the leaderboard just written among them, will not outlive the run, or when
 * the store refused the leaderboard (it then holds other counters than the
 * ones in force).
 * @param {PageContext} context
 */
export async function reportRecordKeeping(context) {
  const { manager, elements, store } = context;
  const keeping = await context.checkKeeping();
  if (!keeping.canPersist) {
    elements.recordsNotice.textContent = cannotKeepText(keeping.reason);
  } else if (!isSameScores(loadScores(store), manager.snapshot().leaderboardScores)) {
    elements.recordsNotice.textContent = cannotKeepText(STORE_FULL_REASON);
  }
}

/** @param {import('../records/stored-records.js').LeaderboardScores} stored @param {typeof stored} inForce */
function isSameScores(stored, inForce) {
  return stored.x === inForce.x && stored.o === inForce.o && stored.ties === inForce.ties;
}

/**
 * The "Delete" confirmation: every key of the origin goes, foreign ones too;
 * name and counters return to their defaults. The series counters stay.
 * @param {PageContext} context
 */
export function confirmDelete(context) {
  const { manager, dialogs, elements, store } = context;
  const fresh = deleteAllRecords(store);
  manager.setLeaderboard(fresh.leaderboardScores);
  showUsername(context, fresh.username);
  showLeaderboard(context);
  dialogs.close(elements.deleteConfirmModal);
  dialogs.close(elements.settingsModal);
}
