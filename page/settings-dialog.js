/**
 * The settings dialog and its delete confirmation, and the only code that
 * writes them: the name field, the folded "Manage Data" section, and what
 * each dialog has to say. Taking the typed name, restoring the stored one
 * and erasing every record happen here too, since their outcome is what
 * these dialogs show. Nothing is written, or erased, unless the host says
 * the records can be kept. Names are always set as plain text.
 */

import { FAILURE } from '../records/outcome.js';
import {
  cannotEraseText, cannotKeepText, NAME_FOR_THIS_RUN_TEXT, NAME_NOT_KEPT_TEXT, STORE_FULL_REASON,
} from '../records/record-notices.js';
import { boundedName, deleteAllRecords, loadUsername, saveUsername, typedName } from '../records/stored-records.js';
import { getUsername } from '../records/storage.js';
import { hide, isShown, toggleShown } from './elements.js';
import { showLeaderboard } from './player-records.js';
import { confirmLater, READ_BACK_KIND, supersedeChecks } from './read-back.js';
import { noteLost, showRecordsStatus } from './records-status.js';
import { restoreLanguage } from './language-setting.js';
import { t } from './translation.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const EXPANDED_ATTRIBUTE = 'aria-expanded';
/** The arrow of "Manage Data" points up while the section is unfolded. */
const ARROW_UP_CLASS = 'rotate-180';

/**
 * Always opens folded. The name field is left as it is, so a name typed and
 * not saved is still there.
 * @param {PageContext} context
 */
export function openSettings({ dialogs, elements }) {
  elements.settingsNotice.textContent = '';
  hide(elements.manageDataContent);
  elements.manageDataArrow.classList.remove(ARROW_UP_CLASS);
  elements.manageDataToggle.setAttribute(EXPANDED_ATTRIBUTE, 'false');
  dialogs.open(elements.settingsModal);
}

/** @param {PageContext} context */
export function toggleManageData({ elements }) {
  toggleShown(elements.manageDataContent);
  elements.manageDataArrow.classList.toggle(ARROW_UP_CLASS);
  elements.manageDataToggle.setAttribute(EXPANDED_ATTRIBUTE, String(isShown(elements.manageDataContent)));
}

/**
 * The dialog closes unless it has something to say: a name the store refused,
 * or one that will not outlive the run. A blank name closes it unchanged.
 * @param {PageContext} context
 */
export async function saveAndCloseSettings(context) {
  if (await applyTypedUsername(context)) context.dialogs.close(context.elements.settingsModal);
}

/** @param {PageContext} context */
export function openDeleteConfirm({ dialogs, elements }) {
  elements.deleteNotice.textContent = '';
  dialogs.open(elements.deleteConfirmModal);
}

/** @param {PageContext} context */
export function cancelDelete({ dialogs, elements }) {
  dialogs.close(elements.deleteConfirmModal);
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
async function applyTypedUsername(context) {
  const { elements, store } = context;
  const typed = elements.usernameInput.value;
  const keeping = await context.keeping.check();
  if (!keeping.canPersist) {
    const name = typedName(typed);
    if (name === '') return true;
    useTypedName(context, name);
    elements.settingsNotice.textContent = `${t(cannotKeepText(keeping.reason))} ${t(NAME_FOR_THIS_RUN_TEXT)}`;
    return false;
  }
  const saved = saveUsername(store, typed);
  if (!saved.ok) {
    const isRefused = saved.reason === FAILURE.STORE_REFUSED;
    elements.settingsNotice.textContent = isRefused ? t(cannotKeepText(STORE_FULL_REASON)) : '';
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

/**
 * The "Delete" confirmation: every key of the origin goes, foreign ones too;
 * name and counters return to their defaults. The series counters stay.
 * While the records cannot be kept nothing is erased, since the web view
 * would bring it all back at the next start, and the dialog says so.
 * @param {PageContext} context
 */
export async function confirmDelete(context) {
  const { dialogs, elements, store, records } = context;
  const keeping = await context.keeping.check();
  if (!keeping.canPersist) {
    elements.deleteNotice.textContent = t(cannotEraseText(keeping.reason));
    return;
  }
  const fresh = deleteAllRecords(store);
  supersedeChecks(records, Object.values(READ_BACK_KIND));
  Object.assign(records, { unreadableScores: null, isScoresUnreadable: false });
  records.lost.clear();
  showRecordsStatus(context);
  records.leaderboard = fresh.leaderboardScores;
  showUsername(context, fresh.username);
  showLeaderboard(context);
  restoreLanguage(context);
  dialogs.close(elements.deleteConfirmModal);
  dialogs.close(elements.settingsModal);
}
