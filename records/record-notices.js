/**
 * What the page tells a person when records cannot be kept, in plain words:
 * why a save did not happen, and what can be done about an unreadable list.
 */

import { FAILURE } from './outcome.js';

/** The web view's own store refused the write: its quota is used up. */
export const STORE_FULL_REASON = 'the storage for records is full';

export const UNREADABLE_LIBRARY_TEXT = "Your saved replays can't be read.";
export const UNREADABLE_LIBRARY_HELP = 'Export them to a file, or start a new list; the unreadable one is kept aside, never deleted.';
export const UNREADABLE_SAVE_TEXT = "Your saved replays can't be read, so this match was not added. "
  + 'Open Replays from the main menu to export them or start a new list.';
export const NEW_LIST_STARTED_TEXT = 'Started a new list of replays; the unreadable one is kept aside.';
export const NAME_FOR_THIS_RUN_TEXT = 'Your name is used until the game closes.';

/**
 * "Can't keep records right now: the disk is full."
 * @param {string} reason a plain phrase, as the host or the store gives it
 */
export function cannotKeepText(reason) {
  return `Can't keep records right now: ${reason}.`;
}

/**
 * Why a replay was not saved: the list cannot be read, or the store refused it.
 * @param {string} reason one of FAILURE
 */
export function replayNotSavedText(reason) {
  return reason === FAILURE.UNREADABLE_LIST ? UNREADABLE_SAVE_TEXT : cannotKeepText(STORE_FULL_REASON);
}
