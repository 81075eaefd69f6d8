/**
 * The replay library dialog: its list rebuilt from the store, the rows'
 * review, download and delete buttons, and the import of a replay file.
 * Every action reads the store afresh; nothing is kept between them.
 */

import {
  deleteReplay, EMPTY_LIBRARY_TEXT, loadReplays, replayAt, replayRowText, saveReplay,
} from '../records/replays.js';
import {
  IMPORT_MESSAGE, importReplay, refuseOversizedFile, replayDownload, reportReadFailure,
} from '../records/replay-record.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const DECIMAL = 10;
const ROW_CLASSES = 'replay-row p-3 rounded-lg flex justify-between items-center';
const ROW_BACKGROUND = 'var(--cell-color)';
const NAMES_CLASSES = 'replay-row-names font-bold';
const DATE_CLASSES = 'text-sm text-gray-400';
const BUTTON_GROUP_CLASSES = 'replay-row-buttons flex gap-2';
const EMPTY_LIBRARY_CLASSES = 'text-center text-gray-400';
const ROW_BUTTON_CLASSES = 'btn-modern p-2 rounded-lg';

const ICON_OPEN = '<svg aria-hidden="true" width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">';
const ICON_CLOSE = '</svg>';

/** The row's buttons in their order; the icons are fixed markup with nothing from a record in them. */
const ROW_BUTTONS = Object.freeze([
  {
    kind: 'download-replay-btn',
    title: 'Download Replay',
    icon: '<path d="M21 15v4a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-4"></path><polyline points="7 10 12 15 17 10"></polyline><line x1="12" y1="15" x2="12" y2="3"></line>',
    act: downloadReplayRow,
  },
  {
    kind: 'review-replay-btn',
    title: 'Review Replay',
    icon: '<path d="M1 12s4-8 11-8 11 8 11 8-4 8-11 8-11-8-11-8z"></path><circle cx="12" cy="12" r="3"></circle>',
    act: reviewReplayRow,
  },
  {
    kind: 'delete-replay-btn',
    title: 'Delete Replay',
    extraClass: 'btn-danger',
    icon: '<polyline points="3 6 5 6 21 6"></polyline><path d="M19 6v14a2 2 0 0 1-2 2H7a2 2 0 0 1-2-2V6m3 0V4a2 2 0 0 1 2-2h4a2 2 0 0 1 2 2v2"></path>',
    act: deleteReplayRow,
  },
]);

/**
 * Stores the match just ended at the head of the list.
 * @param {PageContext} context
 * @returns {{ ok: boolean }} not ok when the store is full or holds a list it must not overwrite
 */
export function saveFinishedMatch({ manager, store }) {
  return { ok: saveReplay(store, manager.snapshot(), () => Date.now()).ok };
}

/**
 * Rebuilds the list from the store, newest first. A stored list this program
 * cannot read shows as an empty library.
 * @param {PageContext} context
 */
export function showReplayList({ elements, store }) {
  const { entries } = loadReplays(store);
  const rows = entries.map(({ position, record }) => replayRow(position, record));
  elements.replaysList.replaceChildren(...(rows.length > 0 ? rows : [emptyLibraryNote()]));
}

function emptyLibraryNote() {
  return textElement('p', EMPTY_LIBRARY_CLASSES, EMPTY_LIBRARY_TEXT);
}

/** @param {number} position in the stored list @param {object} record */
function replayRow(position, record) {
  const { namesHTML, dateText } = replayRowText(record, formatDateTime);
  const names = document.createElement('p');
  names.className = NAMES_CLASSES;
  /* The names were escaped by replayRowText just now, for this very insertion. */
  names.innerHTML = namesHTML;
  const text = document.createElement('div');
  text.append(names, textElement('p', DATE_CLASSES, dateText));
  const buttons = document.createElement('div');
  buttons.className = BUTTON_GROUP_CLASSES;
  /* Read back as plain text, so each button can say which replay it acts on. */
  const replayName = `${names.textContent}, ${dateText}`;
  buttons.append(...ROW_BUTTONS.map((button) => rowButton(button, position, replayName)));
  const row = document.createElement('div');
  row.className = ROW_CLASSES;
  row.style.backgroundColor = ROW_BACKGROUND;
  row.append(text, buttons);
  return row;
}

/** Date and time together, in the user's locale and zone as the web view formats them. @param {Date} moment */
function formatDateTime(moment) {
  return moment.toLocaleString();
}

/** @param {string} tagName @param {string} className @param {string} text */
function textElement(tagName, className, text) {
  const element = document.createElement(tagName);
  element.className = className;
  element.textContent = text;
  return element;
}

function rowButton({ kind, title, icon, extraClass }, position, replayName) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = [ROW_BUTTON_CLASSES, kind, extraClass].filter(Boolean).join(' ');
  button.title = title;
  button.setAttribute('aria-label', `${title}: ${replayName}`);
  button.dataset.index = String(position);
  button.innerHTML = ICON_OPEN + icon + ICON_CLOSE;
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
  for (const { kind, act } of ROW_BUTTONS) {
    const button = event.target.closest(`.${kind}`);
    if (button && context.elements.replaysList.contains(button)) {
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

/** At once and without asking; the list is rebuilt whether or not anything was removed. */
function deleteReplayRow(context, position) {
  deleteReplay(context.store, position);
  showReplayList(context);
}

/** The web view saves a clicked data link under its download name and resolves a name clash itself. */
function downloadReplayRow({ store }, position) {
  const record = replayAt(store, position);
  if (!record) return;
  const { fileName, href } = replayDownload(record);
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
 * @param {PageContext} context
 */
export function importChosenFile(context) {
  const input = context.elements.replayFileInput;
  const file = input.files?.[0];
  if (!file) return;
  if (refuseOversizedFile(file.size, context.log)) {
    input.value = '';
    return;
  }
  file.text()
    .then((text) => reviewImportedText(context, text), () => reportReadFailure(context.log))
    /* The check and the review share the rules, so this is a safety net: a record review still refuses is a bad file. */
    .catch((error) => context.log.error(IMPORT_MESSAGE.INVALID_FORMAT, error))
    .finally(() => {
      input.value = '';
    });
}

/** An imported record is reviewed but never stored. @param {PageContext} context @param {string} text */
function reviewImportedText(context, text) {
  const record = importReplay(text, context.log);
  if (!record) return;
  context.dialogs.close(context.elements.replaysModal, { isOpenerSkipped: true });
  context.manager.enterReview(record);
}
