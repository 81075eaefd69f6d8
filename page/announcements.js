/**
 * What a screen reader is told of the board: each cell's name, and the
 * sentence a change between two snapshots announces (the moves made, then
 * whose turn it is or how the match ended; in review the move shown). Plain
 * text from plain values, no document, so it can be checked on its own.
 */

import { isComputerSeat } from '../game/seat-names.js';

/** The shape each seat draws, as it is spoken; the board always draws the built-in shapes. */
const SHAPE_NAMES = Object.freeze(['X', 'O', 'triangle', 'square']);
const EMPTY_CELL_TEXT = 'empty';
const UNKNOWN_SHAPE_TEXT = 'taken';
const COMPUTER_NAME = 'AI';

/**
 * Row and column from 1, as people count them.
 * @param {string | number} index @param {number} gridSize
 */
export function cellPosition(index, gridSize) {
  const cell = Number(index);
  return { row: Math.floor(cell / gridSize) + 1, column: (cell % gridSize) + 1 };
}

/** @param {number | null} seat */
function shapeName(seat) {
  if (seat === null) return EMPTY_CELL_TEXT;
  return SHAPE_NAMES[seat] ?? UNKNOWN_SHAPE_TEXT;
}

/**
 * "Row 2, column 3, empty", or the shape that holds it.
 * @param {string | number} index @param {number} gridSize @param {number | null} seat
 */
export function cellLabel(index, gridSize, seat) {
  const { row, column } = cellPosition(index, gridSize);
  return `Row ${row}, column ${column}, ${shapeName(seat)}`;
}

/** "X in row 2, column 3", and whose move it was when the computer made it. */
function moveText({ index, playerIdx }, { gridSize, gameMode }) {
  const { row, column } = cellPosition(index, gridSize);
  const text = `${shapeName(playerIdx)} in row ${row}, column ${column}.`;
  return isComputerSeat(gameMode, playerIdx) ? `${COMPUTER_NAME}: ${text}` : text;
}

/** "Move 3 of 7"; the empty board is move 0. */
export function reviewAnnouncement({ position, moveCount }) {
  return `Move ${position + 1} of ${moveCount}`;
}

/** The snapshot's moves that follow the ones drawn before, or null when they are not its continuation. */
function movesSince(drawn, snapshot) {
  if (!drawn || !drawn.isMatchOpen || drawn.review !== null) return null;
  const before = drawn.moveHistory;
  const after = snapshot.moveHistory;
  if (after.length < before.length) return null;
  const isContinued = before.every((move, at) => move.index === after[at].index && move.playerIdx === after[at].playerIdx);
  return isContinued ? after.slice(before.length) : null;
}

/**
 * The sentence that tells the change from the drawn snapshot to this one,
 * or null when nothing a player follows has changed.
 * @param {import('../game/game-manager.js').MatchSnapshot | null} drawn
 * @param {import('../game/game-manager.js').MatchSnapshot} snapshot
 * @returns {string | null}
 */
export function announcementFor(drawn, snapshot) {
  if (!snapshot.isMatchOpen || snapshot.gridSize === null) return null;
  if (snapshot.review !== null) {
    const isSameFrame = drawn?.isMatchOpen && drawn.review?.position === snapshot.review.position;
    return isSameFrame ? null : reviewAnnouncement(snapshot.review);
  }
  const continued = movesSince(drawn, snapshot);
  const newMoves = continued ?? [];
  /* A board that does not continue the one drawn is news only when it is fresh, not when a review is left. */
  const isFreshBoard = continued === null && snapshot.moveHistory.length === 0;
  if (newMoves.length === 0 && !isFreshBoard) return null;
  const parts = newMoves.map((move) => moveText(move, snapshot));
  if (snapshot.outcome) {
    parts.push(snapshot.outcome.text);
  } else if (snapshot.turn) {
    parts.push(snapshot.turn.text);
  }
  return parts.join(' ');
}
