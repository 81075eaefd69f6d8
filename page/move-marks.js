/**
 * The marks that tell what just happened on the board: each seat's last
 * move carries a small marker in the seat's colour, the newest of all drawn
 * larger and ringed, so it is told by shape and size and not by colour
 * alone; each such cell is named "last move" for a screen reader. Drawn
 * from the snapshot's plain facts; what a cell holds is its only state, so
 * a marker already in place is left alone and does not appear again.
 */

import { cellLabel } from './announcements.js';
import { seatColor } from './seat-looks.js';

const CELL_SELECTOR = '#game-board .cell';
const MARKER_CLASS = 'last-move-marker';
const NEWEST_CLASS = 'newest';
const MARKER_COLOR_PROPERTY = '--marker-color';
const MARK = Object.freeze({ NONE: 'none', LAST: 'last', NEWEST: 'newest' });

/** @param {Element} cell */
function markerOf(cell) {
  return cell.querySelector(`:scope > .${MARKER_CLASS}`);
}

/** @param {Element} cell */
function markShown(cell) {
  const marker = markerOf(cell);
  if (marker === null) return MARK.NONE;
  return marker.classList.contains(NEWEST_CLASS) ? MARK.NEWEST : MARK.LAST;
}

/** @param {number} seat @param {boolean} isNewest */
function newMarker(seat, isNewest) {
  const marker = document.createElement('span');
  marker.className = isNewest ? `${MARKER_CLASS} ${NEWEST_CLASS}` : MARKER_CLASS;
  /* The cell's name says it already. */
  marker.setAttribute('aria-hidden', 'true');
  marker.style.setProperty(MARKER_COLOR_PROPERTY, seatColor(seat));
  return marker;
}

/**
 * @param {number} index @param {number | null} seat
 * @param {import('../game/last-moves.js').LastMoves} lastMoves
 */
function markWanted(index, seat, { bySeat, newest }) {
  if (seat === null || bySeat[seat] !== index) return MARK.NONE;
  return index === newest ? MARK.NEWEST : MARK.LAST;
}

/**
 * Puts each seat's marker on its last cell and takes it off every other.
 * @param {import('../game/last-moves.js').LastMoves} lastMoves
 * @param {ReadonlyArray<number | null>} board the seat in each cell, as the board shows it
 * @param {number} gridSize
 */
export function markLastMoves(lastMoves, board, gridSize) {
  for (const cell of document.querySelectorAll(CELL_SELECTOR)) {
    const index = Number(cell.dataset.index);
    const seat = board[index] ?? null;
    const wanted = markWanted(index, seat, lastMoves);
    if (markShown(cell) === wanted) continue;
    markerOf(cell)?.remove();
    if (wanted !== MARK.NONE) cell.append(newMarker(seat, wanted === MARK.NEWEST));
    cell.setAttribute('aria-label', cellLabel(index, gridSize, seat, wanted !== MARK.NONE));
  }
}
