/**
 * The replay library dialog, and the only code that writes it: its list
 * rebuilt from the store, the rows' review, download and delete buttons, the
 * choices a list that cannot be read offers, the import of a replay file,
 * and its message. Every action reads the store
 * afresh; nothing is kept between them. Nothing is stored or erased unless
 * the host says the records can be kept; a refusal, and a file that could
 * not be opened, are said in the library's message.
 */

import {
  cannotEraseText, cannotKeepText, cannotStartNewListText, importRefusalText, NEW_LIST_STARTED_TEXT,
  replayNotSavedText, STORE_FULL_REASON, UNREADABLE_LIBRARY_HELP, UNREADABLE_LIBRARY_TEXT,
} from '../records/record-notices.js';
import { wording } from '../game/message.js';
import { FAILURE } from '../records/outcome.js';
import {
  deleteReplay, EMPTY_LIBRARY_TEXT, NAME_SEPARATOR, newestReplayRows, NO_SHOWN_REPLAYS_TEXT, replayAt, replayRowsFrom,
  replayRowText, replayTotal, saveReplay, startNewReplayList, storedReplayCount, unreadableListDownload, unreadableReplayText,
} from '../records/replays.js';
import {
  IMPORT_MESSAGE, importReplay, refuseOversizedFile, replayDownload, reportReadFailure,
} from '../records/replay-record.js';
import { writeIsolatedNames } from './isolated-names.js';
import { formatDateTime, t } from './translation.js';
import { READ_BACK_KIND, supersedeChecks } from './read-back.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const DECIMAL = 10;
const ROW_CLASSES = 'replay-row p-3 rounded-lg flex justify-between items-center';
const ROW_BACKGROUND = 'var(--cell-color)';
const NAMES_CLASSES = 'replay-row-names font-bold';
const DATE_CLASSES = 'text-sm text-gray-400';
const BUTTON_GROUP_CLASSES = 'replay-row-buttons flex gap-2';
const EMPTY_LIBRARY_CLASSES = 'text-center text-gray-400';
const ROW_BUTTON_CLASSES = 'btn-modern p-2 rounded-lg';
const UNREADABLE_CLASSES = 'unreadable-library text-center space-y-3';
const UNREADABLE_TEXT_ID = 'unreadable-replays-text';
const UNREADABLE_HELP_ID = 'unreadable-replays-help';
const UNREADABLE_HELP_CLASSES = 'text-sm text-gray-400';
const CHOICE_GROUP_CLASSES = 'flex flex-wrap justify-center gap-2';
const CHOICE_BUTTON_CLASSES = 'btn-modern text-white font-bold py-2 px-4 rounded-lg';
/** Rows drawn at a time: more than the tallest window shows, few enough to check and draw at once. */
const ROWS_AT_A_TIME = 25;
const ROW_SELECTOR = '.replay-row';
const POSITION_SELECTOR = '[data-index]';
const SHOW_MORE_KIND = 'show-more-replays-btn';
const SHOW_MORE_TEXT = wording('Show more');
const SHOW_MORE_CLASSES = 'btn-modern text-white font-bold py-2 px-4 rounded-lg w-full';
const DELETE_KIND = 'delete-replay-btn';

const ICON_OPEN = '<svg aria-hidden="true" width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">';
const ICON_CLOSE = '</svg>';

/** The row's buttons in their order; the icons are fixed markup with nothing from a record in them. */
const ROW_BUTTONS = Object.freeze([
  {
    kind: 'download-replay-btn',
    title: wording('Download Replay'),
    icon: '<path d="M21 15v4a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-4"></path><polyline points="7 10 12 15 17 10"></polyline><line x1="12" y1="15" x2="12" y2="3"></line>',
    act: downloadReplayRow,
  },
  {
    kind: 'review-replay-btn',
    title: wording('Review Replay'),
    icon: '<path d="M1 12s4-8 11-8 11 8 11 8-4 8-11 8-11-8-11-8z"></path><circle cx="12" cy="12" r="3"></circle>',
    act: reviewReplayRow,
  },
  {
    kind: DELETE_KIND,
    title: wording('Delete Replay'),
    extraClass: 'btn-danger',
    icon: '<polyline points="3 6 5 6 21 6"></polyline><path d="M19 6v14a2 2 0 0 1-2 2H7a2 2 0 0 1-2-2V6m3 0V4a2 2 0 0 1 2-2h4a2 2 0 0 1 2 2v2"></path>',
    act: deleteReplayRow,
  },
]);

/** What the library offers for a list that cannot be read; each acts on the stored text as it is then. */
const UNREADABLE_CHOICES = Object.freeze([
  { kind: 'export-unreadable-btn', text: wording('Export'), act: exportUnreadableList },
  { kind: 'new-replay-list-btn', text: wording('Start a New List'), act: startNewList },
]);

/**
 * Stores the match just ended, as its ended-match event told it, at the
 * head of the list, once the records can be kept: a replay the disk would
 * not keep is not listed as if saved.
 * @param {PageContext} context
 * @returns {Promise<{ ok: true, record: object } | { ok: false, text: string }>} the record stored, or
 *   why nothing was
 */
export async function saveFinishedMatch({ records, store, keeping }) {
  /* Read before the host answers: a match ending meanwhile is not the one whose dialog was pressed. */
  const { match } = records.ended;
  const answer = await keeping.check();
  if (!answer.canPersist) return { ok: false, text: cannotKeepText(answer.reason) };
  const saved = saveReplay(store, match, () => Date.now());
  return saved.ok ? { ok: true, record: saved.record } : { ok: false, text: replayNotSavedText(saved.reason) };
}

/**
 * "Replays": the list is rebuilt from the store before the dialog opens. A
 * message belongs to what was done while the library was last open, so it
 * opens without one.
 * @param {PageContext} context
 */
export function openReplayLibrary(context) {
  showLibraryMessage(context, '');
  showReplayList(context);
  context.dialogs.open(context.elements.replaysModal);
}

/**
 * The library's message, which replaces the one shown before; it is an
 * alert, so it is also spoken.
 * @param {PageContext} context @param {string} text
 */
export function showLibraryMessage({ elements }, text) {
  elements.replaysMessage.textContent = t(text);
}

/**
 * Rebuilds the list from the store: its newest rows, with "Show more" at the
 * end while older ones remain, and the total above. A stored list this
 * program cannot read is said to be so, with what can be done about it.
 * @param {PageContext} context
 */
export function showReplayList(context) {
  const { elements, store } = context;
  const rows = newestReplayRows(store, ROWS_AT_A_TIME);
  if (!rows.ok) {
    elements.replaysTotal.textContent = '';
    elements.replaysList.replaceChildren(unreadableLibraryNote());
    return;
  }
  /* Nothing drawn means nothing listable is stored: entries that fail the check are never shown, but counted. */
  const hasRows = rows.entries.length > 0;
  const hasEntries = rows.total !== null && rows.total > 0;
  elements.replaysTotal.textContent = hasEntries ? t(replayTotal(rows.total)) : '';
  elements.replaysList.replaceChildren(...(hasRows ? rowsWithMore(rows) : [emptyLibraryNote(hasEntries)]));
  if (rows.total === null) afterNextFrame(() => readWholeList(context));
}

/** The newest rows go on screen before the rest of a long list is read. @param {() => void} run */
function afterNextFrame(run) {
  requestAnimationFrame(() => setTimeout(run, 0));
}

/**
 * The whole list, read once its newest rows are drawn: its total, or, when
 * it cannot be read after all, the note that says so in place of the rows.
 * @param {PageContext} context
 */
function readWholeList(context) {
  const { elements, store } = context;
  const whole = replayRowsFrom(store, 0, 0);
  if (!whole.ok) {
    showReplayList(context);
    context.dialogs.settleFocus();
  } else if (elements.replaysList.querySelector(ROW_SELECTOR)) {
    elements.replaysTotal.textContent = t(replayTotal(whole.total));
  }
}

/** @param {ReturnType<typeof replayRowsFrom>} rows */
function rowsWithMore({ entries, hasMore }) {
  const drawn = entries.map(({ position, record }) => replayRow(position, record));
  return hasMore ? [...drawn, showMoreButton()] : drawn;
}

function showMoreButton() {
  const button = textElement('button', `${SHOW_MORE_CLASSES} ${SHOW_MORE_KIND}`, t(SHOW_MORE_TEXT));
  button.type = 'button';
  return button;
}

/**
 * "Show more": the next rows after the last one drawn, read from the store
 * as it is now; the focus goes to the first of them.
 * @param {PageContext} context
 * @param {HTMLElement} button
 */
function showMoreRows(context, button) {
  const { elements, store } = context;
  const lastRow = button.previousElementSibling;
  const rows = replayRowsFrom(store, rowPosition(lastRow) + 1, ROWS_AT_A_TIME);
  if (!rows.ok || rows.total === 0) {
    showReplayList(context);
    context.dialogs.settleFocus();
    return;
  }
  elements.replaysTotal.textContent = t(replayTotal(rows.total));
  const more = rowsWithMore(rows);
  button.replaceWith(...more);
  firstButtonOf(more[0]?.matches(ROW_SELECTOR) ? more[0] : lastRow)?.focus();
}

/** The stored position a drawn row's buttons act on. @param {Element} row */
function rowPosition(row) {
  return Number.parseInt(row.querySelector(POSITION_SELECTOR).dataset.index, DECIMAL);
}

/** @param {Element} row @param {string} [kind] the first button of that kind; the row's first without one */
function firstButtonOf(row, kind) {
  return row.querySelector(kind ? `.${kind}` : 'button');
}

/** @param {boolean} hasEntries whether the list holds entries, none of them a replay to show */
function emptyLibraryNote(hasEntries) {
  return textElement('p', EMPTY_LIBRARY_CLASSES, t(hasEntries ? NO_SHOWN_REPLAYS_TEXT : EMPTY_LIBRARY_TEXT));
}

/** The message and its two choices; each button is described by the message, so it is heard with it. */
function unreadableLibraryNote() {
  const message = textElement('p', 'font-bold', t(UNREADABLE_LIBRARY_TEXT));
  message.id = UNREADABLE_TEXT_ID;
  const help = textElement('p', UNREADABLE_HELP_CLASSES, t(UNREADABLE_LIBRARY_HELP));
  help.id = UNREADABLE_HELP_ID;
  const choices = document.createElement('div');
  choices.className = CHOICE_GROUP_CLASSES;
  choices.append(...UNREADABLE_CHOICES.map(choiceButton));
  const note = document.createElement('div');
  note.className = UNREADABLE_CLASSES;
  note.append(message, help, choices);
  return note;
}

function choiceButton({ kind, text }) {
  const button = textElement('button', `${CHOICE_BUTTON_CLASSES} ${kind}`, t(text));
  button.type = 'button';
  button.setAttribute('aria-describedby', `${UNREADABLE_TEXT_ID} ${UNREADABLE_HELP_ID}`);
  return button;
}

/** @param {number} position in the stored list @param {object} record */
function replayRow(position, record) {
  const { names: seatNames, namesText, dateText } = replayRowText(record, formatDateTime);
  const names = document.createElement('p');
  names.className = NAMES_CLASSES;
  writeIsolatedNames(names, seatNames, NAME_SEPARATOR);
  const text = document.createElement('div');
  text.append(names, textElement('p', DATE_CLASSES, dateText));
  const buttons = document.createElement('div');
  buttons.className = BUTTON_GROUP_CLASSES;
  /* So each button can say which replay it acts on. */
  const replayName = t('{names}, {date}', { names: namesText, date: dateText });
  buttons.append(...ROW_BUTTONS.map((button) => rowButton(button, position, replayName)));
  const row = document.createElement('div');
  row.className = ROW_CLASSES;
  row.style.backgroundColor = ROW_BACKGROUND;
  row.append(text, buttons);
  return row;
}

/** @param {string} tagName @param {string} className @param {string} text */
function textElement(tagName, className, text) {
  const element = document.createElement(tagName);
  element.className = className;
  element.textContent = text;
  return element;
}

/** Each icon is parsed once; rows get copies of it. @type {Map<string, Element>} */
const parsedIcons = new Map();

function iconOf({ kind, icon }) {
  if (!parsedIcons.has(kind)) {
    const template = document.createElement('template');
    template.innerHTML = ICON_OPEN + icon + ICON_CLOSE;
    parsedIcons.set(kind, template.content.firstElementChild);
  }
  return parsedIcons.get(kind).cloneNode(true);
}

function rowButton(rowButtonKind, position, replayName) {
  const { kind, title, extraClass } = rowButtonKind;
  const button = document.createElement('button');
  button.type = 'button';
  button.className = [ROW_BUTTON_CLASSES, kind, extraClass].filter(Boolean).join(' ');
  button.title = t(title);
  button.setAttribute('aria-label', t('{action}: {replay}', { action: t(title), replay: replayName }));
  button.dataset.index = String(position);
  button.append(iconOf(rowButtonKind));
  return button;
}

/**
 * The list's one handler: the row button holding the clicked element acts on
 * the record at its position, read from the store at this moment.
 * @param {PageContext} context
 * @param {MouseEvent} event
 */
export function handleReplayListClick(context, event) {
  if (!(event.target instanceof Element)) return;
  const clicked = (kind) => {
    const button = event.target.closest(`.${kind}`);
    return button && context.elements.replaysList.contains(button) ? button : null;
  };
  for (const { kind, act } of UNREADABLE_CHOICES) {
    if (clicked(kind)) {
      act(context);
      return;
    }
  }
  const showMore = clicked(SHOW_MORE_KIND);
  if (showMore) {
    showMoreRows(context, showMore);
    return;
  }
  for (const { kind, act } of ROW_BUTTONS) {
    const button = clicked(kind);
    if (button) {
      act(context, Number.parseInt(button.dataset.index, DECIMAL));
      return;
    }
  }
}

/** @param {PageContext} context @param {number} position */
function reviewReplayRow(context, position) {
  const record = replayAt(context.store, position);
  if (!record) return;
  context.dialogs.close(context.elements.replaysModal, { isOpenerSkipped: true });
  context.manager.enterReview(record);
}

/**
 * At once and without asking the person, but only once the host says the
 * erasure will last; when nothing was removed the list is rebuilt.
 * @param {PageContext} context @param {number} position
 */
async function deleteReplayRow(context, position) {
  const { elements, store, keeping, records } = context;
  const answer = await keeping.check();
  if (!answer.canPersist) {
    elements.replaysMessage.textContent = t(cannotEraseText(answer.reason));
    return;
  }
  const deleted = deleteReplay(store, position);
  supersedeChecks(records, [READ_BACK_KIND.REPLAYS]);
  elements.replaysMessage.textContent = deleted.ok || deleted.reason !== FAILURE.STORE_REFUSED
    ? '' : t(cannotEraseText(STORE_FULL_REASON));
  if (deleted.ok && deleted.removed) {
    removeShownRow(context, position);
  } else {
    showReplayList(context);
  }
}

/**
 * The deleted record's row goes and the rows after it move up one position,
 * as their records did in the store; the focus goes to the delete button of
 * the row now in its place, or of the one before. With no row left, the list
 * is drawn again from the store.
 * @param {PageContext} context
 * @param {number} position
 */
function removeShownRow(context, position) {
  const { elements, store } = context;
  const row = elements.replaysList.querySelector(`.${DELETE_KIND}[data-index="${position}"]`)?.closest(ROW_SELECTOR);
  const neighbour = row && (nextRow(row) ?? previousRow(row));
  if (!neighbour) {
    showReplayList(context);
    const first = elements.replaysList.querySelector(ROW_SELECTOR);
    if (first) firstButtonOf(first, DELETE_KIND).focus();
    else context.dialogs.settleFocus();
    return;
  }
  for (let later = nextRow(row); later; later = nextRow(later)) moveUpOne(later);
  row.remove();
  elements.replaysTotal.textContent = t(replayTotal(storedReplayCount(store)));
  firstButtonOf(neighbour, DELETE_KIND).focus();
}

/** @param {Element} row */
function nextRow(row) {
  const next = row.nextElementSibling;
  return next?.matches(ROW_SELECTOR) ? next : null;
}

/** @param {Element} row */
function previousRow(row) {
  const previous = row.previousElementSibling;
  return previous?.matches(ROW_SELECTOR) ? previous : null;
}

/** @param {Element} row */
function moveUpOne(row) {
  for (const button of row.querySelectorAll(POSITION_SELECTOR)) {
    button.dataset.index = String(Number.parseInt(button.dataset.index, DECIMAL) - 1);
  }
}

function downloadReplayRow({ store }, position) {
  const record = replayAt(store, position);
  if (record) downloadFile(replayDownload(record));
}

/** "Export": the unreadable text exactly as stored, into the download folder. @param {PageContext} context */
function exportUnreadableList({ store }) {
  const text = unreadableReplayText(store);
  if (text !== null) downloadFile(unreadableListDownload(text, () => Date.now()));
}

/**
 * "Start a New List": the unreadable text is kept aside first; when the host
 * says records cannot be kept now, or the store has no room for the copy,
 * nothing changes and the library says so.
 * @param {PageContext} context
 */
async function startNewList(context) {
  const { elements, store, dialogs, keeping, records } = context;
  const answer = await keeping.check();
  if (!answer.canPersist) {
    elements.replaysMessage.textContent = t(cannotStartNewListText(answer.reason));
    return;
  }
  const started = startNewReplayList(store, () => Date.now());
  if (!started.ok) {
    elements.replaysMessage.textContent = t(cannotStartNewListText(STORE_FULL_REASON));
    return;
  }
  supersedeChecks(records, [READ_BACK_KIND.REPLAYS]);
  elements.replaysMessage.textContent = '';
  showReplayList(context);
  context.announce(t(NEW_LIST_STARTED_TEXT));
  /* The button under the focus is gone with the note. */
  dialogs.settleFocus();
}

/**
 * The web view saves a clicked data link under its download name; the host
 * reserves a free name, so no file is replaced.
 * @param {{ fileName: string, href: string }} download
 */
function downloadFile({ fileName, href }) {
  const link = document.createElement('a');
  link.href = href;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
}

/** "Open": the platform's file chooser, filtered to ".json" by the input. @param {PageContext} context */
export function chooseReplayFile({ elements }) {
  elements.replayFileInput.click();
}

/**
 * A file was chosen: read it as UTF-8 text, check it and review it. The
 * input is cleared after every attempt, so the same file can be chosen again.
 * A refusal goes to the console and, in plain words, to the library.
 * @param {PageContext} context
 */
export function importChosenFile(context) {
  const input = context.elements.replayFileInput;
  const file = input.files?.[0];
  if (!file) return;
  const log = importLog(context, file.name);
  context.elements.replaysMessage.textContent = '';
  if (refuseOversizedFile(file.size, log)) {
    input.value = '';
    return;
  }
  file.text()
    .then((text) => reviewImportedText(context, text, log), () => reportReadFailure(log))
    /* The check and the review share the rules, so this is a safety net: a record review still refuses is a bad file. */
    .catch((error) => log.error(IMPORT_MESSAGE.INVALID_FORMAT, error))
    .finally(() => {
      input.value = '';
    });
}

/**
 * The console, which also has the library say why a file was refused; the
 * message is an alert, so it is spoken.
 * @param {PageContext} context @param {string} fileName
 */
function importLog({ log, elements }, fileName) {
  return {
    error(message, ...details) {
      log.error(message, ...details);
      elements.replaysMessage.textContent = t(importRefusalText(message, fileName));
    },
  };
}

/**
 * An imported record is reviewed but never stored.
 * @param {PageContext} context @param {string} text @param {{ error: (...parts: unknown[]) => void }} log
 */
function reviewImportedText(context, text, log) {
  const record = importReplay(text, log);
  if (!record) return;
  context.dialogs.close(context.elements.replaysModal, { isOpenerSkipped: true });
  context.manager.enterReview(record);
}
