/**
 * The board's drawing operations, each on plain values: its cells and the
 * shapes in them, the roving focus, the hint's mark and the winning line.
 * They decide no rule and keep no state; the game view chooses which to call
 * for a snapshot (the score row and turn line: scoreboard-drawing.js).
 */

import { cellLabel } from './announcements.js';
import { winningLineGeometry } from './line-geometry.js';
import { hasSeatLook, seatColor, seatShape } from './seat-looks.js';

const BOARD_ID = 'game-board';
const WINNING_LINE_ID = 'winning-line';
const CELL_CLASS = 'cell';
const ROW_CLASS = 'board-row';
const REVIEW_CLASS = 'review-mode';
const HINT_CLASS = 'hint-cell';
const HINT_MARK_CLASS = 'hint-mark';
const HINT_COLOR_PROPERTY = '--hint-color';
/** Focus roves: the one cell Tab reaches holds this tab index, every other cell is reached by the arrows. */
const ROVING_TAB_INDEX = 0;
const OFF_TAB_INDEX = -1;

/** @param {string} id */
function byId(id) {
  return document.getElementById(id);
}

function freshWinningLine() {
  const line = document.createElement('div');
  line.id = WINNING_LINE_ID;
  line.setAttribute('aria-hidden', 'true');
  return line;
}

/** @param {number} index @param {number} gridSize @param {(event: MouseEvent) => void} onCellClick */
function newCell(index, gridSize, onCellClick) {
  const cell = document.createElement('div');
  cell.className = CELL_CLASS;
  cell.dataset.index = String(index);
  cell.setAttribute('role', 'gridcell');
  cell.setAttribute('aria-label', cellLabel(index, gridSize, null));
  cell.tabIndex = index === 0 ? ROVING_TAB_INDEX : OFF_TAB_INDEX;
  cell.addEventListener('click', onCellClick);
  return cell;
}

/** Rows exist for assistive technology only; they take no box, so the cells stay the board's grid items. */
function newRow(cells) {
  const row = document.createElement('div');
  row.className = ROW_CLASS;
  row.setAttribute('role', 'row');
  row.append(...cells);
  return row;
}

/**
 * Rebuilds the board as gridSize rows of gridSize empty cells behind a
 * fresh, hidden winning line. The first cell is the one Tab reaches.
 * @param {number} gridSize
 * @param {(event: MouseEvent) => void} onCellClick
 */
export function createBoard(gridSize, onCellClick) {
  const board = byId(BOARD_ID);
  const tracks = `repeat(${gridSize}, minmax(0, 1fr))`;
  board.style.gridTemplateColumns = tracks;
  board.style.gridTemplateRows = tracks;
  board.dataset.gridSize = String(gridSize);
  const rows = [];
  for (let row = 0; row < gridSize; row += 1) {
    const cells = [];
    for (let column = 0; column < gridSize; column += 1) {
      cells.push(newCell(row * gridSize + column, gridSize, onCellClick));
    }
    rows.push(newRow(cells));
  }
  board.replaceChildren(freshWinningLine(), ...rows);
}

/** The side of the board last built. */
function boardGridSize() {
  return Number(byId(BOARD_ID).dataset.gridSize);
}

/**
 * Makes the cell the one Tab reaches and, when asked, moves focus onto it.
 * @param {string | number} index @param {boolean} isFocused
 */
export function rovingFocusTo(index, isFocused) {
  const target = cellAt(index);
  if (!target) return;
  for (const cell of boardCells()) cell.tabIndex = cell === target ? ROVING_TAB_INDEX : OFF_TAB_INDEX;
  if (isFocused) target.focus();
}

/** The cell Tab reaches. */
export function rovingCell() {
  return boardCells().find((cell) => cell.tabIndex === ROVING_TAB_INDEX) ?? null;
}

function boardCells() {
  return Array.from(byId(BOARD_ID).querySelectorAll(`.${CELL_CLASS}`));
}

/**
 * The cell a move names, whether its index came as text or as a number.
 * Compared as text rather than through a selector so that an index from a
 * file can never break the lookup.
 * @param {string | number} index
 */
function cellAt(index) {
  const wanted = String(index);
  return boardCells().find((cell) => cell.dataset.index === wanted) ?? null;
}

/**
 * Marks the cell as the seat's and draws the seat's own shape. The shape
 * always comes from the page's seat looks, never from a record.
 * @param {string | number} index
 * @param {number} seat
 */
export function showSeatInCell(index, seat) {
  const cell = cellAt(index);
  if (!cell || !hasSeatLook(seat)) return;
  cell.classList.add(`p${seat}`);
  cell.innerHTML = seatShape(seat);
  /* The cell's name already says which shape holds it. */
  cell.firstElementChild?.setAttribute('aria-hidden', 'true');
  cell.setAttribute('aria-label', cellLabel(cell.dataset.index, boardGridSize(), seat));
}

/**
 * Shows in the cell a hint suggests a faint, dashed ghost of the shape of
 * the seat it is for, in that seat's colour (a mark to come, not a ring
 * like the focus), taking it off any other cell; null takes it off everywhere.
 * @param {number | null} index @param {number | null} seat
 */
export function markHintCell(index, seat) {
  for (const cell of boardCells()) {
    cell.classList.remove(HINT_CLASS);
    cell.style.removeProperty(HINT_COLOR_PROPERTY);
    cell.querySelector(`:scope > .${HINT_MARK_CLASS}`)?.remove();
  }
  const cell = index === null ? null : cellAt(index);
  if (!cell || !hasSeatLook(seat)) return;
  cell.classList.add(HINT_CLASS);
  cell.style.setProperty(HINT_COLOR_PROPERTY, seatColor(seat));
  const ghost = document.createElement('span');
  ghost.className = HINT_MARK_CLASS;
  ghost.setAttribute('aria-hidden', 'true');
  ghost.innerHTML = seatShape(seat);
  cell.append(ghost);
}

/**
 * Empties every cell and strips its seat classes; in review the cells take
 * the review class, which shows shapes whole and turns off the hover effect.
 * @param {boolean} [isReview]
 */
export function clearCells(isReview = false) {
  const className = isReview ? `${CELL_CLASS} ${REVIEW_CLASS}` : CELL_CLASS;
  const gridSize = boardGridSize();
  for (const cell of boardCells()) {
    cell.replaceChildren();
    cell.className = className;
    cell.setAttribute('aria-label', cellLabel(cell.dataset.index, gridSize, null));
  }
}

/** The board's padding box, which the absolutely placed line is measured from. */
function boardOrigin() {
  const board = byId(BOARD_ID);
  const rect = board.getBoundingClientRect();
  return { left: rect.left + board.clientLeft, top: rect.top + board.clientTop };
}

/** The line's element and where it goes for the combination, from the cells' present places; null without them. */
function measureLine(combination) {
  const first = cellAt(combination[0]);
  const last = cellAt(combination[combination.length - 1]);
  const line = byId(WINNING_LINE_ID);
  if (!first || !last || !line) return null;
  const geometry = winningLineGeometry(boardOrigin(), first.getBoundingClientRect(), last.getBoundingClientRect());
  return { line, geometry };
}

function setLineLength(line, length) {
  line.style.width = `${length}px`;
  line.style.setProperty('--line-length', `${length}px`);
}

function setLinePlace(line, { left, top, angle }) {
  Object.assign(line.style, { left: `${left}px`, top: `${top}px`, transform: `rotate(${angle}deg)`, display: 'block' });
}

/**
 * Strikes through the combination from its first to its last cell. The line
 * is placed at zero width and only given its length on the next frame, so
 * that its growth animation starts from nothing.
 * @param {ReadonlyArray<string | number>} combination
 * @param {(step: () => void) => unknown} [requestFrame]
 */
export function drawWinningLine(combination, requestFrame = (step) => window.requestAnimationFrame(step)) {
  const measured = measureLine(combination);
  if (!measured) return;
  const { line, geometry } = measured;
  line.style.width = '0px';
  setLinePlace(line, geometry);
  requestFrame(() => setLineLength(line, geometry.length));
}

/**
 * Puts a line already drawn back onto its cells at its full length, after
 * the board has changed size under it.
 * @param {ReadonlyArray<string | number>} combination
 */
export function placeWinningLine(combination) {
  const measured = measureLine(combination);
  if (!measured) return;
  setLinePlace(measured.line, measured.geometry);
  setLineLength(measured.line, measured.geometry.length);
}

/** Takes the line off the board and drops every setting of its last drawing. */
export function hideWinningLine() {
  const line = byId(WINNING_LINE_ID);
  if (line) line.style.cssText = '';
}
