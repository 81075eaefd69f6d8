/**
 * What a screen reader is told of the board: each cell's name, and the
 * sentence each drawn change announces, from what the match told had
 * happened since the last (a match started, the moves made or taken back,
 * then whose turn it is or how the match ended; a hint) and, in review,
 * from the move the snapshot shows and what the analysis says of it. Plain
 * text from plain values, no document, so it can be checked on its own.
 */

import { MATCH_EVENT } from '../game/match-events.js';
import { wording } from '../game/message.js';
import { seatSpokenName } from './seat-looks.js';
import { t } from './translation.js';

const EMPTY_CELL_TEXT = wording('empty');
const UNKNOWN_SHAPE_TEXT = wording('taken');
const CELL_LABEL = wording('Row {row}, column {column}, {shape}');
const LAST_MOVE_CELL_LABEL = wording('Row {row}, column {column}, {shape}, last move');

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
 * "Row 2, column 3, empty", or the shape that holds it, "…, O, last move"
 * where it is the seat's most recent.
 * @param {string | number} index @param {number} gridSize @param {number | null} seat
 * @param {boolean} [isLastMove]
 */
export function cellLabel(index, gridSize, seat, isLastMove = false) {
  const { row, column } = cellPosition(index, gridSize);
  return t(isLastMove ? LAST_MOVE_CELL_LABEL : CELL_LABEL, { row, column, shape: shapeName(seat) });
}

/** "Hint: row 2, column 3", the words shown beside the turn line. @param {number} cell @param {number} gridSize */
export function hintWords(cell, gridSize) {
  return t('Hint: row {row}, column {column}', cellPosition(cell, gridSize));
}

/**
 * "X in row 2, column 3", and whose move it was when a computer made it, by
 * the name it goes by everywhere: "Hard AI: O …", "P3 · Hard AI: triangle …".
 */
function moveText({ index, playerIdx }, { gridSize, players }) {
  const { row, column } = cellPosition(index, gridSize);
  const shape = shapeName(playerIdx);
  const mover = players[playerIdx]?.computerName ?? null;
  if (mover === null) return t('{shape} in row {row}, column {column}.', { shape, row, column });
  return t('{mover}: {shape} in row {row}, column {column}.', { mover: t(mover), shape, row, column });
}

/** "Move 3 of 7"; the empty board is move 0. */
function reviewAnnouncement({ position, moveCount }) {
  return t('Move {position} of {count}', { position: position + 1, count: moveCount });
}

/**
 * "Better: row 1, column 3.", the cell that would have kept a mistaken
 * move's outcome.
 * @param {number} cell @param {number} gridSize
 */
export function betterCellText(cell, gridSize) {
  const { row, column } = cellPosition(cell, gridSize);
  return t('Better: row {row}, column {column}.', { row, column });
}

/**
 * The move shown, then what the analysis says of it: under perfect play its
 * judgement, the better cell of a mistake and the position's value, "Move 3
 * of 7. Mistake: gave O a win. Better: row 2, column 2. O can force a win.";
 * on larger boards a mistake alone, "Move 4 of 12. Mistake: missed a win."
 * At the last move the result stands for the value, with why a tie was
 * called early. The note on what those
 * leave out is on screen, not repeated at every step.
 */
function reviewStepAnnouncement({ review, reviewAnalysis, reviewOutcome, gridSize }) {
  const cells = reviewAnalysis?.mistakeCells;
  const told = [
    reviewAnalysis?.judgement && t(reviewAnalysis.judgement),
    cells && betterCellText(cells.better, gridSize),
    reviewOutcome ? t(reviewOutcome.message) : reviewAnalysis?.value && t(reviewAnalysis.value),
    reviewOutcome?.reason && t(reviewOutcome.reason),
  ].filter((part) => part);
  const counter = reviewAnnouncement(review);
  return told.length === 0 ? counter : [counter, ...told].map(asSentence).join(' ');
}

/** A text that ends a sentence as it is, any other with a full stop. @param {string} text */
function asSentence(text) {
  return /[.!?]$/u.test(text) ? text : `${text}.`;
}

/** "Hint for X: row 2, column 3." */
function hintText({ cell, seat }, gridSize) {
  const { row, column } = cellPosition(cell, gridSize);
  return t('Hint for {shape}: row {row}, column {column}.', { shape: shapeName(seat), row, column });
}

/** "Undone: Hard AI: O in row 1, column 1. X in row 2, column 2. Player's Turn (X)" */
function undoneText(takenBack, snapshot) {
  const parts = takenBack.map((move) => moveText(move, snapshot));
  if (snapshot.turn) parts.push(t(snapshot.turn.message));
  return t('Undone: {moves}', { moves: parts.join(' ') });
}

/**
 * The sentence for the events heard since the last snapshot drawn, told
 * with this one, or null when nothing a player follows has changed. An
 * undo back to the empty board is told as a fresh board, whose turn line is
 * all there is to say.
 * @param {ReadonlyArray<import('../game/match-events.js').MatchEvent>} heard
 * @param {import('../game/game-manager.js').MatchSnapshot | null} drawn
 * @param {import('../game/game-manager.js').MatchSnapshot} snapshot
 * @returns {string | null}
 */
function announcementFor(heard, drawn, snapshot) {
  if (!snapshot.isMatchOpen || snapshot.gridSize === null) return null;
  if (snapshot.review !== null) {
    const isSameFrame = drawn?.isMatchOpen && drawn.review?.position === snapshot.review.position;
    return isSameFrame ? null : reviewStepAnnouncement(snapshot);
  }
  const isHeard = (type) => heard.some((event) => event.type === type);
  if (snapshot.hint && isHeard(MATCH_EVENT.HINT_SHOWN)) return hintText(snapshot.hint, snapshot.gridSize);
  const isEmptyBoard = snapshot.moveHistory.length === 0;
  const takenBack = heard.findLast((event) => event.type === MATCH_EVENT.MOVES_TAKEN_BACK);
  if (takenBack && !isEmptyBoard) return undoneText(takenBack.moves, snapshot);
  const isFreshBoard = isEmptyBoard && (takenBack !== undefined || isHeard(MATCH_EVENT.MATCH_STARTED));
  const newMoves = heard.filter((event) => event.type === MATCH_EVENT.MOVE_MADE).map(({ move }) => move);
  if (newMoves.length === 0 && !isFreshBoard) return null;
  const parts = newMoves.map((move) => moveText(move, snapshot));
  if (snapshot.outcome) {
    parts.push(t(snapshot.outcome.message));
    if (snapshot.outcome.reason) parts.push(t(snapshot.outcome.reason));
  } else if (snapshot.turn && !isThinkingOnly(snapshot.turn, parts)) {
    parts.push(t(snapshot.turn.message));
  }
  return parts.join(' ');
}

/**
 * A computer's thinking is on screen, not said after a move: the move is
 * news, the thinking is not. A fresh board it opens says whose turn it is.
 */
function isThinkingOnly(turn, parts) {
  return turn.isComputer && parts.length > 0;
}

/**
 * The announcements of one view: `hear` is told every event of the match,
 * and `told` gives the sentence for each snapshot as it is drawn.
 * @returns {{ hear: (event: import('../game/match-events.js').MatchEvent) => void,
 *   told: (snapshot: import('../game/game-manager.js').MatchSnapshot) => string | null }}
 */
export function createAnnouncements() {
  let heard = [];
  let drawn = null;
  return {
    hear(event) {
      heard.push(event);
    },
    told(snapshot) {
      const text = announcementFor(heard, drawn, snapshot);
      heard = [];
      drawn = snapshot;
      return text;
    },
  };
}
