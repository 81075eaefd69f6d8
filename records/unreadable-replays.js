/**
 * A stored replay list this program cannot read is never overwritten: it can
 * be exported as it is, byte for byte, or kept aside under a key of its own
 * while a new list starts.
 */

import { FAILURE, failure, success } from './outcome.js';
import { withFileName } from './replay-record.js';
import { readReplayList } from './replays.js';
import { keepAside, removeReplays, SET_ASIDE_REPLAYS_PREFIX } from './storage.js';

const UNREADABLE_FILE_PREFIX = 'zorvane-replays-unreadable-';
const UNREADABLE_FILE_SUFFIX = '.txt';
const UNREADABLE_DATA_PREFIX = 'data:text/plain;charset=utf-8,';
/** "YYYY-MM-DD" leads an ISO timestamp. */
const UTC_DATE_LENGTH = 10;

/**
 * The stored text when it is a list this program cannot read; null when the
 * list reads, or there is none, or the store gave nothing to keep.
 * @param {import('./storage.js').RecordStore} store
 * @returns {string | null}
 */
export function unreadableReplayText(store) {
  const stored = readReplayList(store);
  return stored.ok ? null : stored.text;
}

/**
 * The file an unreadable list is exported as: its stored text, byte for byte
 * in UTF-8. A lone surrogate has no UTF-8 form; it alone becomes U+FFFD.
 * @param {string} text
 * @param {() => number} now
 */
export function unreadableListDownload(text, now) {
  const date = new Date(now()).toISOString().slice(0, UTC_DATE_LENGTH);
  const fileName = UNREADABLE_FILE_PREFIX + date + UNREADABLE_FILE_SUFFIX;
  return {
    fileName,
    href: withFileName(UNREADABLE_DATA_PREFIX + encodeURIComponent(wellFormed(text)), fileName),
  };
}

/** UTF-8 has no form for a lone surrogate: the encoder writes U+FFFD in its place, as a file would hold it. */
function wellFormed(text) {
  return new TextDecoder().decode(new TextEncoder().encode(text));
}

/**
 * "Start a New List": an unreadable list is first kept aside under a key no
 * earlier one holds, then the list starts empty. A refused copy changes
 * nothing. A list that reads is left as it is.
 * @param {import('./storage.js').RecordStore} store
 * @param {() => number} now
 * @returns {{ ok: true, value: string | null } | { ok: false, reason: string }} value: the key the list
 *   is kept under, null when there was nothing to keep
 */
export function startNewReplayList(store, now) {
  const text = unreadableReplayText(store);
  if (text === null) return success(null);
  const key = keepAside(store, SET_ASIDE_REPLAYS_PREFIX, new Date(now()).toISOString(), text);
  if (key === null) return failure(FAILURE.STORE_REFUSED);
  removeReplays(store);
  return success(key);
}
