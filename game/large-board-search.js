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
 * - It never misses a cell that completes the mover's own line. Otherwise it
 *   searches, even when a line of another seat must be stopped: a block that
 *   also makes two lines to complete is found, and a line a seat between
 *   will stop is left to it when a better cell stands.
 * - The search follows the real turn order. On the mover's turn it takes its
 *   best cell; on another seat's, the reply model gives the seat's value.
 *   Depths grow one move at a time (iterative deepening) until the node
 *   budget is spent; the answer comes from the last depth searched to the end
 *   (before the first depth ends, the cell the move ordering puts first).
 * - Strength is a count of nodes, so a position and a random source give the
 *   same cell on any machine. The clock is only a safety for a machine too
 *   slow for the budget: read at the start, then every CLOCK_CHECK_NODES
 *   nodes, it ends the search at timeCapMs.
 * - Every node first looks for threats. On the mover's turn a line to complete
 *   wins, and below the root it must stop every line another seat could
 *   complete. A seat with a line to complete takes it; the last seat before
 *   the mover cannot stop two of the mover's lines at once. Cells are tried
 *   best first: at the root the lines to stop (the soonest seat's first),
 *   then the ordering's order, the last depth's best cell first; below it the
 *   table's cell, then only the ordering's first few.
 * - Of the root's cells within VARIETY_MARGIN of the best, one is drawn from
 *   the injected random source, which also shuffles equal cells in the
 *   ordering; a found win is the quickest, and of cells that all lose the
 *   first of the longest, so a line to stop is stopped.
 * - The table is cleared at the start of every answer: its values are the
 *   asking seat's. No document, window or worker: a worker can run it as it is.
 * - nodeCount, completedDepth and lastValue describe the last answer, for
 *   tests and the benchmark.
 */

import { DECIDED_SCORE, DRAW_SCORE, LeafEvaluation, WIN_SCORE, lineWeights } from './large-board-evaluation.js';
import { LineBoard, NO_CELL } from './large-board-lines.js';
import { MoveOrdering } from './large-board-ordering.js';
import { ReplyModel, replyValue } from './large-board-replies.js';
import { TranspositionTable } from './large-board-table.js';

/** Nodes per answer; measured in the page's worker to keep the slowest answers inside a quarter second. */
export const DEFAULT_NODE_BUDGET = 24_000;
/** Far beyond what the budget takes here: only a machine several times slower reaches it. */
export const DEFAULT_TIME_CAP_MS = 500;
export const CLOCK_CHECK_NODES = 256;
/** A small part of what a line of two marks is worth, so only cells of much the same promise vary. */
export const VARIETY_MARGIN = 2;
/** Two lines one short: a line left for the seats between to stop must buy at least that much. */
export const LEAVE_BLOCK_MARGIN = 288;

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
  #nodeBudget;
  #timeCapMs;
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
  /** The root's cells that stop another seat's line. */
  #blocks = [];
  #lastValue = 0;
  #deadline = 0;
  #nodes = 0;
  #completedDepth = 0;

  /**
   * @param {{ nodeBudget?: number, timeCapMs?: number, now: () => number, random: () => number, maxDepth?: number }} options
   *   now: milliseconds; random: uniform in [0, 1); maxDepth: a cap on the depth, for tests
   */
  constructor({ nodeBudget = DEFAULT_NODE_BUDGET, timeCapMs = DEFAULT_TIME_CAP_MS, now, random, maxDepth = Infinity }) {
    this.#nodeBudget = nodeBudget;
    this.#timeCapMs = timeCapMs;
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

  /** The last answer's value for the mover at the last finished depth (0 when it answered without one). */
  get lastValue() {
    return this.#lastValue;
  }

  /** @param {LargeBoardPosition} position @returns {number | null} */
  chooseCell(position) {
    this.#start(position);
    const board = this.#board;
    if (board.freeCount === 0) return null;
    const win = board.winningCells(this.#root);
    if (win.length > 0) return win[0];
    return this.#deepen();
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
    this.#lastValue = 0;
    this.#table.clear();
    this.#deadline = this.#now() + this.#timeCapMs;
  }

  /** The root's cells to try: the lines to stop first, then the ordering's. */
  #rootMoves() {
    this.#blocks = this.#board.threatCells(this.#root);
    const rest = this.#ordering.rootOrder(this.#root, this.#random).filter((cell) => !this.#blocks.includes(cell));
    return [...this.#blocks, ...rest];
  }

  /** Iterative deepening from the root. */
  #deepen() {
    const moves = this.#rootMoves();
    let scored = null;
    const deepest = Math.min(this.#maxDepth, this.#board.freeCount);
    for (let depth = 1; depth <= deepest; depth += 1) {
      let result;
      try {
        result = this.#searchRoot(moves, depth);
      } catch (error) {
        if (error instanceof SearchAborted) break;
        throw error;
      }
      scored = result;
      this.#completedDepth = depth;
      this.#lastValue = result.bestScore;
      const best = result.order[0];
      moves.splice(moves.indexOf(best), 1);
      moves.unshift(best);
      if (Math.abs(result.bestScore) >= DECIDED_SCORE) break;
    }
    return scored === null ? moves[0] : this.#drawn(scored);
  }

  /** Every root cell's value at one depth; order holds the cells best first, equals in the order tried. */
  #searchRoot(moves, depth) {
    const next = this.#board.nextSeat(this.#root);
    const scores = new Map();
    for (const cell of moves) scores.set(cell, this.#scoreAfter(cell, this.#root, next, depth, 0));
    const order = [...moves].sort((a, b) => scores.get(b) - scores.get(a));
    return { order, scores, bestScore: scores.get(order[0]) };
  }

  /**
   * The cell to play from the last finished depth: a draw among those close
   * enough to the best, where a line to stop is stopped unless another cell
   * wins or is better by more than LEAVE_BLOCK_MARGIN.
   */
  #drawn({ order, scores, bestScore }) {
    if (bestScore <= -DECIDED_SCORE) return order[0];
    const blocks = order.filter((cell) => this.#blocks.includes(cell));
    const isBlockKept = blocks.length > 0 && bestScore < DECIDED_SCORE
      && bestScore - scores.get(blocks[0]) <= LEAVE_BLOCK_MARGIN;
    const pool = isBlockKept ? blocks : order;
    const best = scores.get(pool[0]);
    const margin = best >= DECIDED_SCORE ? 0 : VARIETY_MARGIN;
    const close = pool.filter((cell) => scores.get(cell) >= best - margin);
    return close[Math.floor(this.#random() * close.length)];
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

  /** Another seat's value: the hint's rule's cells weighed by their shares, mixed with the worst by the reply model. */
  #replyOf(seat, depth, ply) {
    const next = this.#board.nextSeat(seat);
    const { cells, shares } = this.#replies.repliesOf(seat);
    let likely = 0;
    let worst = Infinity;
    for (let i = 0; i < cells.length; i += 1) {
      const score = this.#scoreAfter(cells[i], seat, next, depth, ply);
      likely += shares[i] * score;
      worst = Math.min(worst, score);
    }
    return { score: replyValue(likely, worst), cell: cells[0] };
  }

  #scoreAfter(cell, seat, next, depth, ply) {
    this.#board.place(cell, seat);
    const score = this.#search(next, depth - 1, ply + 1);
    this.#board.remove(cell, seat);
    return score;
  }

  #countNode() {
    this.#nodes += 1;
    if (this.#nodes >= this.#nodeBudget) throw new SearchAborted();
    if (this.#nodes % CLOCK_CHECK_NODES === 0 && this.#now() >= this.#deadline) throw new SearchAborted();
  }
}
