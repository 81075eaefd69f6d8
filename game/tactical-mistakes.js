/**
 * The mistakes a review can name without an exact evaluation: a move that
 * passed over a cell completing the mover's own line, and one that left the
 * next seat the single cell completing its line. Read with the hint's own
 * line tests, so a review calls a mistake what the hint would have avoided.
 */

import { toCellNumber } from './board.js';
import { cellCompletingLine } from './hints.js';
import { allLines, checkWin } from './line-detection.js';

export const TACTICAL_MISTAKE = Object.freeze({
  MISSED_WIN: 'missed-win',
  LEFT_WINNING_CELL: 'left-winning-cell',
});

/**
 * @typedef {{ kind: string, seat: number }} TacticalMistake kind: one of TACTICAL_MISTAKE; seat: the
 *   mover for a missed win, the seat left its winning cell otherwise
 */

/**
 * One entry per move: its mistake, or null. Moves after the first completed
 * line (a record may go on past the end) are never judged.
 * @param {{ moveHistory: ReadonlyArray<{ index: string | number, playerIdx: number }>, gridSize: number,
 *   winCondition: number, seatCount: number }} match moves already checked against the board
 * @returns {(TacticalMistake | null)[]}
 */
export function tacticalMistakes({ moveHistory, gridSize, winCondition, seatCount }) {
  const lines = allLines(gridSize, winCondition);
  const seats = new Array(gridSize * gridSize).fill(null);
  let isDecided = false;
  return moveHistory.map(({ index, playerIdx: mover }) => {
    const cell = toCellNumber(index);
    const chances = isDecided ? null : chancesBefore(lines, seats, mover, seatCount);
    seats[cell] = mover;
    const hasWon = checkWin(seats, gridSize, winCondition, mover).result;
    const mistake = chances === null || hasWon ? null : mistakeOf(cell, mover, chances);
    isDecided = isDecided || hasWon;
    return mistake;
  });
}

/** What the mover faced: a cell of its own that wins, and the next seat's only winning cell. */
function chancesBefore(lines, seats, mover, seatCount) {
  const nextSeat = (mover + 1) % seatCount;
  return {
    ownWin: cellCompletingLine(lines, seats, mover),
    nextSeat,
    onlyBlock: onlyCellCompletingLine(lines, seats, nextSeat, mover),
  };
}

/**
 * A win passed over outweighs a block left open: taking the win would have
 * ended the match before the next seat moved.
 */
function mistakeOf(cell, mover, { ownWin, nextSeat, onlyBlock }) {
  if (ownWin !== null) return { kind: TACTICAL_MISTAKE.MISSED_WIN, seat: mover };
  if (onlyBlock !== null && cell !== onlyBlock) return { kind: TACTICAL_MISTAKE.LEFT_WINNING_CELL, seat: nextSeat };
  return null;
}

/**
 * The seat's winning cell when it has exactly one. With two or more no single
 * move stops it, so leaving them is no mistake of the mover's. A line one
 * short has just one free cell, so once the mover holds the first winning
 * cell found, any other still completes a line.
 */
function onlyCellCompletingLine(lines, seats, seat, mover) {
  const cell = cellCompletingLine(lines, seats, seat);
  if (cell === null) return null;
  const blocked = [...seats];
  blocked[cell] = mover;
  return cellCompletingLine(lines, blocked, seat) === null ? cell : null;
}
