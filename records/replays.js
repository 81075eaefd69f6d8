/**
 * The stored list of ReplayRecords, newest first: reading it, saving a
 * match at its head, finding a record at a position, deleting one. Each
 * operation reads the store, but a text read or written before is not
 * parsed again. A stored list this program cannot read (not JSON, or JSON
 * but not a list) is never overwritten, so no replay is lost
 * (unreadable-replays.js). A list that reads but holds entries that are not
 * replays stays readable: those entries are skipped and kept, as ever.
 */

import { FAILURE, failure, success } from './outcome.js';
import { isCompleteRecord, readReplayRecord } from './replay-check.js';
import { buildReplayRecord } from './replay-record.js';
import { getReplays, readReplays, setReplays, setReplaysWithHead } from './storage.js';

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
 * @returns {{ ok: true, value: readonly unknown[] } | { ok: false, reason: string, text: string | null }}
 */
export function readReplayList(store) {
  const stored = readReplays(store);
  if (!stored.ok) return unreadableList(null);
  const text = stored.value;
  if (!text) return success([]);
  const known = knownLists.get(store);
  const list = known?.text === text ? known.list : parsedList(store, text);
  return list ? success(list) : unreadableList(text);
}

/** @param {string | null} text */
function unreadableList(text) {
  return { ...failure(FAILURE.UNREADABLE_LIST), text };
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
export function isKnownText(store, text) {
  return knownLists.get(store)?.text === text;
}

/**
 * Puts the record of the match just ended at the head of the stored list.
 * When the stored text is the compact list last written here, the record's
 * text goes in front of it as it is; otherwise the list is read, and is
 * written whole only when it reads.
 * @param {import('./storage.js').RecordStore} store
 * @param {Parameters<typeof buildReplayRecord>[0]} match
 * @param {() => number} now
 * @returns {{ ok: true, value: import('./replay-record.js').ReplayRecord } | { ok: false, reason: string }} value: the record stored
 */
export function saveReplay(store, match, now) {
  const known = knownCompactList(store);
  if (known) {
    const record = buildReplayRecord(match, now);
    const text = setReplaysWithHead(store, JSON.stringify(record), known.text);
    if (text === null) return failure(FAILURE.STORE_REFUSED);
    knowWrittenList(store, text, [record, ...known.list]);
    return success(record);
  }
  const stored = readReplayList(store);
  if (!stored.ok) return failure(FAILURE.UNREADABLE_LIST);
  const record = buildReplayRecord(match, now);
  const written = writeReplayList(store, [record, ...stored.value]);
  return written.ok ? success(record) : written;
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
  if (!stored.ok) return false;
  const text = JSON.stringify(record);
  return stored.value.some((entry) => entry?.timestamp === record.timestamp && JSON.stringify(entry) === text);
}

/**
 * The checked record at a position of the stored list, or null when there is
 * none there (review and download then do nothing).
 * @param {import('./storage.js').RecordStore} store
 * @param {number} position
 */
export function replayAt(store, position) {
  const stored = readReplayList(store);
  if (!stored.ok || !isPositionIn(stored.value, position)) return null;
  return checkedStoredRecord(stored.value[position]);
}

/**
 * Removes the record at a position; a position with no record removes
 * nothing and writes nothing.
 * @param {import('./storage.js').RecordStore} store
 * @param {number} position
 * @returns {{ ok: true, value: boolean } | { ok: false, reason: string }} value: whether a record was removed
 */
export function deleteReplay(store, position) {
  const stored = readReplayList(store);
  if (!stored.ok) return failure(FAILURE.UNREADABLE_LIST);
  if (!isPositionIn(stored.value, position)) return success(false);
  const remaining = stored.value.filter((_, at) => at !== position);
  const written = writeReplayList(store, remaining);
  return written.ok ? success(true) : written;
}

/** A stored entry as the library lists it, or null when it fails the replay check. @param {unknown} entry */
export function checkedStoredRecord(entry) {
  const checked = readReplayRecord(entry);
  return checked.ok && isCompleteRecord(checked.value) ? checked.value : null;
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
  return success(undefined);
}

/** The text the store took for `list` is the known list from now on. */
function knowWrittenList(store, text, list) {
  knownLists.set(store, { text, list: Object.freeze(list), isCompact: true });
}
