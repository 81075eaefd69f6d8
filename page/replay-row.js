/**
 * One row of the replay library: the seats' names, the saving moment, and
 * the row's download, review and delete buttons, each naming the replay it
 * acts on and carrying its position in the stored list.
 */

import { wording } from '../game/message.js';
import { NAME_SEPARATOR, replayRowText } from '../records/replay-rows.js';
import { writeIsolatedNames } from './isolated-names.js';
import { formatDateTime, t } from './translation.js';

const ROW_CLASSES = 'replay-row p-3 rounded-lg flex justify-between items-center';
const ROW_BACKGROUND = 'var(--cell-color)';
const NAMES_CLASSES = 'replay-row-names font-bold';
const DATE_CLASSES = 'text-sm text-gray-400';
const BUTTON_GROUP_CLASSES = 'replay-row-buttons flex gap-2';
const ROW_BUTTON_CLASSES = 'btn-modern p-2 rounded-lg';
export const ROW_SELECTOR = '.replay-row';
export const POSITION_SELECTOR = '[data-index]';
const DECIMAL = 10;

const ICON_OPEN = '<svg aria-hidden="true" width="20" height="20" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">';
const ICON_CLOSE = '</svg>';

/** What each of a row's buttons does, by its kind. */
export const ROW_ACTION = Object.freeze({
  DOWNLOAD: 'download-replay-btn', REVIEW: 'review-replay-btn', DELETE: 'delete-replay-btn',
});

/** The row's buttons in their order; the icons are fixed markup with nothing from a record in them. */
const ROW_BUTTONS = Object.freeze([
  {
    kind: ROW_ACTION.DOWNLOAD,
    title: wording('Download Replay'),
    icon: '<path d="M21 15v4a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-4"></path><polyline points="7 10 12 15 17 10"></polyline><line x1="12" y1="15" x2="12" y2="3"></line>',
  },
  {
    kind: ROW_ACTION.REVIEW,
    title: wording('Review Replay'),
    icon: '<path d="M1 12s4-8 11-8 11 8 11 8-4 8-11 8-11-8-11-8z"></path><circle cx="12" cy="12" r="3"></circle>',
  },
  {
    kind: ROW_ACTION.DELETE,
    title: wording('Delete Replay'),
    extraClass: 'btn-danger',
    icon: '<polyline points="3 6 5 6 21 6"></polyline><path d="M19 6v14a2 2 0 0 1-2 2H7a2 2 0 0 1-2-2V6m3 0V4a2 2 0 0 1 2-2h4a2 2 0 0 1 2 2v2"></path>',
  },
]);

/** @param {number} position in the stored list @param {object} record */
export function replayRow(position, record) {
  const { names: seatNames, namesText, dateText } = replayRowText(record, formatDateTime, t);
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
export function textElement(tagName, className, text) {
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

/** The stored position a drawn row's buttons act on. @param {Element} element a row, or one of its buttons */
export function positionOf(element) {
  const holder = element.matches(POSITION_SELECTOR) ? element : element.querySelector(POSITION_SELECTOR);
  return Number.parseInt(holder.dataset.index, DECIMAL);
}

/** The row now stands one position earlier in the list. @param {Element} row */
export function moveUpOne(row) {
  for (const button of row.querySelectorAll(POSITION_SELECTOR)) button.dataset.index = String(positionOf(button) - 1);
}

/** @param {Element} row @param {string} [kind] the first button of that kind; the row's first without one */
export function firstButtonOf(row, kind) {
  return row.querySelector(kind ? `.${kind}` : 'button');
}

/** @param {Element} row */
export function nextRow(row) {
  const next = row.nextElementSibling;
  return next?.matches(ROW_SELECTOR) ? next : null;
}

/** @param {Element} row */
export function previousRow(row) {
  const previous = row.previousElementSibling;
  return previous?.matches(ROW_SELECTOR) ? previous : null;
}
