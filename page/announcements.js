/**
 * What a screen reader is told of the board: each cell's name, and the
 * sentence a change between two snapshots announces (the moves made or
 * taken back, then whose turn it is or how the match ended; a hint; in
 * review the move shown and what the analysis says of it). Plain text from
 * plain values, no document, so it can be checked on its own.
 */

import { wording } from '../game/message.js';
import { isComputerSeat, shownSeatName } from '../game/seat-names.js';
import { seatSpokenName } from './seat-looks.js';
import { t } from './translation.js';

const EMPTY_CELL_TEXT = wording('empty');
const UNKNOWN_SHAPE_TEXT = wording('taken');
const COMPUTER_NAME = wording('AI');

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
  if (seat === null) return t(EMPTY_CELL_TEXT);
  /* The board always draws the page's own shapes, so the cell is named by the seat's look. */
  return t(seatSpokenName(seat) ?? UNKNOWN_SHAPE_TEXT);
}

/**
 * "Row 2, column 3, empty", or the shape that holds it.
 * @param {string | number} index @param {number} gridSize @param {number | null} seat
 */
export function cellLabel(index, gridSize, seat) {
  const { row, column } = cellPosition(index, gridSize);
  return t('Row {row}, column {column}, {shape}', { row, column, shape: shapeName(seat) });
}

/** "X in row 2, column 3", and whose move it was when a computer made it: "AI: O …", "P3 · Hard AI: triangle …". */
function moveText({ index, playerIdx }, { gridSize, ...snapshot }) {
  const { row, column } = cellPosition(index, gridSize);
  const shape = shapeName(playerIdx);
  const mover = computerMoverName(playerIdx, snapshot);
  if (mover === null) return t('{shape} in row {row}, column {column}.', { shape, row, column });
  return t('{mover}: {shape} in row {row}, column {column}.', { mover, shape, row, column });
}

/** The classic computer is "AI"; a computer in a seat of a larger board goes by its seat's name. */
function computerMoverName(seat, { gameMode, seatLevels, players }) {
  if (isComputerSeat(gameMode, seat)) return t(COMPUTER_NAME);
  const level = seatLevels[seat] ?? null;
  return level !== null ? t(shownSeatName(players[seat].name, seat, level)) : null;
}

/** "Move 3 of 7"; the empty board is move 0. */
function reviewAnnouncement({ position, moveCount }) {
  return t('Move {position} of {count}', { position: position + 1, count: moveCount });
}

/**
 * The move shown, then what the analysis says of it: under perfect play its
 * judgement and the position's value, "Move 3 of 7. Mistake: gave O a win.
 * O can force a win."; on larger boards a mistake alone, "Move 4 of 12.
 * Mistake: missed a win." The note on what those leave out is on screen, not
 * repeated at every step.
 */
function reviewStepAnnouncement({ review, reviewAnalysis }) {
  const counter = reviewAnnouncement(review);
  const told = [reviewAnalysis?.judgement, reviewAnalysis?.value].filter((part) => part != null).map((part) => t(part));
  return told.length === 0 ? counter : [counter, ...told].join('. ').concat('.');
}

/** "Hint for X: row 2, column 3." */
function hintText({ cell, seat }, gridSize) {
  const { row, column } = cellPosition(cell, gridSize);
  return t('Hint for {shape}: row {row}, column {column}.', { shape: shapeName(seat), row, column });
}

function isSameHint(before, after) {
  return before?.cell === after?.cell && before?.seat === after?.seat;
}

/**
 * The moves drawn before that the snapshot no longer holds, last first, when
 * it holds the rest as they were. An empty board is told as a fresh one,
 * since a new match and an undo of its only move look alike.
 */
function movesTakenBack(drawn, snapshot) {
  if (!drawn || !drawn.isMatchOpen || drawn.review !== null || snapshot.moveHistory.length === 0) return null;
  const before = drawn.moveHistory;
  const after = snapshot.moveHistory;
  if (after.length >= before.length) return null;
  const isPrefix = after.every((move, at) => move.index === before[at].index && move.playerIdx === before[at].playerIdx);
  return isPrefix ? before.slice(after.length).reverse() : null;
}

/** "Undone: AI: O in row 1, column 1. X in row 2, column 2. Player's Turn (X)" */
function undoneText(takenBack, snapshot) {
  const parts = takenBack.map((move) => moveText(move, snapshot));
  if (snapshot.turn) parts.push(t(snapshot.turn.message));
  return t('Undone: {moves}', { moves: parts.join(' ') });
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
    return isSameFrame ? null : reviewStepAnnouncement(snapshot);
  }
  if (snapshot.hint && !isSameHint(drawn?.hint, snapshot.hint)) return hintText(snapshot.hint, snapshot.gridSize);
  const takenBack = movesTakenBack(drawn, snapshot);
  if (takenBack) return undoneText(takenBack, snapshot);
  const continued = movesSince(drawn, snapshot);
  const newMoves = continued ?? [];
  /* A board that does not continue the one drawn is news only when it is fresh, not when a review is left. */
  const isFreshBoard = continued === null && snapshot.moveHistory.length === 0;
  if (newMoves.length === 0 && !isFreshBoard) return null;
  const parts = newMoves.map((move) => moveText(move, snapshot));
  if (snapshot.outcome) {
    parts.push(t(snapshot.outcome.message));
  } else if (snapshot.turn) {
    parts.push(t(snapshot.turn.message));
  }
  return parts.join(' ');
}
