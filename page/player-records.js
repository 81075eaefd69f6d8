/**
 * The username and the leaderboard on the page: restoring them into the
 * match state, showing them, taking the name typed in the settings dialog
 * and erasing every record. Names are always set as plain text.
 */

import {
  deleteAllRecords, leaderboardRow, loadScores, loadUsername, MAX_USERNAME_LENGTH, saveUsername,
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
  elements.usernameInput.maxLength = MAX_USERNAME_LENGTH;
  showUsername({ manager, elements }, loadUsername(store));
}

function showUsername({ manager, elements }, username) {
  manager.setUsername(username);
  elements.usernameInput.value = username;
  elements.usernameDisplay.textContent = username;
}

/**
 * "Save & Close": stores the typed name, trimmed. A blank name, or one the
 * store refuses, leaves the name in force everywhere; the field keeps what
 * was typed either way.
 * @param {PageContext} context
 */
export function applyTypedUsername(context) {
  const { manager, elements, store } = context;
  const saved = saveUsername(store, elements.usernameInput.value);
  if (!saved.ok) return;
  manager.setUsername(saved.username);
  elements.usernameDisplay.textContent = saved.username;
  showLeaderboard(context);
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
