/**
 * The hard level's look-ahead on the 5×5 and 6×6 boards, where three or four
 * seats race to a line of four.
 *
 * Contract:
 * - chooseCell(position) answers a free cell for the seat to move, or null on
 *   a full board; the position is only read.
 * - It never misses a cell that completes the mover's own line. When it cannot
 *   win at once and one cell would stop every other seat that could complete a
 *   line before the mover's next turn, it takes that cell. Otherwise it searches.
 * - The search follows the real turn order. On the mover's turn it takes its
 *   best cell. Another seat takes its own line when it has one; otherwise its
 *   value mixes what it is likely to play, the hint's rule (LIKELY_SHARE),
 *   with the worst for the mover of what a sensible seat might play instead:
 *   a cell stopping one of the mover's lines, or, when the likely cell stops
 *   no line, the cell the ordering finds best for that seat. The worst case
 *   alone (a paranoid search) takes every threat as blocked by whoever moves
 *   next and every other seat as playing against the mover, so it drew most
 *   games; the likely cell alone would trust the others to leave its threats
 *   open. The mix still weighs every block the others could make, so two
 *   threats at once count as the chance they are, and plans a forcing line
 *   only as far as the blocks leave it standing. Depths grow one move at a
 *   time (iterative deepening) until the time budget runs out; the answer is
 *   the best cell of the last depth searched to the end (before the first
 *   depth ends, the cell the move ordering puts first).
 * - Every node first looks for threats. On the mover's turn a line to complete
 *   wins, and it must stop every line another seat could complete. A seat
 *   with a line to complete takes it; the last seat before the mover cannot
 *   stop two of the mover's lines at once. Cells are tried best first: the
 *   table's cell, then by what the cell does for the seat's open lines and
 *   against the others'; below the root only the mover's first CELLS_PER_NODE
 *   are tried.
 * - A leaf counts the open lines of the mover against everyone else's, each by
 *   how full it is, and the mover's fork points.
 * - A transposition table keyed by Zobrist hashes keeps each position's value
 *   and best cell across the depths of one answer.
 * - Time comes only from the injected clock, read every CLOCK_CHECK_NODES
 *   nodes, and chance only from the injected random source (it shuffles the
 *   root's cells before ordering, so equal cells vary between matches). No
 *   document, window or worker: a worker can run it as it is.
 * - nodeCount and completedDepth describe the last answer, for tests and the
 *   benchmark.
 */

import { allLines } from './line-detection.js';

/** Fits well inside a quarter second per move on one core, checks included. */
export const DEFAULT_BUDGET_MS = 150;
export const CLOCK_CHECK_NODES = 256;

const FREE = -1;
const NO_CELL = -1;
const DRAW_SCORE = 0;
const WIN_SCORE = 1_000_000;
/** Wins are scored sooner-is-better, so any score beyond this is a found win or loss. */
const DECIDED_SCORE = WIN_SCORE - 1000;
/** An open line's worth grows by this factor with each mark in it. */
const LINE_WEIGHT_FACTOR = 12;
/**
 * Below the root only the best few cells of each node are searched: with
 * three other seats between two of its own moves, a full width would keep the
 * search from ever seeing the mover's next move. Threats never depend on it:
 * forced cells are all tried.
 */
const CELLS_PER_NODE = 8;
/** Ordering: stopping another seat's line counts a little less than building one's own. */
const BLOCK_SHARE = 0.8;
/**
 * A free cell where the root seat holds two marks of two open lines: a mark
 * there makes two threats at once. Worth two threats at a leaf.
 */
const FORK_POINT_THREATS = 2;
/**
 * On another seat's turn, the share of its likely cell in the value; the
 * worst of the replies considered holds the rest. Against seats that play
 * otherwise than the hint, 0.3 lost fewer games than 0.5 and won as many
 * against medium.
 */
const LIKELY_SHARE = 0.3;

const TABLE_BITS = 17;
const TABLE_SIZE = 1 << TABLE_BITS;
const TABLE_MASK = TABLE_SIZE - 1;
const ZOBRIST_SEED = 0x5eed1e55;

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

/** Numbers from a fixed seed for the Zobrist keys, so hashes never depend on the injected random source. */
function seededInts(count, seed) {
  const ints = new Int32Array(count);
  let state = seed;
  for (let i = 0; i < count; i += 1) {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    ints[i] = t ^ (t >>> 14);
  }
  return ints;
}

function lineWeights(winCondition) {
  const weights = new Float64Array(winCondition + 1);
  for (let marks = 1; marks <= winCondition; marks += 1) weights[marks] = LINE_WEIGHT_FACTOR ** (marks - 1);
  return weights;
}

/** The lines and their tallies: how many cells of each line each seat holds. */
class LineBoard {
  constructor(gridSize, winCondition, seatCount) {
    const lines = allLines(gridSize, winCondition);
    this.cellCount = gridSize * gridSize;
    this.lineLength = winCondition;
    this.seatCount = seatCount;
    this.lineCount = lines.length;
    this.lineCells = Int16Array.from(lines.flat());
    this.linesThrough = Array.from({ length: this.cellCount }, (_, cell) => Int16Array.from(
      lines.flatMap((line, index) => (line.includes(cell) ? [index] : [])),
    ));
    this.cells = new Int8Array(this.cellCount);
    this.held = new Uint8Array(this.lineCount * seatCount);
    this.filled = new Uint8Array(this.lineCount);
    this.freeCount = 0;
    const keys = seededInts(2 * (this.cellCount * seatCount + seatCount), ZOBRIST_SEED);
    this.keysLow = keys.subarray(0, keys.length / 2);
    this.keysHigh = keys.subarray(keys.length / 2);
    this.hashLow = 0;
    this.hashHigh = 0;
  }

  /** @param {ReadonlyArray<number | null>} board */
  load(board) {
    this.cells.fill(FREE);
    this.held.fill(0);
    this.filled.fill(0);
    this.freeCount = this.cellCount;
    this.hashLow = 0;
    this.hashHigh = 0;
    board.forEach((seat, cell) => {
      if (seat !== null) this.place(cell, seat);
    });
  }

  place(cell, seat) {
    this.#mark(cell, seat, 1);
    this.cells[cell] = seat;
    this.freeCount -= 1;
  }

  remove(cell, seat) {
    this.#mark(cell, seat, -1);
    this.cells[cell] = FREE;
    this.freeCount += 1;
  }

  #mark(cell, seat, change) {
    const through = this.linesThrough[cell];
    for (let i = 0; i < through.length; i += 1) {
      const line = through[i];
      this.held[line * this.seatCount + seat] += change;
      this.filled[line] += change;
    }
    const key = cell * this.seatCount + seat;
    this.hashLow ^= this.keysLow[key];
    this.hashHigh ^= this.keysHigh[key];
  }

  /** The hash of the position with `mover` to move. */
  keyLow(mover) {
    return this.hashLow ^ this.keysLow[this.cellCount * this.seatCount + mover];
  }

  keyHigh(mover) {
    return this.hashHigh ^ this.keysHigh[this.cellCount * this.seatCount + mover];
  }

  /** Whether the seat holds every cell of the line but one, and that one is free. */
  isOneShort(line, seat) {
    const short = this.lineLength - 1;
    return this.filled[line] === short && this.held[line * this.seatCount + seat] === short;
  }

  hasWinningCell(seat) {
    for (let line = 0; line < this.lineCount; line += 1) {
      if (this.isOneShort(line, seat)) return true;
    }
    return false;
  }

  freeCellOf(line) {
    const start = line * this.lineLength;
    for (let i = start; i < start + this.lineLength; i += 1) {
      if (this.cells[this.lineCells[i]] === FREE) return this.lineCells[i];
    }
    return NO_CELL;
  }

  /** The seat holding every mark of the line, or FREE for an empty line or one two seats share. */
  ownerOf(line) {
    const filled = this.filled[line];
    if (filled === 0) return FREE;
    const base = line * this.seatCount;
    for (let seat = 0; seat < this.seatCount; seat += 1) {
      if (this.held[base + seat] === filled) return seat;
    }
    return FREE;
  }
}

export class LargeBoardSearch {
  #budgetMs;
  #now;
  #random;
  #maxDepth;
  #board = null;
  #rules = '';
  #weights = null;
  #root = 0;
  #deadline = 0;
  #nodes = 0;
  #completedDepth = 0;
  /** Per ply: the cells to try, and each cell's ordering score. */
  #moveLists = [];
  #moveScores = [];
  /** Scratch for move ordering: per cell, and per seat and cell (see #reckonWorths). */
  #emptyWorth = null;
  #lineWorth = null;
  #ownWorth = null;
  /** Per cell, the root's open lines one short of a threat that run through it (see #evaluate). */
  #forkMarks = null;
  #tableLow = new Int32Array(TABLE_SIZE);
  #tableHigh = new Int32Array(TABLE_SIZE);
  #tableScore = new Float64Array(TABLE_SIZE);
  #tableDepth = new Int8Array(TABLE_SIZE);
  #tableCell = new Int8Array(TABLE_SIZE);
  #tableFilled = new Uint8Array(TABLE_SIZE);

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
    const win = this.#winningCells(this.#root);
    if (win.length > 0) return win[0];
    const threats = this.#threatCells(this.#root);
    if (threats.length === 1) return threats[0];
    return this.#deepen(threats);
  }

  #start({ board, gridSize, winCondition, seatCount, mover }) {
    const rules = `${gridSize}/${winCondition}/${seatCount}`;
    if (rules !== this.#rules) {
      this.#rules = rules;
      const cellCount = gridSize * gridSize;
      this.#board = new LineBoard(gridSize, winCondition, seatCount);
      this.#weights = lineWeights(winCondition);
      this.#moveLists = Array.from({ length: cellCount + 1 }, () => new Int16Array(cellCount));
      this.#moveScores = Array.from({ length: cellCount + 1 }, () => new Float64Array(cellCount));
      this.#forkMarks = new Uint8Array(cellCount);
      this.#emptyWorth = new Float64Array(cellCount);
      this.#lineWorth = new Float64Array(cellCount);
      this.#ownWorth = new Float64Array(seatCount * cellCount);
    }
    this.#board.load(board);
    this.#root = mover;
    this.#nodes = 0;
    this.#completedDepth = 0;
    this.#tableFilled.fill(0);
    this.#deadline = this.#now() + this.#budgetMs;
  }

  /** The cells that complete a line of `seat`, without repeats. */
  #winningCells(seat) {
    const board = this.#board;
    const cells = [];
    for (let line = 0; line < board.lineCount; line += 1) {
      if (!board.isOneShort(line, seat)) continue;
      const cell = board.freeCellOf(line);
      if (!cells.includes(cell)) cells.push(cell);
    }
    return cells;
  }

  /** The cells where a seat that moves before `seat` moves again would complete a line. */
  #threatCells(seat) {
    const cells = [];
    for (let other = 0; other < this.#board.seatCount; other += 1) {
      if (other === seat) continue;
      for (const cell of this.#winningCells(other)) if (!cells.includes(cell)) cells.push(cell);
    }
    return cells;
  }

  /** Iterative deepening from the root; `threats` non-empty limits the root to those cells. */
  #deepen(threats) {
    const moves = threats.length > 0 ? threats : this.#orderedRootMoves();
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

  #orderedRootMoves() {
    const board = this.#board;
    const free = [];
    for (let cell = 0; cell < board.cellCount; cell += 1) if (board.cells[cell] === FREE) free.push(cell);
    for (let i = free.length - 1; i > 0; i -= 1) {
      const j = Math.floor(this.#random() * (i + 1));
      [free[i], free[j]] = [free[j], free[i]];
    }
    this.#reckonWorths();
    const worth = new Map(free.map((cell) => [cell, this.#worthFor(cell, this.#root)]));
    return free.sort((a, b) => worth.get(b) - worth.get(a));
  }

  #searchRoot(moves, depth) {
    const board = this.#board;
    const next = this.#nextSeat(this.#root);
    let bestScore = -Infinity;
    let bestCell = moves[0];
    for (const cell of moves) {
      board.place(cell, this.#root);
      const score = this.#search(next, depth - 1, 1);
      board.remove(cell, this.#root);
      if (score > bestScore) {
        bestScore = score;
        bestCell = cell;
      }
    }
    return { cell: bestCell, score: bestScore };
  }

  #nextSeat(seat) {
    return (seat + 1) % this.#board.seatCount;
  }

  /** The position's value for the root seat with `seat` to move, `ply` moves below the root. */
  #search(seat, depth, ply) {
    this.#countNode();
    const outcome = seat === this.#root ? this.#rootTurnOutcome(ply) : this.#otherTurnOutcome(seat, ply);
    if (outcome !== null) return outcome;
    if (depth === 0) return this.#evaluate();
    const slot = this.#board.keyLow(seat) & TABLE_MASK;
    if (this.#isStored(slot, seat, depth)) return fromTableScore(this.#tableScore[slot], ply);
    const { score, cell } = seat === this.#root ? this.#bestOfRoot(depth, ply, slot) : this.#replyOf(seat, depth, ply);
    this.#store(slot, seat, { depth, score, cell, ply });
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
    if (this.#nextSeat(seat) === this.#root && this.#winningCells(this.#root).length > 1) return WIN_SCORE - ply - 1;
    return null;
  }

  /** The root's best cell: it must stop every line another seat could complete, else its best ranked cells. */
  #bestOfRoot(depth, ply, slot) {
    const next = this.#nextSeat(this.#root);
    const count = this.#rootMoves(ply, slot);
    const moves = this.#moveLists[ply];
    let best = { score: -Infinity, cell: NO_CELL };
    for (let i = 0; i < count; i += 1) {
      const score = this.#scoreAfter(moves[i], this.#root, next, depth, ply);
      if (score > best.score) best = { score, cell: moves[i] };
    }
    return best;
  }

  #scoreAfter(cell, seat, next, depth, ply) {
    this.#board.place(cell, seat);
    const score = this.#search(next, depth - 1, ply + 1);
    this.#board.remove(cell, seat);
    return score;
  }

  /**
   * Another seat's turn: the likely cell (the hint's rule) counts
   * LIKELY_SHARE, the worst for the root of the replies a sensible seat
   * might play the rest.
   */
  #replyOf(seat, depth, ply) {
    const next = this.#nextSeat(seat);
    const likely = this.#likelyCell(seat);
    const likelyScore = this.#scoreAfter(likely, seat, next, depth, ply);
    let worst = likelyScore;
    for (const cell of this.#otherReplies(seat, likely)) {
      worst = Math.min(worst, this.#scoreAfter(cell, seat, next, depth, ply));
    }
    return { score: worst + LIKELY_SHARE * (likelyScore - worst), cell: likely };
  }

  /**
   * Besides the likely cell, what else a sensible seat might play: a cell
   * stopping a line of the root's, or, when the likely cell stops no line,
   * the cell the ordering finds best for the seat.
   */
  #otherReplies(seat, likely) {
    const rootWins = this.#winningCells(this.#root);
    if (rootWins.length > 0) return rootWins.filter((cell) => cell !== likely);
    if (this.#isBlock(likely)) return [];
    this.#reckonWorths();
    let best = NO_CELL;
    let bestWorth = -Infinity;
    for (let cell = 0; cell < this.#board.cellCount; cell += 1) {
      if (this.#board.cells[cell] !== FREE) continue;
      const worth = this.#worthFor(cell, seat);
      if (worth > bestWorth) {
        bestWorth = worth;
        best = cell;
      }
    }
    return best === likely ? [] : [best];
  }

  /** Whether the cell is the last free one of a line some seat holds the rest of. */
  #isBlock(cell) {
    const board = this.#board;
    const through = board.linesThrough[cell];
    for (let i = 0; i < through.length; i += 1) {
      if (board.filled[through[i]] === board.lineLength - 1 && board.ownerOf(through[i]) !== FREE) return true;
    }
    return false;
  }

  /**
   * The hint's rule for the seat: the lowest cell stopping the next seat's
   * line, else the lowest free cell of its fullest open line, else the lowest
   * free cell (its own line to complete is settled before).
   */
  #likelyCell(seat) {
    const board = this.#board;
    const block = this.#lowestWinningCell(this.#nextSeat(seat));
    if (block !== NO_CELL) return block;
    let found = NO_CELL;
    let mostHeld = -1;
    for (let line = 0; line < board.lineCount; line += 1) {
      const held = board.held[line * board.seatCount + seat];
      if (held !== board.filled[line]) continue;
      const cell = board.freeCellOf(line);
      if (cell === NO_CELL) continue;
      if (held > mostHeld || (held === mostHeld && cell < found)) {
        found = cell;
        mostHeld = held;
      }
    }
    return found !== NO_CELL ? found : board.cells.indexOf(FREE);
  }

  #lowestWinningCell(seat) {
    const board = this.#board;
    let found = NO_CELL;
    for (let line = 0; line < board.lineCount; line += 1) {
      if (!board.isOneShort(line, seat)) continue;
      const cell = board.freeCellOf(line);
      if (found === NO_CELL || cell < found) found = cell;
    }
    return found;
  }

  #countNode() {
    this.#nodes += 1;
    if (this.#nodes % CLOCK_CHECK_NODES === 0 && this.#now() >= this.#deadline) throw new SearchAborted();
  }

  /** Whether the table holds this position's value searched at least as deep. */
  #isStored(slot, mover, depth) {
    return this.#isEntryOf(slot, mover) && this.#tableDepth[slot] >= depth;
  }

  /** Whether the slot holds this very position, not another that shares its slot. */
  #isEntryOf(slot, mover) {
    return this.#tableFilled[slot] === 1 && this.#tableLow[slot] === this.#board.keyLow(mover)
      && this.#tableHigh[slot] === this.#board.keyHigh(mover);
  }

  #store(slot, mover, { depth, score, cell, ply }) {
    const board = this.#board;
    this.#tableLow[slot] = board.keyLow(mover);
    this.#tableHigh[slot] = board.keyHigh(mover);
    this.#tableScore[slot] = toTableScore(score, ply);
    this.#tableDepth[slot] = depth;
    this.#tableCell[slot] = cell;
    this.#tableFilled[slot] = 1;
  }

  /** Fills the ply's moves for the root seat, best first; it must stop every line the others could complete. */
  #rootMoves(ply, slot) {
    const forced = this.#threatCells(this.#root);
    const moves = this.#moveLists[ply];
    if (forced.length > 0) {
      forced.forEach((cell, i) => {
        moves[i] = cell;
      });
      return forced.length;
    }
    return this.#rankedMoves(ply, this.#tableCellAt(slot, this.#root));
  }

  /** The root's free cells by worth (the table's cell first), cut to CELLS_PER_NODE. */
  #rankedMoves(ply, tableCell) {
    const board = this.#board;
    const moves = this.#moveLists[ply];
    const scores = this.#moveScores[ply];
    let count = 0;
    this.#reckonWorths();
    for (let cell = 0; cell < board.cellCount; cell += 1) {
      if (board.cells[cell] !== FREE) continue;
      moves[count] = cell;
      scores[count] = cell === tableCell ? Infinity : this.#worthFor(cell, this.#root);
      count += 1;
    }
    sortByScore(moves, scores, count);
    return Math.min(count, CELLS_PER_NODE);
  }

  #tableCellAt(slot, keySeat) {
    return this.#isEntryOf(slot, keySeat) ? this.#tableCell[slot] : NO_CELL;
  }

  /**
   * What a mark in each free cell would do for each seat, from one pass over
   * the lines: an empty line counts 1, a line held by one seat its next
   * weight, in full for that seat and by BLOCK_SHARE for the others.
   */
  #reckonWorths() {
    const board = this.#board;
    const cellCount = board.cellCount;
    this.#emptyWorth.fill(0);
    this.#lineWorth.fill(0);
    this.#ownWorth.fill(0);
    for (let line = 0; line < board.lineCount; line += 1) {
      const filled = board.filled[line];
      const owner = board.ownerOf(line);
      if (filled > 0 && owner === FREE) continue;
      const worth = filled === 0 ? 1 : this.#weights[filled + 1];
      const start = line * board.lineLength;
      for (let i = start; i < start + board.lineLength; i += 1) {
        const cell = board.lineCells[i];
        if (board.cells[cell] !== FREE) continue;
        if (filled === 0) {
          this.#emptyWorth[cell] += worth;
        } else {
          this.#lineWorth[cell] += worth;
          this.#ownWorth[owner * cellCount + cell] += worth;
        }
      }
    }
  }

  /** A cell's worth for a seat, from the last reckoning. */
  #worthFor(cell, seat) {
    const own = this.#ownWorth[seat * this.#board.cellCount + cell];
    return this.#emptyWorth[cell] + own + BLOCK_SHARE * (this.#lineWorth[cell] - own);
  }

  /**
   * The root seat's open lines against everyone else's, each by how full it
   * is, and the root's fork points.
   */
  #evaluate() {
    const board = this.#board;
    let score = 0;
    let forkPoints = 0;
    for (let line = 0; line < board.lineCount; line += 1) {
      const owner = board.ownerOf(line);
      if (owner === FREE) continue;
      const worth = this.#weights[board.filled[line]];
      score += owner === this.#root ? worth : -worth;
      if (owner === this.#root && board.filled[line] === board.lineLength - 2) forkPoints += this.#markForkPoints(line);
    }
    this.#forkMarks.fill(0);
    return Math.round(score + forkPoints * FORK_POINT_THREATS * this.#weights[board.lineLength - 1]);
  }

  /** Counts the line on its free cells; answers how many of them it makes fork points. */
  #markForkPoints(line) {
    const board = this.#board;
    const start = line * board.lineLength;
    let made = 0;
    for (let i = start; i < start + board.lineLength; i += 1) {
      const cell = board.lineCells[i];
      if (board.cells[cell] !== FREE) continue;
      this.#forkMarks[cell] += 1;
      if (this.#forkMarks[cell] === FORK_POINT_THREATS) made += 1;
    }
    return made;
  }
}

/** Insertion sort by score, descending. */
function sortByScore(moves, scores, count) {
  for (let i = 1; i < count; i += 1) {
    const move = moves[i];
    const score = scores[i];
    let j = i - 1;
    while (j >= 0 && scores[j] < score) {
      moves[j + 1] = moves[j];
      scores[j + 1] = scores[j];
      j -= 1;
    }
    moves[j + 1] = move;
    scores[j + 1] = score;
  }
}

/** A win is stored as its distance from the node, not from the root, so a transposition reads it right. */
function toTableScore(score, ply) {
  if (score >= DECIDED_SCORE) return score + ply;
  if (score <= -DECIDED_SCORE) return score - ply;
  return score;
}

function fromTableScore(score, ply) {
  if (score >= DECIDED_SCORE) return score - ply;
  if (score <= -DECIDED_SCORE) return score + ply;
  return score;
}
