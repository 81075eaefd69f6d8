/**
 * What the page tells a person when records cannot be kept, in plain words:
 * why a save or an erasure did not happen, what was lost after all, why a
 * file was not opened, and what can be done about records that cannot be read.
 * Each is an English wording or a message with its values, for the page to
 * show in its language; a reason is a message of its own.
 */

import { isMessage, message, wording } from '../game/message.js';
import { FAILURE } from './outcome.js';

/** Why records were not kept: a wording, or a message as the host words it. @typedef {string | { id: string, params: object }} Reason */

/** The web view's own store refused the write: its quota is used up. */
export const STORE_FULL_REASON = wording('the storage for records is full');

export const UNREADABLE_LIBRARY_TEXT = wording("Your saved replays can't be read.");
export const UNREADABLE_LIBRARY_HELP = wording('Export them to a file, or start a new list; the unreadable one is kept aside, never deleted.');
const UNREADABLE_SAVE_TEXT = wording("Your saved replays can't be read, so this match was not added. "
  + 'Open Replays from the main menu to export them or start a new list.');
export const NEW_LIST_STARTED_TEXT = wording('Started a new list of replays; the unreadable one is kept aside.');
export const NAME_FOR_THIS_RUN_TEXT = wording('Your name is used until the game closes.');
/** The store fails to read at all, so what it holds is unknown and nothing may be written over it. */
export const RECORDS_UNREADABLE_REASON = wording("the saved records can't be read");
export const LEADERBOARD_UNREADABLE_TEXT = wording("Your leaderboard can't be read. It is kept aside, and a new one starts from zero.");
export const REPLAY_NOT_KEPT_TEXT = wording('The replay was not kept after all: the storage lost it. You can save it again.');
export const NAME_NOT_KEPT_TEXT = wording('Your new name was not kept after all: the storage lost it.');
export const LEADERBOARD_NOT_KEPT_TEXT = wording('The last result was not kept in the leaderboard: the storage lost it.');
const IMPORT_REFUSALS = Object.freeze({
  [FAILURE.FILE_UNREADABLE]: wording('it could not be read'),
  [FAILURE.FILE_TOO_LARGE]: wording('it is too large to be a replay'),
  [FAILURE.NOT_JSON]: wording('it is not a replay file'),
  [FAILURE.NOT_A_REPLAY]: wording('it is not a replay this game can show'),
});

/**
 * A reason as the sentence around it takes it.
 * @param {Reason} reason
 */
function reasonMessage(reason) {
  return isMessage(reason) ? reason : message(reason);
}

/**
 * "Can't keep records right now: the disk is full."
 * @param {Reason} reason as the host or the store gives it
 */
export function cannotKeepText(reason) {
  return message("Can't keep records right now: {reason}.", { reason: reasonMessage(reason) });
}

/**
 * For the whole run, once the host has said no: "Can't keep records right
 * now: the disk is full. Nothing will be saved until the game restarts."
 * @param {Reason} reason
 */
export function runNotKeptText(reason) {
  return message("Can't keep records right now: {reason}. Nothing will be saved until the game restarts.", { reason: reasonMessage(reason) });
}

/** "Can't delete right now: the disk is full. Nothing was deleted." @param {Reason} reason */
export function cannotEraseText(reason) {
  return message("Can't delete right now: {reason}. Nothing was deleted.", { reason: reasonMessage(reason) });
}

/** "Can't start a new list right now: the disk is full. Nothing was changed." @param {Reason} reason */
export function cannotStartNewListText(reason) {
  return message("Can't start a new list right now: {reason}. Nothing was changed.", { reason: reasonMessage(reason) });
}

/**
 * "Could not open NAME: it is not a replay file."
 * @param {string} reason one of the FAILURE kinds of a file
 * @param {string} fileName the chosen file's name, plain text
 */
export function importRefusalText(reason, fileName) {
  const refusal = message(IMPORT_REFUSALS[reason]);
  if (fileName.trim() === '') return message('Could not open the file: {refusal}.', { refusal });
  return message('Could not open {name}: {refusal}.', { name: fileName, refusal });
}

/**
 * Why a replay was not saved: the list cannot be read, or the store refused it.
 * @param {string} reason one of FAILURE
 */
export function replayNotSavedText(reason) {
  return reason === FAILURE.UNREADABLE_LIST ? message(UNREADABLE_SAVE_TEXT) : cannotKeepText(STORE_FULL_REASON);
}
