/**
 * The computer's three levels on the 5×5 and 6×6 boards, where three or four
 * seats race to a line of four. Easy plays at random but never passes up its
 * own line; Medium follows the hint's rule (win, block the next seat, extend
 * its fullest open line); Hard looks ahead (see large-board-search.js).
 * Pure: time and chance come in from the caller.
 */

import { cellCompletingLine, hintCell } from './hints.js';
import { LargeBoardSearch } from './large-board-search.js';
import { allLines } from './line-detection.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from './vocabulary.js';

/**
 * @typedef {import('./large-board-search.js').LargeBoardPosition} LargeBoardPosition
 *
 * @typedef {object} LargeBoardPlayer
 * @property {(position: LargeBoardPosition, level: string) => number | null} chooseCell
 *   a free cell for the seat to move, null on a full board
 * @property {LargeBoardSearch} search the hard level's search, for its figures
 */

/**
 * @param {{ random: () => number, now: () => number, budgetMs?: number }} sources
 *   random: uniform in [0, 1); now: milliseconds; budgetMs: the hard level's time per move
 * @returns {LargeBoardPlayer}
 */
export function largeBoardPlayer({ random, now, budgetMs }) {
  const search = new LargeBoardSearch({ random, now, budgetMs });
  const levels = {
    [DIFFICULTY_EASY]: (position) => easyCell(position, random),
    [DIFFICULTY_MEDIUM]: mediumCell,
    [DIFFICULTY_HARD]: (position) => search.chooseCell(position),
  };
  return {
    chooseCell(position, level) {
      if (!Object.hasOwn(levels, level)) throw new RangeError(`no level ${level}`);
      return levels[level](position);
    },
    search,
  };
}

/** A cell completing the mover's line when there is one, else any free cell, each equally likely. */
function easyCell({ board, gridSize, winCondition, mover }, random) {
  const winningCell = cellCompletingLine(allLines(gridSize, winCondition), board, mover);
  if (winningCell !== null) return winningCell;
  const cells = freeSeatCells(board);
  if (cells.length === 0) return null;
  return cells[Math.floor(random() * cells.length)];
}

function mediumCell({ board, gridSize, winCondition, seatCount, mover }) {
  return hintCell({ seats: board, gridSize, winCondition, seatCount, mover });
}

function freeSeatCells(board) {
  const cells = [];
  board.forEach((seat, cell) => {
    if (seat === null) cells.push(cell);
  });
  return cells;
}
