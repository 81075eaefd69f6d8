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
import { RECORD_KIND } from './records-service.js';
import { t } from './translation.js';

/**
 * What the settings dialog works on.
 * @typedef {object} SettingsParts
 * @property {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @property {ReturnType<typeof import('./dialogs.js').createDialogStack>} dialogs
 * @property {import('../game/game-manager.js').GameManager} manager the name in force
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {import('./match-ends.js').MatchEnds} matchEnds the counters, which Delete All Data sets back
 * @property {() => void} restoreLanguage shows the stored language choice, or the system's
 * @property {() => void} restoreLook shows the stored look choice, or the desktop's
 * @property {() => void} restoreSound sets the sound switches as stored, on without a choice
 */

const EXPANDED_ATTRIBUTE = 'aria-expanded';
/** The arrow of "Manage Data" points up while the section is unfolded. */
const ARROW_UP_CLASS = 'rotate-180';

/**
 * Always opens folded. The name field is left as it is, so a name typed and
 * not saved is still there.
 * @param {SettingsParts} parts
 */
function openSettings({ dialogs, elements }) {
  elements.settingsNotice.textContent = '';
  hide(elements.manageDataContent);
  elements.manageDataArrow.classList.remove(ARROW_UP_CLASS);
  elements.manageDataToggle.setAttribute(EXPANDED_ATTRIBUTE, 'false');
  dialogs.open(elements.settingsModal);
}

/** @param {SettingsParts} parts */
function toggleManageData({ elements }) {
  toggleShown(elements.manageDataContent);
  elements.manageDataArrow.classList.toggle(ARROW_UP_CLASS);
  elements.manageDataToggle.setAttribute(EXPANDED_ATTRIBUTE, String(isShown(elements.manageDataContent)));
}

/**
 * The dialog closes unless it has something to say: a name the store refused,
 * or one that will not outlive the run. A blank name closes it unchanged.
 * @param {SettingsParts} parts
 */
async function saveAndCloseSettings(parts) {
  if (await applyTypedUsername(parts)) parts.dialogs.close(parts.elements.settingsModal);
}

/** @param {SettingsParts} parts */
function openDeleteConfirm({ dialogs, elements }) {
  elements.deleteNotice.textContent = '';
  dialogs.open(elements.deleteConfirmModal);
}

/** @param {SettingsParts} parts */
function cancelDelete({ dialogs, elements }) {
  dialogs.close(elements.deleteConfirmModal);
}

/** The stored name into the match state, the name field and the greeting. @param {SettingsParts} parts */
function restoreUsername({ manager, elements, records }) {
  showUsername({ manager, elements }, loadUsername(records.store));
}

/**
 * Keeps the name field within the name bound as it is typed or pasted. The
 * bound counts grapheme clusters, which an input's maxlength (counting UTF-16
 * units) cannot: it would stop a name of a few emoji long before it is full.
 * A composition in progress is left alone until it is committed.
 * @param {SettingsParts} parts
 * @param {InputEvent | CompositionEvent} event
 */
function boundTypedName({ elements }, event) {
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
 * @param {SettingsParts} parts
 * @returns {Promise<boolean>} whether the name in force is kept, so nothing needs saying
 */
async function applyTypedUsername(parts) {
  const { elements, records } = parts;
  const typed = elements.usernameInput.value;
  const saved = await records.keep(RECORD_KIND.NAME, () => saveUsername(records.store, typed), {
    isStored: (username) => getUsername(records.store) === username,
    lostText: NAME_NOT_KEPT_TEXT,
  });
  if (saved.isRefused) {
    const name = typedName(typed);
    if (name === '') return true;
    useTypedName(parts, name);
    elements.settingsNotice.textContent = `${t(cannotKeepText(saved.reason))} ${t(NAME_FOR_THIS_RUN_TEXT)}`;
    return false;
  }
  if (!saved.ok) {
    const isStoreFull = saved.reason === FAILURE.STORE_REFUSED;
    elements.settingsNotice.textContent = isStoreFull ? t(cannotKeepText(STORE_FULL_REASON)) : '';
    return !isStoreFull;
  }
  useTypedName(parts, saved.value);
  elements.settingsNotice.textContent = '';
  return true;
}

/** @param {SettingsParts} parts @param {string} username */
function useTypedName(parts, username) {
  parts.manager.setUsername(username);
  parts.elements.usernameDisplay.textContent = username;
  showLeaderboard(parts);
}

/**
 * The "Delete" confirmation: every key of the origin goes, foreign ones too;
 * name and counters return to their defaults. The series counters stay.
 * While the records cannot be kept nothing is erased, since the web view
 * would bring it all back at the next start, and the dialog says so.
 * @param {SettingsParts} parts
 */
async function confirmDelete(parts) {
  const { dialogs, elements, records } = parts;
  const erased = await records.eraseAll(() => deleteAllRecords(records.store));
  if (!erased.ok) {
    elements.deleteNotice.textContent = t(cannotEraseText(erased.reason));
    return;
  }
  const fresh = erased.value;
  parts.matchEnds.leaderboard = fresh.leaderboardScores;
  parts.matchEnds.boardCounts = fresh.boardCounts;
  showUsername(parts, fresh.username);
  showLeaderboard(parts);
  parts.restoreLanguage();
  parts.restoreLook();
  parts.restoreSound();
  dialogs.close(elements.deleteConfirmModal);
  dialogs.close(elements.settingsModal);
}

/**
 * The dialogs' intents over what they work on.
 * @param {SettingsParts} parts
 */
export function createSettingsDialog(parts) {
  return Object.freeze({
    open: () => openSettings(parts),
    toggleManageData: () => toggleManageData(parts),
    saveAndClose: () => saveAndCloseSettings(parts),
    openDeleteConfirm: () => openDeleteConfirm(parts),
    cancelDelete: () => cancelDelete(parts),
    confirmDelete: () => confirmDelete(parts),
    restoreUsername: () => restoreUsername(parts),
    /** @param {InputEvent | CompositionEvent} event */
    boundTypedName: (event) => boundTypedName(parts, event),
  });
}
