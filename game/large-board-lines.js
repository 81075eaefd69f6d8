/**
 * The position a large-board search works on: the board's lines and their
 * tallies, how many cells of each line each seat holds, kept up to date as
 * marks are placed and taken back.
 *
 * Contract:
 * - load(board) sets the position from a board of seats (null for a free
 *   cell); place and remove then change it one mark at a time, and a remove
 *   undoes its place exactly, hash included.
 * - keyLow and keyHigh are the two halves of a Zobrist hash of the marks and
 *   the seat to move. Its numbers come from a fixed seed, so a hash never
 *   depends on the search's random source.
 * - The questions (a seat's winning cells, the cells it must stop, the cells
 *   where it would make two lines to complete at once, a line's owner) only
 *   read the position.
 */

import { allLines } from './line-detection.js';

/** What a free cell holds, and the owner of a line no single seat holds. */
export const FREE = -1;
/** The answer when no cell fits. */
export const NO_CELL = -1;

const ZOBRIST_SEED = 0x5eed1e55;

/** Numbers from a fixed seed for the Zobrist keys. */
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

export class LineBoard {
  /** Scratch for forkCells: per cell, the seat's lines two short through it. */
  #forkCounts;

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
    this.#forkCounts = new Uint8Array(this.cellCount);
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

  nextSeat(seat) {
    return (seat + 1) % this.seatCount;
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

  /** The cells that complete a line of `seat`, without repeats. */
  winningCells(seat) {
    const cells = [];
    for (let line = 0; line < this.lineCount; line += 1) {
      if (!this.isOneShort(line, seat)) continue;
      const cell = this.freeCellOf(line);
      if (!cells.includes(cell)) cells.push(cell);
    }
    return cells;
  }

  lowestWinningCell(seat) {
    let found = NO_CELL;
    for (let line = 0; line < this.lineCount; line += 1) {
      if (!this.isOneShort(line, seat)) continue;
      const cell = this.freeCellOf(line);
      if (found === NO_CELL || cell < found) found = cell;
    }
    return found;
  }

  /**
   * The cells where a seat that moves before `seat` moves again would
   * complete a line, the soonest seat's first.
   */
  threatCells(seat) {
    const cells = [];
    for (let other = this.nextSeat(seat); other !== seat; other = this.nextSeat(other)) {
      for (const cell of this.winningCells(other)) if (!cells.includes(cell)) cells.push(cell);
    }
    return cells;
  }

  /** Whether the seat holds every mark of the line but two, so a mark in it makes a line to complete. */
  isTwoShort(line, seat) {
    const held = this.lineLength - 2;
    return this.filled[line] === held && this.held[line * this.seatCount + seat] === held;
  }

  /** Whether a mark of `seat` in the free cell would leave it a line to complete. */
  makesThreat(cell, seat) {
    const through = this.linesThrough[cell];
    for (let i = 0; i < through.length; i += 1) if (this.isTwoShort(through[i], seat)) return true;
    return false;
  }

  /** The free cells where a mark of `seat` would leave it two lines to complete at once, ascending. */
  forkCells(seat) {
    const counts = this.#forkCounts;
    counts.fill(0);
    for (let line = 0; line < this.lineCount; line += 1) {
      if (!this.isTwoShort(line, seat)) continue;
      const start = line * this.lineLength;
      for (let i = start; i < start + this.lineLength; i += 1) {
        if (this.cells[this.lineCells[i]] === FREE) counts[this.lineCells[i]] += 1;
      }
    }
    const cells = [];
    for (let cell = 0; cell < this.cellCount; cell += 1) if (counts[cell] >= 2) cells.push(cell);
    return cells;
  }

  /** Whether the cell is the last free one of a line some seat holds the rest of. */
  isBlock(cell) {
    const through = this.linesThrough[cell];
    for (let i = 0; i < through.length; i += 1) {
      if (this.filled[through[i]] === this.lineLength - 1 && this.ownerOf(through[i]) !== FREE) return true;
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
