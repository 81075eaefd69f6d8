/**
 * The username and the leaderboard on the page: loading them into the match
 * state, showing them, saving the name from the settings dialog and erasing
 * every record. Names are always set as plain text.
 */

import {
  deleteAllRecords, leaderboardRows, loadScores as readScores, loadUsername as readUsername,
  saveUsername as storeUsername,
} from '../records/stored-records.js';
import { closeDialog } from './dialogs.js';

/** @typedef {import('./replay-hooks.js').PageContext} PageContext */

/** @param {PageContext['elements']} elements @param {string} id */
function leaderboardCell(elements, id) {
  const cells = [elements.leaderboardName, elements.leaderboardX, elements.leaderboardO, elements.leaderboardTies];
  return cells.find((cell) => cell.id === id);
}

/** Writes the current name and counters into the leaderboard table. @param {PageContext} context */
export function updateLeaderboard({ manager, elements }) {
  for (const row of leaderboardRows(manager.username, manager.leaderboardScores)) {
    if (row.nameCellId) leaderboardCell(elements, row.nameCellId).textContent = row.name;
    leaderboardCell(elements, row.countCellId).textContent = row.count;
  }
}

/** @param {PageContext} context */
export function loadScores(context) {
  context.manager.leaderboardScores = readScores(context.store);
  updateLeaderboard(context);
}

/** Reads the stored name into the match state, the name field and the greeting. @param {PageContext} context */
export function loadUsername({ manager, elements, store }) {
  manager.username = readUsername(store);
  elements.usernameInput.value = manager.username;
  elements.usernameDisplay.textContent = manager.username;
}

/**
 * "Save & Close": stores the typed name, trimmed. A blank name, or one the
 * store refuses, leaves the name in force everywhere; the field keeps what
 * was typed either way.
 * @param {PageContext} context
 */
export function saveUsername(context) {
  const { manager, elements, store } = context;
  const saved = storeUsername(store, elements.usernameInput.value);
  if (!saved.ok) return;
  manager.username = saved.username;
  elements.usernameDisplay.textContent = saved.username;
  updateLeaderboard(context);
}

/**
 * The "Delete" confirmation: every key of the origin goes, foreign ones too;
 * name and counters return to their defaults. The series counters stay.
 * @param {PageContext} context
 */
export function confirmDelete(context) {
  const { manager, elements, store } = context;
  const fresh = deleteAllRecords(store);
  manager.leaderboardScores = fresh.leaderboardScores;
  manager.username = fresh.username;
  loadUsername(context);
  updateLeaderboard(context);
  closeDialog(elements.deleteConfirmModal);
  closeDialog(elements.settingsModal);
}
