/**
 * The replay library's list, rebuilt from the store: its newest rows at
 * once, "Show more" at the end while older ones remain, and the total above;
 * or, for a stored list this program cannot read, the note that says so.
 * Its one click handler has the row buttons act on the record at their
 * position, read from the store at that moment.
 */

import { wording } from '../game/message.js';
import { FAILURE } from '../records/outcome.js';
import { cannotEraseText, STORE_FULL_REASON } from '../records/record-notices.js';
import { replayDownload } from '../records/replay-record.js';
import {
  EMPTY_LIBRARY_TEXT, newestReplayRows, NO_SHOWN_REPLAYS_TEXT, replayRowsFrom, replayTotal, storedReplayCount,
} from '../records/replay-rows.js';
import { deleteReplay, replayAt } from '../records/replays.js';
import { downloadFile } from './file-download.js';
import { RECORD_KIND } from './records-service.js';
import {
  firstButtonOf, moveUpOne, nextRow, positionOf, previousRow, replayRow, ROW_ACTION, ROW_SELECTOR, textElement,
} from './replay-row.js';
import { t } from './translation.js';
import { UNREADABLE_CHOICES, unreadableLibraryNote } from './unreadable-replays.js';

const EMPTY_LIBRARY_CLASSES = 'text-center text-gray-400';
/** Rows drawn at a time: more than the tallest window shows, few enough to check and draw at once. */
const ROWS_AT_A_TIME = 25;
const SHOW_MORE_KIND = 'show-more-replays-btn';
const SHOW_MORE_TEXT = wording('Show more');
const SHOW_MORE_CLASSES = 'btn-modern text-white font-bold py-2 px-4 rounded-lg w-full';

/**
 * What the list works on.
 * @typedef {object} ReplayList
 * @property {{ replaysList: HTMLElement, replaysTotal: HTMLElement }} elements
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {ReturnType<typeof import('./dialogs.js').createDialogStack>} dialogs
 * @property {(text: string) => void} announce
 * @property {(text: string) => void} showMessage the library's message, in place of the one before
 * @property {(record: object) => void} review closes the library and reviews the record
 */

/** The act of each row button, by its kind. */
const ROW_ACTS = Object.freeze({
  [ROW_ACTION.DOWNLOAD]: downloadReplayRow,
  [ROW_ACTION.REVIEW]: reviewReplayRow,
  [ROW_ACTION.DELETE]: deleteReplayRow,
});

/**
 * Rebuilds the list from the store. A list too long to read at once shows
 * its newest rows first and its total once the rest is read.
 * @param {ReplayList} list
 */
export function showReplayList(list) {
  const { elements, records } = list;
  const newest = newestReplayRows(records.store, ROWS_AT_A_TIME);
  if (!newest.ok) {
    elements.replaysTotal.textContent = '';
    elements.replaysList.replaceChildren(unreadableLibraryNote());
    return;
  }
  const rows = newest.value;
  /* Nothing drawn means nothing listable is stored: entries that fail the check are never shown, but counted. */
  const hasRows = rows.entries.length > 0;
  const hasEntries = rows.total !== null && rows.total > 0;
  elements.replaysTotal.textContent = hasEntries ? t(replayTotal(rows.total)) : '';
  elements.replaysList.replaceChildren(...(hasRows ? rowsWithMore(rows) : [emptyLibraryNote(hasEntries)]));
  if (rows.total === null) afterNextFrame(() => readWholeList(list));
}

/** The newest rows go on screen before the rest of a long list is read. @param {() => void} run */
function afterNextFrame(run) {
  requestAnimationFrame(() => setTimeout(run, 0));
}

/**
 * The whole list, read once its newest rows are drawn: its total, or, when
 * it cannot be read after all, the note that says so in place of the rows.
 * @param {ReplayList} list
 */
function readWholeList(list) {
  const { elements, records } = list;
  const whole = replayRowsFrom(records.store, 0, 0);
  if (!whole.ok) {
    showReplayList(list);
    list.dialogs.settleFocus();
  } else if (elements.replaysList.querySelector(ROW_SELECTOR)) {
    elements.replaysTotal.textContent = t(replayTotal(whole.value.total));
  }
}

/** @param {import('../records/replay-rows.js').Rows} rows */
function rowsWithMore({ entries, hasMore }) {
  const drawn = entries.map(({ position, record }) => replayRow(position, record));
  return hasMore ? [...drawn, showMoreButton()] : drawn;
}

function showMoreButton() {
  const button = textElement('button', `${SHOW_MORE_CLASSES} ${SHOW_MORE_KIND}`, t(SHOW_MORE_TEXT));
  button.type = 'button';
  return button;
}

/** @param {boolean} hasEntries whether the list holds entries, none of them a replay to show */
function emptyLibraryNote(hasEntries) {
  return textElement('p', EMPTY_LIBRARY_CLASSES, t(hasEntries ? NO_SHOWN_REPLAYS_TEXT : EMPTY_LIBRARY_TEXT));
}

/**
 * "Show more": the next rows after the last one drawn, read from the store
 * as it is now; the focus goes to the first of them.
 * @param {ReplayList} list @param {HTMLElement} button
 */
function showMoreRows(list, button) {
  const { elements, records } = list;
  const lastRow = button.previousElementSibling;
  const read = replayRowsFrom(records.store, positionOf(lastRow) + 1, ROWS_AT_A_TIME);
  if (!read.ok || read.value.total === 0) {
    showReplayList(list);
    list.dialogs.settleFocus();
    return;
  }
  elements.replaysTotal.textContent = t(replayTotal(read.value.total));
  const more = rowsWithMore(read.value);
  button.replaceWith(...more);
  firstButtonOf(more[0]?.matches(ROW_SELECTOR) ? more[0] : lastRow)?.focus();
}

/**
 * The list's one handler: the button holding the clicked element acts.
 * @param {ReplayList} list @param {MouseEvent} event
 */
export function handleReplayListClick(list, event) {
  if (!(event.target instanceof Element)) return;
  const clicked = (kind) => {
    const button = event.target.closest(`.${kind}`);
    return button && list.elements.replaysList.contains(button) ? button : null;
  };
  for (const { kind, act } of UNREADABLE_CHOICES) {
    if (clicked(kind)) {
      act({ ...list, showList: () => showReplayList(list) });
      return;
    }
  }
  const showMore = clicked(SHOW_MORE_KIND);
  if (showMore) {
    showMoreRows(list, showMore);
    return;
  }
  for (const [kind, act] of Object.entries(ROW_ACTS)) {
    const button = clicked(kind);
    if (button) {
      act(list, positionOf(button));
      return;
    }
  }
}

/** @param {ReplayList} list @param {number} position */
function reviewReplayRow({ records, review }, position) {
  const record = replayAt(records.store, position);
  if (record) review(record);
}

/** @param {ReplayList} list @param {number} position */
function downloadReplayRow({ records }, position) {
  const record = replayAt(records.store, position);
  if (record) downloadFile(replayDownload(record));
}

/**
 * At once and without asking the person, but only once the host says the
 * erasure will last; when nothing was removed the list is rebuilt.
 * @param {ReplayList} list @param {number} position
 */
async function deleteReplayRow(list, position) {
  const { records, showMessage } = list;
  const deleted = await records.keep(RECORD_KIND.REPLAYS, () => deleteReplay(records.store, position));
  if (deleted.isRefused) {
    showMessage(cannotEraseText(deleted.reason));
    return;
  }
  showMessage(deleted.ok || deleted.reason !== FAILURE.STORE_REFUSED ? '' : cannotEraseText(STORE_FULL_REASON));
  if (deleted.ok && deleted.value) {
    removeShownRow(list, position);
  } else {
    showReplayList(list);
  }
}

/**
 * The deleted record's row goes and the rows after it move up one position,
 * as their records did in the store; the focus goes to the delete button of
 * the row now in its place, or of the one before. With no row left, the list
 * is drawn again from the store.
 * @param {ReplayList} list @param {number} position
 */
function removeShownRow(list, position) {
  const { elements, records } = list;
  const row = elements.replaysList.querySelector(`.${ROW_ACTION.DELETE}[data-index="${position}"]`)?.closest(ROW_SELECTOR);
  const neighbour = row && (nextRow(row) ?? previousRow(row));
  if (!neighbour) {
    showReplayList(list);
    const first = elements.replaysList.querySelector(ROW_SELECTOR);
    if (first) firstButtonOf(first, ROW_ACTION.DELETE).focus();
    else list.dialogs.settleFocus();
    return;
  }
  for (let later = nextRow(row); later; later = nextRow(later)) moveUpOne(later);
  row.remove();
  elements.replaysTotal.textContent = t(replayTotal(storedReplayCount(records.store)));
  firstButtonOf(neighbour, ROW_ACTION.DELETE).focus();
}
