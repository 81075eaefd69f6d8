/**
 * How the large-board search expects the other seats to answer the mover:
 * most likely by the hint's rule, drawing among the cells it allows as
 * Medium does, but never counted on where a careful player would answer
 * worse for the mover: one who takes its line, stops any line another seat
 * could complete before it moves again, makes two lines to complete at
 * once, and stops another seat's cell that would.
 *
 * Contract:
 * - A seat with a line to complete takes it; the search settles that before
 *   asking here.
 * - repliesOf(seat) answers the seat's cells to weigh and each one's share
 *   of the likely value. First the hint's rule's: the cells stopping the
 *   next seat's line, else the free cells of its fullest open lines, else
 *   every free cell. A draw among them matters to the mover by what the
 *   cell does: whether it makes the seat two lines to complete, stops a
 *   line, makes one line to complete, or takes another seat's cell for two;
 *   so the lowest cell of each kind stands for its kind, with the share of
 *   the allowed cells of that kind. (Taken as the lowest cell alone, as the
 *   hint plays, a draw that stops no one or makes a fork came as a surprise,
 *   and Medium won games off the hard level.) Then the careful cells, with
 *   no share:
 *   - when any other seat, the mover included, could complete a line before
 *     this seat moves again, every cell that stops one, the soonest seat's
 *     first (a later seat's line may still be stopped by the seats between,
 *     so seats are expected to block one another); a block that also leaves
 *     the seat two lines to complete comes first among its seat's;
 *   - otherwise its own cells that make two lines to complete at once, then
 *     another seat's such cells, the soonest seat's first, then the cell the
 *     move ordering ranks best for it; at most QUIET_REPLIES cells.
 * - replyValue mixes the likely value at LIKELY_SHARE with the worst for the
 *   mover of all the cells. The worst alone (a paranoid search) takes every
 *   seat as playing against the mover and drew nearly every game; the likely
 *   value alone would trust the others to leave its threats open.
 * - It only reads the position.
 */

import { FREE, NO_CELL } from './large-board-lines.js';

/**
 * The share of the likely value; the worst of the replies considered holds
 * the rest. Against two or three Medium, 0.85 won more games than 0.7 or
 * 0.95, and lost none more against careful players.
 */
const LIKELY_SHARE = 0.85;
/** Without a line to stop, a seat's few candidate cells: enough for its forks and the blocks of others'. */
const QUIET_REPLIES = 3;
/** The kinds of cell the hint's rule may draw, by what the draw does: see #hintRuleCells. */
const PLAIN_KIND = 0;
const SPOIL_KIND = 1;
const THREAT_KIND = 2;
const BLOCK_KIND = 3;
const FORK_KIND = 4;
const KIND_COUNT = 5;

/** A seat's value to the mover, from its likely value and the worst of its replies'. */
export function replyValue(likelyScore, worstScore) {
  return worstScore + LIKELY_SHARE * (likelyScore - worstScore);
}

export class ReplyModel {
  #board;
  #ordering;
  /** Marks the cells already gathered by one call of #fullestLineCells. */
  #stamps;
  #stamp = 0;

  /**
   * @param {import('./large-board-lines.js').LineBoard} board
   * @param {import('./large-board-ordering.js').MoveOrdering} ordering
   */
  constructor(board, ordering) {
    this.#board = board;
    this.#ordering = ordering;
    this.#stamps = new Uint32Array(board.cellCount);
  }

  /**
   * @param {number} seat
   * @returns {{ cells: number[], shares: number[] }} the cells, never none while a cell is free, and each
   *   one's chance under the hint's rule (0 for a cell only a careful player would take)
   */
  repliesOf(seat) {
    const ownForks = this.#board.forkCells(seat);
    const likely = this.#hintRuleCells(seat, ownForks);
    const careful = this.#carefulCells(seat, ownForks).filter((cell) => !likely.cells.includes(cell));
    return { cells: [...likely.cells, ...careful], shares: [...likely.shares, ...careful.map(() => 0)] };
  }

  /** The hint's rule's cells for the seat, the lowest of each kind, with the kind's share (see the contract). */
  #hintRuleCells(seat, ownForks) {
    const board = this.#board;
    const block = board.lowestWinningCell(board.nextSeat(seat));
    if (block !== NO_CELL) return { cells: [block], shares: [1] };
    const allowed = this.#fullestLineCells(seat);
    if (allowed.length === 0) allowed.push(...this.#freeCells());
    if (allowed.length === 1) return { cells: allowed, shares: [1] };
    const othersForks = this.#othersForkCells(seat);
    const lowest = new Array(KIND_COUNT).fill(NO_CELL);
    const counts = new Array(KIND_COUNT).fill(0);
    for (const cell of allowed) {
      let kind = PLAIN_KIND;
      if (ownForks.includes(cell)) kind = FORK_KIND;
      else if (board.isBlock(cell)) kind = BLOCK_KIND;
      else if (board.makesThreat(cell, seat)) kind = THREAT_KIND;
      else if (othersForks.includes(cell)) kind = SPOIL_KIND;
      counts[kind] += 1;
      if (lowest[kind] === NO_CELL || cell < lowest[kind]) lowest[kind] = cell;
    }
    const cells = [];
    const shares = [];
    lowest.forEach((cell, kind) => {
      if (cell === NO_CELL) return;
      cells.push(cell);
      shares.push(counts[kind] / allowed.length);
    });
    return { cells, shares };
  }

  /** Every free cell, ascending. */
  #freeCells() {
    const cells = [];
    for (let cell = 0; cell < this.#board.cellCount; cell += 1) if (this.#board.cells[cell] === FREE) cells.push(cell);
    return cells;
  }

  /** The cells where another seat would make two lines to complete at once. */
  #othersForkCells(seat) {
    const board = this.#board;
    const cells = [];
    for (let other = board.nextSeat(seat); other !== seat; other = board.nextSeat(other)) cells.push(...board.forkCells(other));
    return cells;
  }

  /** The free cells of the seat's open lines that hold the most of its marks, each once. */
  #fullestLineCells(seat) {
    const board = this.#board;
    let mostHeld = -1;
    for (let line = 0; line < board.lineCount; line += 1) {
      const held = board.held[line * board.seatCount + seat];
      if (held === board.filled[line] && held < board.lineLength && held > mostHeld) mostHeld = held;
    }
    this.#stamp += 1;
    const cells = [];
    for (let line = 0; line < board.lineCount; line += 1) {
      const held = board.held[line * board.seatCount + seat];
      if (held !== mostHeld || held !== board.filled[line]) continue;
      const start = line * board.lineLength;
      for (let i = start; i < start + board.lineLength; i += 1) {
        const cell = board.lineCells[i];
        if (board.cells[cell] !== FREE || this.#stamps[cell] === this.#stamp) continue;
        this.#stamps[cell] = this.#stamp;
        cells.push(cell);
      }
    }
    return cells;
  }

  #carefulCells(seat, ownForks) {
    const board = this.#board;
    const blocks = this.#blocksFor(seat, ownForks);
    if (blocks.length > 0) return blocks;
    const cells = [...ownForks];
    for (let other = board.nextSeat(seat); other !== seat && cells.length < QUIET_REPLIES; other = board.nextSeat(other)) {
      for (const cell of board.forkCells(other)) if (!cells.includes(cell)) cells.push(cell);
    }
    const best = this.#ordering.bestCellFor(seat);
    if (!cells.includes(best)) cells.push(best);
    return cells.slice(0, QUIET_REPLIES);
  }

  /** The cells stopping another seat's line, seat by seat from the soonest, forks of its own first within each. */
  #blocksFor(seat, ownForks) {
    const board = this.#board;
    const blocks = [];
    for (let other = board.nextSeat(seat); other !== seat; other = board.nextSeat(other)) {
      const cells = board.winningCells(other).filter((cell) => !blocks.includes(cell));
      cells.sort((a, b) => Number(ownForks.includes(b)) - Number(ownForks.includes(a)));
      blocks.push(...cells);
    }
    return blocks;
  }
}
