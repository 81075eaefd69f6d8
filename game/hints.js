/**
 * The cell a hint suggests to the seat to move. It places nothing: the match
 * decides whether a hint may be asked for and how long it shows.
 */

import { perfectPlay } from './ai.js';
import { allLines } from './line-detection.js';
import { isExactlySolvable } from './rules.js';

/**
 * On the 3×3 board of two seats: a best move under perfect play, the one the
 * hard level would take for that seat. On a larger board, the first rule
 * that gives a cell, each taking the lowest cell it allows:
 *   1. win: a cell that completes a line for the mover;
 *   2. block: a cell that would complete a line for the next seat;
 *   3. extend: a free cell of the open line (no other seat holds a cell of
 *      it) in which the mover already holds the most cells;
 *   4. the lowest free cell, when every line is closed.
 * @param {{ seats: ReadonlyArray<number | null>, gridSize: number, winCondition: number,
 *   seatCount: number, mover: number }} position seats: each cell's seat, null when free
 * @returns {number | null} null when no cell is free
 */
export function hintCell({ seats, gridSize, winCondition, seatCount, mover }) {
  if (isExactlySolvable(gridSize, winCondition, seatCount)) return perfectPlay(seats, mover).cell;
  const lines = allLines(gridSize, winCondition);
  const nextSeat = (mover + 1) % seatCount;
  return cellCompletingLine(lines, seats, mover)
    ?? cellCompletingLine(lines, seats, nextSeat)
    ?? cellExtendingLongestOpenLine(lines, seats, mover)
    ?? lowestFreeCell(seats);
}

/** Lines run from their starting cell, always to higher cell numbers, so a line's first free cell is its lowest. */
function firstFreeCell(line, seats) {
  return line.find((cell) => seats[cell] === null);
}

function isOpenFor(line, seats, seat) {
  return line.every((cell) => seats[cell] === null || seats[cell] === seat);
}

function cellsHeldBy(line, seats, seat) {
  return line.filter((cell) => seats[cell] === seat).length;
}

/**
 * The lowest cell that is the last free cell of a line the seat holds the rest of.
 * @param {number[][]} lines @param {ReadonlyArray<number | null>} seats @param {number} seat
 * @returns {number | null}
 */
export function cellCompletingLine(lines, seats, seat) {
  let found = null;
  for (const line of lines) {
    const isOneShort = isOpenFor(line, seats, seat) && cellsHeldBy(line, seats, seat) === line.length - 1;
    const cell = isOneShort ? firstFreeCell(line, seats) : undefined;
    if (cell !== undefined && (found === null || cell < found)) found = cell;
  }
  return found;
}

function cellExtendingLongestOpenLine(lines, seats, mover) {
  let found = null;
  let mostHeld = -1;
  for (const line of lines) {
    const cell = isOpenFor(line, seats, mover) ? firstFreeCell(line, seats) : undefined;
    if (cell === undefined) continue;
    const held = cellsHeldBy(line, seats, mover);
    if (held > mostHeld || (held === mostHeld && cell < found)) {
      found = cell;
      mostHeld = held;
    }
  }
  return found;
}

function lowestFreeCell(seats) {
  const cell = seats.indexOf(null);
  return cell === -1 ? null : cell;
}
