/**
 * The large-board search's move ordering: which cells it tries first, and
 * below the root which few it tries at all.
 *
 * Contract:
 * - A cell's worth for a seat comes from one pass over the lines: an empty
 *   line through it counts 1, a line held by one seat its next weight, in
 *   full for that seat and by BLOCK_SHARE for the others. A line two seats
 *   share counts for no one. A cell where a seat's mark would make two lines
 *   to complete at once adds FORK_THREATS threats' weight the same way, so
 *   every seat's forks are made or stopped early.
 * - rootOrder shuffles the free cells with the injected random source, then
 *   sorts them by worth, so equal cells vary between matches; it is the only
 *   use of chance in the search.
 * - rankMoves fills one ply's list best first, the table's cell ahead of
 *   all, and answers how many to try: at most CELLS_PER_NODE. Lists are kept
 *   per ply, so a deeper node never overwrites one still being walked.
 * - It only reads the position.
 */

import { FREE, NO_CELL } from './large-board-lines.js';

/**
 * Below the root only the best few cells of each node are searched: with
 * three other seats between two of its own moves, a full width would keep the
 * search from ever seeing the mover's next move. Threats never depend on it:
 * forced cells are all tried.
 */
const CELLS_PER_NODE = 8;
/** Stopping another seat's line counts a little less than building one's own. */
const BLOCK_SHARE = 0.8;
/** A fork point is worth two lines one short, as at a leaf. */
const FORK_THREATS = 2;

export class MoveOrdering {
  #board;
  #weights;
  /** Per ply: the cells to try, and each cell's ordering score. */
  #moveLists;
  #moveScores;
  /** Per cell, and per seat and cell (see #reckon). */
  #emptyWorth;
  #lineWorth;
  #ownWorth;
  /** Per seat and cell, the seat's lines two short through the cell. */
  #forkMarks;

  /** @param {import('./large-board-lines.js').LineBoard} board @param {Float64Array} weights */
  constructor(board, weights) {
    const { cellCount, seatCount } = board;
    this.#board = board;
    this.#weights = weights;
    this.#moveLists = Array.from({ length: cellCount + 1 }, () => new Int16Array(cellCount));
    this.#moveScores = Array.from({ length: cellCount + 1 }, () => new Float64Array(cellCount));
    this.#emptyWorth = new Float64Array(cellCount);
    this.#lineWorth = new Float64Array(cellCount);
    this.#ownWorth = new Float64Array(seatCount * cellCount);
    this.#forkMarks = new Uint8Array(seatCount * cellCount);
  }

  /** The list rankMoves or setMoves last filled for the ply. */
  movesAt(ply) {
    return this.#moveLists[ply];
  }

  /** Fills the ply's list with the given cells as they are; answers their count. */
  setMoves(ply, cells) {
    const moves = this.#moveLists[ply];
    cells.forEach((cell, i) => {
      moves[i] = cell;
    });
    return cells.length;
  }

  /** The seat's free cells by worth (`tableCell` first), cut to CELLS_PER_NODE. */
  rankMoves(ply, seat, tableCell) {
    const board = this.#board;
    const moves = this.#moveLists[ply];
    const scores = this.#moveScores[ply];
    let count = 0;
    this.#reckon();
    for (let cell = 0; cell < board.cellCount; cell += 1) {
      if (board.cells[cell] !== FREE) continue;
      moves[count] = cell;
      scores[count] = cell === tableCell ? Infinity : this.#worthFor(cell, seat);
      count += 1;
    }
    sortByScore(moves, scores, count);
    return Math.min(count, CELLS_PER_NODE);
  }

  /** Every free cell for the seat, best first, equal cells in a random order. */
  rootOrder(seat, random) {
    const board = this.#board;
    const free = [];
    for (let cell = 0; cell < board.cellCount; cell += 1) if (board.cells[cell] === FREE) free.push(cell);
    for (let i = free.length - 1; i > 0; i -= 1) {
      const j = Math.floor(random() * (i + 1));
      [free[i], free[j]] = [free[j], free[i]];
    }
    this.#reckon();
    const worth = new Map(free.map((cell) => [cell, this.#worthFor(cell, seat)]));
    return free.sort((a, b) => worth.get(b) - worth.get(a));
  }

  /** The free cell of most worth for the seat, the lowest of equals. */
  bestCellFor(seat) {
    this.#reckon();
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
    return best;
  }

  /** What a mark in each free cell would do for each seat. */
  #reckon() {
    const board = this.#board;
    const cellCount = board.cellCount;
    this.#emptyWorth.fill(0);
    this.#lineWorth.fill(0);
    this.#ownWorth.fill(0);
    this.#forkMarks.fill(0);
    const forkWorth = FORK_THREATS * this.#weights[board.lineLength - 1];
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
          const mark = owner * cellCount + cell;
          const fork = filled === board.lineLength - 2 && ++this.#forkMarks[mark] === FORK_THREATS ? forkWorth : 0;
          this.#lineWorth[cell] += worth + fork;
          this.#ownWorth[mark] += worth + fork;
        }
      }
    }
  }

  /** A cell's worth for a seat, from the last reckoning. */
  #worthFor(cell, seat) {
    const own = this.#ownWorth[seat * this.#board.cellCount + cell];
    return this.#emptyWorth[cell] + own + BLOCK_SHARE * (this.#lineWorth[cell] - own);
  }
}

/** Insertion sort by score, descending; equal scores keep their order. */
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
