/**
 * The hard level's look-ahead on the 5×5 and 6×6 boards, where three or four
 * seats race to a line of four: the search that drives the pieces beside it,
 * the position (large-board-lines.js), the leaf value
 * (large-board-evaluation.js), the move ordering (large-board-ordering.js),
 * how the other seats answer (large-board-replies.js) and the transposition
 * table (large-board-table.js).
 *
 * Contract:
 * - chooseCell(position) answers a free cell for the seat to move, or null on
 *   a full board; the position is only read.
 * - It never misses a cell that completes the mover's own line. When it cannot
 *   win at once and one cell would stop every other seat that could complete a
 *   line before the mover's next turn, it takes that cell. Otherwise it searches.
 * - The search follows the real turn order. On the mover's turn it takes its
 *   best cell; on another seat's, the reply model gives the seat's value.
 *   Depths grow one move at a time (iterative deepening) until the time
 *   budget runs out; the answer is the best cell of the last depth searched
 *   to the end (before the first depth ends, the cell the move ordering puts
 *   first).
 * - Every node first looks for threats. On the mover's turn a line to complete
 *   wins, and it must stop every line another seat could complete. A seat
 *   with a line to complete takes it; the last seat before the mover cannot
 *   stop two of the mover's lines at once. Cells are tried best first: at the
 *   root in the ordering's order, the last depth's best cell first; below it
 *   the table's cell, then only the ordering's first few.
 * - Time comes only from the injected clock, read once at the start and then
 *   every CLOCK_CHECK_NODES nodes, and chance only from the injected random
 *   source, through the root's ordering. No document, window or worker: a
 *   worker can run it as it is.
 * - nodeCount and completedDepth describe the last answer, for tests and the
 *   benchmark.
 */

import { DECIDED_SCORE, DRAW_SCORE, LeafEvaluation, WIN_SCORE, lineWeights } from './large-board-evaluation.js';
import { LineBoard, NO_CELL } from './large-board-lines.js';
import { MoveOrdering } from './large-board-ordering.js';
import { ReplyModel, replyValue } from './large-board-replies.js';
import { TranspositionTable } from './large-board-table.js';

/** Fits well inside a quarter second per move on one core, checks included. */
export const DEFAULT_BUDGET_MS = 150;
export const CLOCK_CHECK_NODES = 256;

class SearchAborted extends Error {}

/**
 * The position as seen by a search.
 * @typedef {object} LargeBoardPosition
 * @property {ReadonlyArray<number | null>} board the seat holding each cell, null for a free one
 * @property {number} gridSize
 * @property {number} winCondition the length of a line
 * @property {number} seatCount
 * @property {number} mover the seat to move
 */

export class LargeBoardSearch {
  #budgetMs;
  #now;
  #random;
  #maxDepth;
  /** The pieces made for the rules last asked, kept while the rules stay. */
  #rules = '';
  #board = null;
  #evaluation = null;
  #ordering = null;
  #replies = null;
  #table = new TranspositionTable();
  #root = 0;
  #deadline = 0;
  #nodes = 0;
  #completedDepth = 0;

  /**
   * @param {{ budgetMs?: number, now: () => number, random: () => number, maxDepth?: number }} options
   *   now: milliseconds; random: uniform in [0, 1); maxDepth: a cap on the depth, for tests
   */
  constructor({ budgetMs = DEFAULT_BUDGET_MS, now, random, maxDepth = Infinity }) {
    this.#budgetMs = budgetMs;
    this.#now = now;
    this.#random = random;
    this.#maxDepth = maxDepth;
  }

  /** Nodes visited by the last answer. */
  get nodeCount() {
    return this.#nodes;
  }

  /** The deepest search the last answer finished (0 when it answered without one). */
  get completedDepth() {
    return this.#completedDepth;
  }

  /** @param {LargeBoardPosition} position @returns {number | null} */
  chooseCell(position) {
    this.#start(position);
    const board = this.#board;
    if (board.freeCount === 0) return null;
    const win = board.winningCells(this.#root);
    if (win.length > 0) return win[0];
    const threats = board.threatCells(this.#root);
    if (threats.length === 1) return threats[0];
    return this.#deepen(threats);
  }

  #start({ board, gridSize, winCondition, seatCount, mover }) {
    const rules = `${gridSize}/${winCondition}/${seatCount}`;
    if (rules !== this.#rules) {
      this.#rules = rules;
      const weights = lineWeights(winCondition);
      this.#board = new LineBoard(gridSize, winCondition, seatCount);
      this.#evaluation = new LeafEvaluation(this.#board, weights);
      this.#ordering = new MoveOrdering(this.#board, weights);
      this.#replies = new ReplyModel(this.#board, this.#ordering);
    }
    this.#board.load(board);
    this.#root = mover;
    this.#nodes = 0;
    this.#completedDepth = 0;
    this.#table.clear();
    this.#deadline = this.#now() + this.#budgetMs;
  }

  /** Iterative deepening from the root; `threats` non-empty limits the root to those cells. */
  #deepen(threats) {
    const moves = threats.length > 0 ? threats : this.#ordering.rootOrder(this.#root, this.#random);
    let best = moves[0];
    const deepest = Math.min(this.#maxDepth, this.#board.freeCount);
    for (let depth = 1; depth <= deepest; depth += 1) {
      let result;
      try {
        result = this.#searchRoot(moves, depth);
      } catch (error) {
        if (error instanceof SearchAborted) break;
        throw error;
      }
      best = result.cell;
      this.#completedDepth = depth;
      moves.splice(moves.indexOf(best), 1);
      moves.unshift(best);
      if (Math.abs(result.score) >= DECIDED_SCORE) break;
    }
    return best;
  }

  #searchRoot(moves, depth) {
    const next = this.#board.nextSeat(this.#root);
    let bestScore = -Infinity;
    let bestCell = moves[0];
    for (const cell of moves) {
      const score = this.#scoreAfter(cell, this.#root, next, depth, 0);
      if (score > bestScore) {
        bestScore = score;
        bestCell = cell;
      }
    }
    return { cell: bestCell, score: bestScore };
  }

  /** The position's value for the root seat with `seat` to move, `ply` moves below the root. */
  #search(seat, depth, ply) {
    this.#countNode();
    const outcome = seat === this.#root ? this.#rootTurnOutcome(ply) : this.#otherTurnOutcome(seat, ply);
    if (outcome !== null) return outcome;
    if (depth === 0) return this.#evaluation.evaluate(this.#root);
    const keyLow = this.#board.keyLow(seat);
    const keyHigh = this.#board.keyHigh(seat);
    if (this.#table.isStored(keyLow, keyHigh, depth)) return this.#table.scoreAt(keyLow, ply);
    const { score, cell } = seat === this.#root
      ? this.#bestOfRoot(depth, ply, keyLow, keyHigh)
      : this.#replyOf(seat, depth, ply);
    this.#table.store(keyLow, keyHigh, depth, score, cell, ply);
    return score;
  }

  /** The root seat takes its line; a full board is a draw. */
  #rootTurnOutcome(ply) {
    if (this.#board.hasWinningCell(this.#root)) return WIN_SCORE - ply;
    if (this.#board.freeCount === 0) return DRAW_SCORE;
    return null;
  }

  /**
   * Another seat takes its line; the last seat before the root cannot stop
   * two of the root's lines at once.
   */
  #otherTurnOutcome(seat, ply) {
    const board = this.#board;
    if (board.hasWinningCell(seat)) return ply - WIN_SCORE;
    if (board.freeCount === 0) return DRAW_SCORE;
    if (board.nextSeat(seat) === this.#root && board.winningCells(this.#root).length > 1) return WIN_SCORE - ply - 1;
    return null;
  }

  /** The root's best cell: it must stop every line another seat could complete, else its best ranked cells. */
  #bestOfRoot(depth, ply, keyLow, keyHigh) {
    const next = this.#board.nextSeat(this.#root);
    const forced = this.#board.threatCells(this.#root);
    const count = forced.length > 0
      ? this.#ordering.setMoves(ply, forced)
      : this.#ordering.rankMoves(ply, this.#root, this.#table.cellAt(keyLow, keyHigh));
    const moves = this.#ordering.movesAt(ply);
    let best = { score: -Infinity, cell: NO_CELL };
    for (let i = 0; i < count; i += 1) {
      const score = this.#scoreAfter(moves[i], this.#root, next, depth, ply);
      if (score > best.score) best = { score, cell: moves[i] };
    }
    return best;
  }

  /** Another seat's value: its likely cell's and the worst of its other replies', mixed by the reply model. */
  #replyOf(seat, depth, ply) {
    const next = this.#board.nextSeat(seat);
    const likely = this.#replies.likelyCell(seat);
    const likelyScore = this.#scoreAfter(likely, seat, next, depth, ply);
    let worst = likelyScore;
    for (const cell of this.#replies.otherReplies(seat, likely, this.#root)) {
      worst = Math.min(worst, this.#scoreAfter(cell, seat, next, depth, ply));
    }
    return { score: replyValue(likelyScore, worst), cell: likely };
  }

  #scoreAfter(cell, seat, next, depth, ply) {
    this.#board.place(cell, seat);
    const score = this.#search(next, depth - 1, ply + 1);
    this.#board.remove(cell, seat);
    return score;
  }

  #countNode() {
    this.#nodes += 1;
    if (this.#nodes % CLOCK_CHECK_NODES === 0 && this.#now() >= this.#deadline) throw new SearchAborted();
  }
}
