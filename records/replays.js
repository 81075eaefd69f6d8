/**
 * The replay library: the stored list of ReplayRecords, newest first. Every
 * operation reads the store afresh. A stored list this program cannot read
 * (not JSON, or JSON but not a list) is never overwritten, so no replay is
 * lost: it can be exported as it is, or kept aside under a key of its own
 * while a new list starts. A list that reads but holds entries that are not
 * replays stays readable: those entries are skipped and kept, as ever.
 */

import { FAILURE, failure } from './outcome.js';
import { isCompleteRecord, readReplayRecord } from './replay-check.js';
import { buildReplayRecord, withFileName } from './replay-record.js';
import { sanitizeHTML } from './stored-records.js';
import {
  getReplays, isKeyFree, removeReplays, SET_ASIDE_REPLAYS_PREFIX, setAsideReplays, setReplays,
} from './storage.js';

export const EMPTY_LIBRARY_TEXT = 'No saved replays yet.';
const NAME_SEPARATOR = ' vs ';
/** FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE: in plain text what a <bdi> is in markup. */
const ISOLATE_START = '\u2068';
const ISOLATE_END = '\u2069';
const UNREADABLE_FILE_PREFIX = 'zorvane-replays-unreadable-';
const UNREADABLE_FILE_SUFFIX = '.txt';
const UNREADABLE_DATA_PREFIX = 'data:text/plain;charset=utf-8,';
/** "YYYY-MM-DD" leads an ISO timestamp. */
const UTC_DATE_LENGTH = 10;

/**
 * The stored list as it stands: absent or empty text is an empty list; text
 * that is not a JSON array is unreadable.
 * @param {import('./storage.js').RecordStore} store
 * @returns {{ readable: true, list: unknown[] } | { readable: false }}
 */
export function readReplayList(store) {
  const text = getReplays(store);
  if (!text) return { readable: true, list: [] };
  try {
    const list = JSON.parse(text);
    return Array.isArray(list) ? { readable: true, list } : { readable: false };
  } catch {
    return { readable: false };
  }
}

/**
 * The stored text when it is a list this program cannot read; null when the
 * list reads, or there is none.
 * @param {import('./storage.js').RecordStore} store
 * @returns {string | null}
 */
export function unreadableReplayText(store) {
  return readReplayList(store).readable ? null : getReplays(store);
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
 * @returns {{ ok: true, keptAs: string | null } | { ok: false, reason: string }}
 */
export function startNewReplayList(store, now) {
  const text = unreadableReplayText(store);
  if (text === null) return { ok: true, keptAs: null };
  const key = freeSetAsideKey(store, new Date(now()).toISOString());
  if (!setAsideReplays(store, key, text)) return failure(FAILURE.STORE_REFUSED);
  removeReplays(store);
  return { ok: true, keptAs: key };
}

/** "zorvaneReplays.unreadable-<moment>", numbered on when that key is taken. */
function freeSetAsideKey(store, moment) {
  const base = SET_ASIDE_REPLAYS_PREFIX + moment;
  let key = base;
  for (let n = 2; !isKeyFree(store, key); n += 1) key = `${base}-${n}`;
  return key;
}

/**
 * Puts the record of the match just ended at the head of the stored list.
 * @param {import('./storage.js').RecordStore} store
 * @param {Parameters<typeof buildReplayRecord>[0]} match
 * @param {() => number} now
 * @returns {{ ok: true, record: import('./replay-record.js').ReplayRecord } | { ok: false, reason: string }}
 */
export function saveReplay(store, match, now) {
  const stored = readReplayList(store);
  if (!stored.readable) return failure(FAILURE.UNREADABLE_LIST);
  const record = buildReplayRecord(match, now);
  const written = writeReplayList(store, [record, ...stored.list]);
  return written.ok ? { ok: true, record } : written;
}

/**
 * The rows of the library, newest first, each with its position in the
 * stored list. Entries that fail the replay check are left out of the rows
 * but stay in the store, at their positions.
 * @param {import('./storage.js').RecordStore} store
 * @returns {{ ok: boolean, reason?: string, entries: { position: number, record: object }[] }}
 */
export function loadReplays(store) {
  const stored = readReplayList(store);
  if (!stored.readable) return { ...failure(FAILURE.UNREADABLE_LIST), entries: [] };
  const entries = [];
  stored.list.forEach((entry, position) => {
    const record = checkedStoredRecord(entry);
    if (record) entries.push({ position, record });
  });
  return { ok: true, entries };
}

/**
 * The checked record at a position of the stored list, or null when there is
 * none there (review and download then do nothing).
 * @param {import('./storage.js').RecordStore} store
 * @param {number} position
 */
export function replayAt(store, position) {
  const stored = readReplayList(store);
  if (!stored.readable || !isPositionIn(stored.list, position)) return null;
  return checkedStoredRecord(stored.list[position]);
}

/**
 * Removes the record at a position; a position with no record removes
 * nothing and writes nothing.
 * @param {import('./storage.js').RecordStore} store
 * @param {number} position
 * @returns {{ ok: true, removed: boolean } | { ok: false, reason: string }}
 */
export function deleteReplay(store, position) {
  const stored = readReplayList(store);
  if (!stored.readable) return failure(FAILURE.UNREADABLE_LIST);
  if (!isPositionIn(stored.list, position)) return { ok: true, removed: false };
  const remaining = stored.list.filter((_, at) => at !== position);
  const written = writeReplayList(store, remaining);
  return written.ok ? { ok: true, removed: true } : written;
}

/**
 * The two lines of a library row: the names as markup (escaped, joined by
 * " vs "), again as plain text for the row's buttons to name, and the saving
 * moment in the user's local form. Each name is isolated for direction, so
 * none can reorder the others or the words between them.
 * @param {object} record a record from loadReplays
 * @param {(moment: Date) => string} formatDateTime the web view's locale formatting
 */
export function replayRowText(record, formatDateTime) {
  return {
    namesHTML: record.playerNames.map((name) => `<bdi>${sanitizeHTML(name)}</bdi>`).join(NAME_SEPARATOR),
    namesText: record.playerNames.map((name) => ISOLATE_START + name + ISOLATE_END).join(NAME_SEPARATOR),
    dateText: formatDateTime(new Date(record.timestamp)),
  };
}

function checkedStoredRecord(entry) {
  const checked = readReplayRecord(entry);
  return checked.ok && isCompleteRecord(checked.record) ? checked.record : null;
}

function isPositionIn(list, position) {
  return Number.isInteger(position) && position >= 0 && position < list.length;
}

/** A list too deeply nested to write back counts as unreadable: it is left as it was. */
function writeReplayList(store, list) {
  let text;
  try {
    text = JSON.stringify(list);
  } catch {
    return failure(FAILURE.UNREADABLE_LIST);
  }
  return setReplays(store, text) ? { ok: true } : failure(FAILURE.STORE_REFUSED);
}
