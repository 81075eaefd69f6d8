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
import { leadingEntriesText } from './replay-list-prefix.js';
import { buildReplayRecord, withFileName } from './replay-record.js';
import {
  getReplays, keepAside, readReplays, removeReplays, SET_ASIDE_REPLAYS_PREFIX, setReplays, setReplaysWithHead,
} from './storage.js';
import { pluralMessage, wording } from '../game/message.js';

export const EMPTY_LIBRARY_TEXT = wording('No saved replays yet.');
/** Below the total, when every entry of the list fails the replay check: they are counted and kept, but not listed. */
export const NO_SHOWN_REPLAYS_TEXT = wording('None of them is a replay this game can show. They are kept as they are.');
export const NAME_SEPARATOR = ' vs ';
/** FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE: in plain text what a <bdi> is in markup. */
const ISOLATE_START = '\u2068';
const ISOLATE_END = '\u2069';
const UNREADABLE_FILE_PREFIX = 'zorvane-replays-unreadable-';
const UNREADABLE_FILE_SUFFIX = '.txt';
const UNREADABLE_DATA_PREFIX = 'data:text/plain;charset=utf-8,';
/** "YYYY-MM-DD" leads an ISO timestamp. */
const UTC_DATE_LENGTH = 10;

/**
 * The last list read or written under each store, with its exact text: while
 * the stored text is the same, it is the same list (or the same unreadable
 * text), and a long list is not parsed again for every row drawn, review or
 * save. `isCompact` says the text is this program's own compact form of the
 * list, as the store keeps it, so a save may put a record in front of the
 * text as it is.
 * @type {WeakMap<import('./storage.js').RecordStore,
 *   { text: string, list: readonly unknown[] | null, isCompact: boolean }>} list null: unreadable
 */
const knownLists = new WeakMap();

/**
 * The stored list as it stands: absent or empty text is an empty list; text
 * that is not a JSON array, or a store that fails to read, is unreadable.
 * `text` is the unreadable text, or null when the store gave none. The list
 * is shared: never change it.
 * @param {import('./storage.js').RecordStore} store
 * @returns {{ readable: true, list: readonly unknown[] } | { readable: false, text: string | null }}
 */
export function readReplayList(store) {
  const stored = readReplays(store);
  if (!stored.readable) return { readable: false, text: null };
  const { text } = stored;
  if (!text) return { readable: true, list: [] };
  const known = knownLists.get(store);
  const list = known?.text === text ? known.list : parsedList(store, text);
  return list ? { readable: true, list } : { readable: false, text };
}

/** The list the text holds, or null; either way it is known from now on. */
function parsedList(store, text) {
  let list = null;
  try {
    const parsed = JSON.parse(text);
    if (Array.isArray(parsed)) list = Object.freeze(parsed);
  } catch {
    /* Not JSON: unreadable, as below. */
  }
  knownLists.set(store, { text, list, isCompact: false });
  return list;
}

/** Whether the stored text is the one last read or written, so reading it costs nothing. */
function isKnownText(store, text) {
  return knownLists.get(store)?.text === text;
}

/**
 * The stored text when it is a list this program cannot read; null when the
 * list reads, or there is none, or the store gave nothing to keep.
 * @param {import('./storage.js').RecordStore} store
 * @returns {string | null}
 */
export function unreadableReplayText(store) {
  const stored = readReplayList(store);
  return stored.readable ? null : stored.text;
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
  const key = keepAside(store, SET_ASIDE_REPLAYS_PREFIX, new Date(now()).toISOString(), text);
  if (key === null) return failure(FAILURE.STORE_REFUSED);
  removeReplays(store);
  return { ok: true, keptAs: key };
}

/**
 * Puts the record of the match just ended at the head of the stored list.
 * When the stored text is the compact list last written here, the record's
 * text goes in front of it as it is; otherwise the list is read, and is
 * written whole only when it reads.
 * @param {import('./storage.js').RecordStore} store
 * @param {Parameters<typeof buildReplayRecord>[0]} match
 * @param {() => number} now
 * @returns {{ ok: true, record: import('./replay-record.js').ReplayRecord } | { ok: false, reason: string }}
 */
export function saveReplay(store, match, now) {
  const known = knownCompactList(store);
  if (known) {
    const record = buildReplayRecord(match, now);
    const text = setReplaysWithHead(store, JSON.stringify(record), known.text);
    if (text === null) return failure(FAILURE.STORE_REFUSED);
    knowWrittenList(store, text, [record, ...known.list]);
    return { ok: true, record };
  }
  const stored = readReplayList(store);
  if (!stored.readable) return failure(FAILURE.UNREADABLE_LIST);
  const record = buildReplayRecord(match, now);
  const written = writeReplayList(store, [record, ...stored.list]);
  return written.ok ? { ok: true, record } : written;
}

/** The known list when the store holds exactly its compact text. */
function knownCompactList(store) {
  const known = knownLists.get(store);
  return known?.isCompact && known.list && getReplays(store) === known.text ? known : null;
}

/**
 * Whether the stored list holds this very record, read afresh from the store.
 * @param {import('./storage.js').RecordStore} store
 * @param {import('./replay-record.js').ReplayRecord} record
 */
export function isReplayStored(store, record) {
  const stored = readReplayList(store);
  if (!stored.readable) return false;
  const text = JSON.stringify(record);
  return stored.list.some((entry) => entry?.timestamp === record.timestamp && JSON.stringify(entry) === text);
}

/**
 * Up to `count` rows of the library from a position of the stored list on,
 * newest first, each with its position in the list. Only the entries read
 * for these rows are checked; entries that fail the check are left out of
 * the rows but stay in the store, at their positions, and in the total.
 * @param {import('./storage.js').RecordStore} store
 * @param {number} from the first position to read
 * @param {number} count
 * @returns {{ ok: boolean, reason?: string, total: number, entries: { position: number, record: object }[],
 *   hasMore: boolean }} hasMore: entries past the last one read remain
 */
export function replayRowsFrom(store, from, count) {
  const stored = readReplayList(store);
  if (!stored.readable) return { ...failure(FAILURE.UNREADABLE_LIST), total: 0, entries: [], hasMore: false };
  const { list } = stored;
  const entries = [];
  let position = Math.max(from, 0);
  for (; position < list.length && entries.length < count; position += 1) {
    const record = checkedStoredRecord(list[position]);
    if (record) entries.push({ position, record });
  }
  return { ok: true, total: list.length, entries, hasMore: position < list.length };
}

/**
 * The library's first rows, as replayRowsFrom(store, 0, count) gives them,
 * but at once however long the list: when it is not known yet, only its
 * first entries are read, and `total` is null until the whole list is read
 * (replayRowsFrom, or any other operation, reads it). A list whose first
 * entries do not all pass the check is read whole.
 * @param {import('./storage.js').RecordStore} store
 * @param {number} count
 * @returns {ReturnType<typeof replayRowsFrom> | { ok: true, total: null, entries: { position: number, record: object }[],
 *   hasMore: true }}
 */
export function newestReplayRows(store, count) {
  const text = getReplays(store);
  const leading = text && !isKnownText(store, text) ? leadingEntries(text, count) : null;
  const entries = (leading ?? []).map((entry, position) => ({ position, record: checkedStoredRecord(entry) }));
  if (entries.length < count || entries.some(({ record }) => !record)) return replayRowsFrom(store, 0, count);
  return { ok: true, total: null, entries, hasMore: true };
}

function leadingEntries(text, count) {
  const leading = leadingEntriesText(text, count);
  if (leading === null) return null;
  try {
    return JSON.parse(leading);
  } catch {
    return null;
  }
}

/**
 * Every row of the library, newest first, each with its position in the
 * stored list. Entries that fail the replay check are left out of the rows
 * but stay in the store, at their positions.
 * @param {import('./storage.js').RecordStore} store
 * @returns {{ ok: boolean, reason?: string, entries: { position: number, record: object }[] }}
 */
export function loadReplays(store) {
  const rows = replayRowsFrom(store, 0, Infinity);
  return rows.ok ? { ok: true, entries: rows.entries } : { ok: false, reason: rows.reason, entries: [] };
}

/**
 * How many entries the stored list holds, replays or not; 0 when it cannot be read.
 * @param {import('./storage.js').RecordStore} store
 */
export function storedReplayCount(store) {
  const stored = readReplayList(store);
  return stored.readable ? stored.list.length : 0;
}

/**
 * The library's total, such as "7,000 saved replays". It counts every entry
 * of the stored list, those that fail the check included: they are kept too.
 * @param {number} count
 */
export function replayTotal(count) {
  return pluralMessage('{count} saved replay', '{count} saved replays', count);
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
 * The two lines of a library row: the names, to be shown joined by
 * NAME_SEPARATOR, again as one plain text for the row's buttons to name, and
 * the saving moment in the user's local form. In the plain text each name
 * is isolated for direction, so none can reorder the others or the words
 * between them.
 * @param {object} record a record from loadReplays
 * @param {(moment: Date) => string} formatDateTime the web view's locale formatting
 * @returns {{ names: string[], namesText: string, dateText: string }}
 */
export function replayRowText(record, formatDateTime) {
  return {
    names: record.playerNames.slice(),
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
  const stored = setReplays(store, text);
  if (stored === null) return failure(FAILURE.STORE_REFUSED);
  knowWrittenList(store, stored, list);
  return { ok: true };
}

/** The text the store took for `list` is the known list from now on. */
function knowWrittenList(store, text, list) {
  knownLists.set(store, { text, list: Object.freeze(list), isCompact: true });
}
