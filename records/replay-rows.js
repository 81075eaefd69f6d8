/**
 * The replay library's rows, read from the stored list: a stretch of checked
 * records with their positions, the newest at once however long the list,
 * the total, and the text of each row. Entries that fail the replay check
 * are left out of the rows but stay in the store, at their positions, and in
 * the total.
 */

import { pluralMessage, wording } from '../game/message.js';
import { isClassicComputerSeat, shownSeatName } from '../game/seat-names.js';
import { FAILURE, failure, success } from './outcome.js';
import { leadingEntriesText } from './replay-list-prefix.js';
import { checkedStoredRecord, isKnownText, readReplayList } from './replays.js';
import { getReplays } from './storage.js';

export const EMPTY_LIBRARY_TEXT = wording('No saved replays yet.');
/** Below the total, when every entry of the list fails the replay check: they are counted and kept, but not listed. */
export const NO_SHOWN_REPLAYS_TEXT = wording('None of them is a replay this game can show. They are kept as they are.');
export const NAME_SEPARATOR = ' vs ';
/** FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE: in plain text what a <bdi> is in markup. */
const ISOLATE_START = '\u2068';
const ISOLATE_END = '\u2069';

/**
 * A stretch of the library's rows: total counts every stored entry, and
 * hasMore says entries past the last one read remain.
 * @typedef {{ total: number, entries: { position: number, record: object }[], hasMore: boolean }} Rows
 */

/**
 * Up to `count` rows of the library from a position of the stored list on,
 * newest first, each with its position in the list. Only the entries read
 * for these rows are checked; entries that fail the check are left out of
 * the rows but stay in the store, at their positions, and in the total.
 * @param {import('./storage.js').RecordStore} store
 * @param {number} from the first position to read
 * @param {number} count
 * @returns {{ ok: true, value: Rows } | { ok: false, reason: string }}
 */
export function replayRowsFrom(store, from, count) {
  const stored = readReplayList(store);
  if (!stored.ok) return failure(FAILURE.UNREADABLE_LIST);
  const list = stored.value;
  const entries = [];
  let position = Math.max(from, 0);
  for (; position < list.length && entries.length < count; position += 1) {
    const record = checkedStoredRecord(list[position]);
    if (record) entries.push({ position, record });
  }
  return success({ total: list.length, entries, hasMore: position < list.length });
}

/**
 * The library's first rows, as replayRowsFrom(store, 0, count) gives them,
 * but at once however long the list: when it is not known yet, only its
 * first entries are read, and `total` is null until the whole list is read
 * (replayRowsFrom, or any other operation, reads it). A list whose first
 * entries do not all pass the check is read whole.
 * @param {import('./storage.js').RecordStore} store
 * @param {number} count
 * @returns {ReturnType<typeof replayRowsFrom> | { ok: true, value: Rows & { total: null, hasMore: true } }}
 */
export function newestReplayRows(store, count) {
  const text = getReplays(store);
  const leading = text && !isKnownText(store, text) ? leadingEntries(text, count) : null;
  const entries = (leading ?? []).map((entry, position) => ({ position, record: checkedStoredRecord(entry) }));
  if (entries.length < count || entries.some(({ record }) => !record)) return replayRowsFrom(store, 0, count);
  return success({ total: null, entries, hasMore: true });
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
 * @returns {{ ok: true, value: Rows['entries'] } | { ok: false, reason: string }}
 */
export function loadReplays(store) {
  const rows = replayRowsFrom(store, 0, Infinity);
  return rows.ok ? success(rows.value.entries) : rows;
}

/**
 * How many entries the stored list holds, replays or not; 0 when it cannot be read.
 * @param {import('./storage.js').RecordStore} store
 */
export function storedReplayCount(store) {
  const stored = readReplayList(store);
  return stored.ok ? stored.value.length : 0;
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
 * The two lines of a library row: the names, to be shown joined by
 * NAME_SEPARATOR, again as one plain text for the row's buttons to name, and
 * the saving moment in the user's local form. A computer's name the game
 * gave it is shown as every screen shows that computer, in the page's
 * language; the file keeps the name it has. In the plain text each name
 * is isolated for direction, so none can reorder the others or the words
 * between them.
 * @param {object} record a record from loadReplays
 * @param {(moment: Date) => string} formatDateTime the web view's locale formatting
 * @param {(shown: string | { id: string, params: object }) => string} translate the page's wording of a message;
 *   a plain name comes back as it is
 * @returns {{ names: string[], namesText: string, dateText: string }}
 */
export function replayRowText(record, formatDateTime, translate) {
  const names = record.playerNames.map((name, seat) => {
    const level = isClassicComputerSeat(record.gameMode, seat) ? record.aiDifficulty : record.seatLevels?.[seat];
    const shown = shownSeatName(name, { gameMode: record.gameMode, seat, level: level ?? null });
    return typeof shown === 'string' ? shown : translate(shown);
  });
  return {
    names,
    namesText: names.map((name) => ISOLATE_START + name + ISOLATE_END).join(NAME_SEPARATOR),
    dateText: formatDateTime(new Date(record.timestamp)),
  };
}
