/**
 * What the page tells a person when records cannot be kept, in plain words:
 * why a save or an erasure did not happen, what was lost after all, why a
 * file was not opened, and what can be done about records that cannot be read.
 */

import { FAILURE } from './outcome.js';
import { IMPORT_MESSAGE } from './replay-record.js';

/** The web view's own store refused the write: its quota is used up. */
export const STORE_FULL_REASON = 'the storage for records is full';

export const UNREADABLE_LIBRARY_TEXT = "Your saved replays can't be read.";
export const UNREADABLE_LIBRARY_HELP = 'Export them to a file, or start a new list; the unreadable one is kept aside, never deleted.';
export const UNREADABLE_SAVE_TEXT = "Your saved replays can't be read, so this match was not added. "
  + 'Open Replays from the main menu to export them or start a new list.';
export const NEW_LIST_STARTED_TEXT = 'Started a new list of replays; the unreadable one is kept aside.';
export const NAME_FOR_THIS_RUN_TEXT = 'Your name is used until the game closes.';
/** The store fails to read at all, so what it holds is unknown and nothing may be written over it. */
export const RECORDS_UNREADABLE_REASON = "the saved records can't be read";
export const LEADERBOARD_UNREADABLE_TEXT = "Your leaderboard can't be read. It is kept aside, and a new one starts from zero.";
export const REPLAY_NOT_KEPT_TEXT = 'The replay was not kept after all: the storage lost it. You can save it again.';
export const NAME_NOT_KEPT_TEXT = 'Your new name was not kept after all: the storage lost it.';
export const LEADERBOARD_NOT_KEPT_TEXT = 'The last result was not kept in the leaderboard: the storage lost it.';
const UNNAMED_FILE = 'the file';
const IMPORT_REFUSALS = Object.freeze({
  [IMPORT_MESSAGE.READ_FAILED]: 'it could not be read',
  [IMPORT_MESSAGE.TOO_LARGE]: 'it is too large to be a replay',
  [IMPORT_MESSAGE.PARSE_FAILED]: 'it is not a replay file',
  [IMPORT_MESSAGE.INVALID_FORMAT]: 'it is not a replay this game can show',
});

/**
 * "Can't keep records right now: the disk is full."
 * @param {string} reason a plain phrase, as the host or the store gives it
 */
export function cannotKeepText(reason) {
  return `Can't keep records right now: ${reason}.`;
}

/**
 * For the whole run, once the host has said no: "Can't keep records right
 * now: the disk is full. Nothing will be saved until the game restarts."
 * @param {string} reason
 */
export function runNotKeptText(reason) {
  return `${cannotKeepText(reason)} Nothing will be saved until the game restarts.`;
}

/** "Can't delete right now: the disk is full. Nothing was deleted." @param {string} reason */
export function cannotEraseText(reason) {
  return `Can't delete right now: ${reason}. Nothing was deleted.`;
}

/** "Can't start a new list right now: the disk is full. Nothing was changed." @param {string} reason */
export function cannotStartNewListText(reason) {
  return `Can't start a new list right now: ${reason}. Nothing was changed.`;
}

/**
 * "Could not open NAME: it is not a replay file."
 * @param {string} message one of IMPORT_MESSAGE, as written to the console
 * @param {string} fileName the chosen file's name, plain text
 */
export function importRefusalText(message, fileName) {
  const name = fileName.trim() === '' ? UNNAMED_FILE : fileName;
  return `Could not open ${name}: ${IMPORT_REFUSALS[message] ?? IMPORT_REFUSALS[IMPORT_MESSAGE.INVALID_FORMAT]}.`;
}

/**
 * Why a replay was not saved: the list cannot be read, or the store refused it.
 * @param {string} reason one of FAILURE
 */
export function replayNotSavedText(reason) {
  return reason === FAILURE.UNREADABLE_LIST ? UNREADABLE_SAVE_TEXT : cannotKeepText(STORE_FULL_REASON);
}
