/**
 * The computer's three levels on the 5×5 and 6×6 boards, where three or four
 * seats race to a line of four. Easy plays at random but never passes up its
 * own line; Medium follows the hint's rule (win, block the next seat, extend
 * its fullest open line), drawing among the cells a step allows where the
 * hint takes the lowest; Hard looks ahead (see large-board-search.js).
 * Pure: time and chance come in from the caller.
 */

import { cellCompletingLine } from './hints.js';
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
 * @param {{ random: () => number, now: () => number, nodeBudget?: number }} sources
 *   random: uniform in [0, 1); now: milliseconds, for the hard level's safety cap; nodeBudget: its nodes per move
 * @returns {LargeBoardPlayer}
 */
export function largeBoardPlayer({ random, now, nodeBudget }) {
  const search = new LargeBoardSearch({ random, now, nodeBudget });
  const levels = {
    [DIFFICULTY_EASY]: (position) => easyCell(position, random),
    [DIFFICULTY_MEDIUM]: (position) => mediumCell(position, random),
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

/** The hint's steps, each drawing among the cells it allows: own line, the next seat's, the fullest open line. */
function mediumCell({ board, gridSize, winCondition, seatCount, mover }, random) {
  const lines = allLines(gridSize, winCondition);
  const steps = [
    () => cellsCompletingLine(lines, board, mover),
    () => cellsCompletingLine(lines, board, (mover + 1) % seatCount),
    () => cellsOfFullestOpenLines(lines, board, mover),
    () => freeSeatCells(board),
  ];
  for (const step of steps) {
    const cells = step();
    if (cells.length === 1) return cells[0];
    if (cells.length > 1) return cells[Math.floor(random() * cells.length)];
  }
  return null;
}

/** The free cells that complete a line of the seat, ascending. */
function cellsCompletingLine(lines, board, seat) {
  const cells = new Set();
  for (const line of lines) {
    const free = line.filter((cell) => board[cell] === null);
    if (free.length === 1 && line.every((cell) => board[cell] === null || board[cell] === seat)) cells.add(free[0]);
  }
  return [...cells].sort((a, b) => a - b);
}

/** The free cells of the seat's open lines that hold the most of its marks, ascending. */
function cellsOfFullestOpenLines(lines, board, seat) {
  const open = lines.filter((line) => line.every((cell) => board[cell] === null || board[cell] === seat)
    && line.some((cell) => board[cell] === null));
  if (open.length === 0) return [];
  const held = (line) => line.filter((cell) => board[cell] === seat).length;
  const most = Math.max(...open.map(held));
  const cells = new Set(open.filter((line) => held(line) === most).flat().filter((cell) => board[cell] === null));
  return [...cells].sort((a, b) => a - b);
}

function freeSeatCells(board) {
  const cells = [];
  board.forEach((seat, cell) => {
    if (seat === null) cells.push(cell);
  });
  return cells;
}
