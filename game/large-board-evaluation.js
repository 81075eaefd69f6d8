/**
 * The large-board search's scale of values and its value of a position where
 * the search stops looking.
 *
 * Contract:
 * - A win is worth WIN_SCORE less the moves it takes, so a sooner win scores
 *   higher; any value beyond DECIDED_SCORE either way is a found win or loss.
 * - evaluate(root) counts the root seat's open lines against everyone
 *   else's, each by how full it is (lineWeights), and every seat's fork
 *   points the same way: free cells where two of a seat's open lines are each
 *   two marks short, so one mark there makes two lines to complete at once.
 *   A line two seats share counts for no one. It only reads the position.
 */

import { FREE } from './large-board-lines.js';

export const DRAW_SCORE = 0;
export const WIN_SCORE = 1_000_000;
export const DECIDED_SCORE = WIN_SCORE - 1000;
/** An open line's worth grows by this factor with each mark in it. */
const LINE_WEIGHT_FACTOR = 12;
/**
 * A free cell where a seat holds two marks of two open lines: a mark there
 * makes two threats at once. Worth two threats at a leaf.
 */
const FORK_POINT_THREATS = 2;

/** Per count of marks, an open line's worth; the move ordering weighs lines the same way. */
export function lineWeights(winCondition) {
  const weights = new Float64Array(winCondition + 1);
  for (let marks = 1; marks <= winCondition; marks += 1) weights[marks] = LINE_WEIGHT_FACTOR ** (marks - 1);
  return weights;
}

export class LeafEvaluation {
  #board;
  #weights;
  /** Per seat and cell, the seat's open lines one short of a threat that run through it. */
  #forkMarks;

  /** @param {import('./large-board-lines.js').LineBoard} board @param {Float64Array} weights */
  constructor(board, weights) {
    this.#board = board;
    this.#weights = weights;
    this.#forkMarks = new Uint8Array(board.seatCount * board.cellCount);
  }

  evaluate(root) {
    const board = this.#board;
    let score = 0;
    let forkPoints = 0;
    for (let line = 0; line < board.lineCount; line += 1) {
      const owner = board.ownerOf(line);
      if (owner === FREE) continue;
      const side = owner === root ? 1 : -1;
      score += side * this.#weights[board.filled[line]];
      if (board.filled[line] === board.lineLength - 2) forkPoints += side * this.#markForkPoints(line, owner);
    }
    this.#forkMarks.fill(0);
    return Math.round(score + forkPoints * FORK_POINT_THREATS * this.#weights[board.lineLength - 1]);
  }

  /** Counts the owner's line on its free cells; answers how many of them it makes the owner's fork points. */
  #markForkPoints(line, owner) {
    const board = this.#board;
    const start = line * board.lineLength;
    const base = owner * board.cellCount;
    let made = 0;
    for (let i = start; i < start + board.lineLength; i += 1) {
      const cell = board.lineCells[i];
      if (board.cells[cell] !== FREE) continue;
      this.#forkMarks[base + cell] += 1;
      if (this.#forkMarks[base + cell] === FORK_POINT_THREATS) made += 1;
    }
    return made;
  }
}
