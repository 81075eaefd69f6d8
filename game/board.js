/**
 * Boards of gridSize × gridSize cells in reading order from the top-left
 * corner, each cell the seat holding it or null when free: the free cells
 * of a board, and the board a recorded move list makes, checked move by move.
 */

import { isKnownSeat } from './players.js';

/** Plain decimal digits without a leading zero: the form a replay file gives a person's cell. */
const CELL_NUMBER_TEXT = /^(?:0|[1-9][0-9]*)$/;

/**
 * The cell number named by a recorded move's index, which a replay file
 * writes as decimal text for a person's move and as an integer for the
 * computer's. Only the exact form a cell's data-index holds is accepted as
 * text ("4", not "4.0", " 4", "04", "+4" or "-1"), so that text and integer
 * forms of one cell always agree; anything else names no cell.
 * Whether the cell lies on a given board is the caller's test.
 * @param {unknown} index
 * @returns {number | null}
 */
export function toCellNumber(index) {
  if (typeof index === 'number') {
    return Number.isSafeInteger(index) && index >= 0 ? index : null;
  }
  if (typeof index !== 'string' || !CELL_NUMBER_TEXT.test(index)) return null;
  const cell = Number(index);
  return Number.isSafeInteger(cell) ? cell : null;
}

/** The free cells of a board, ascending. @param {ReadonlyArray<number | null>} seats */
export function freeCells(seats) {
  const cells = [];
  seats.forEach((seat, cell) => {
    if (seat === null) cells.push(cell);
  });
  return cells;
}

/** A move list that cannot be replayed on its board. */
export class InvalidMoveListError extends Error {
  /**
   * @param {string} message
   * @param {number} moveNumber position in the list of the first faulty move (-1 when the list itself is faulty)
   */
  constructor(message, moveNumber) {
    super(message);
    this.name = 'InvalidMoveListError';
    this.moveNumber = moveNumber;
  }
}

/**
 * The board after the first `count` moves of a move list, as the seat index
 * holding each cell (null when free). Replays must pass the same rules as
 * play, so the whole list is checked, not only the first `count` moves:
 * throws InvalidMoveListError when the list is not an array, or a move names
 * no cell of this board, takes a cell already taken, or has a playerIdx that
 * is no seat; throws RangeError when `count` is not 0 to the list's length
 * or `gridSize` is not a positive integer.
 * @param {Array<{ index: string | number, playerIdx: number }>} moveHistory
 * @param {number} count
 * @param {number} gridSize
 * @returns {(number | null)[]}
 */
export function boardAfterMoves(moveHistory, count, gridSize) {
  if (!Number.isSafeInteger(gridSize) || gridSize < 1) {
    throw new RangeError(`board side ${gridSize} is not a positive integer`);
  }
  if (!Array.isArray(moveHistory)) {
    throw new InvalidMoveListError('the move list is not a list', -1);
  }
  if (!Number.isInteger(count) || count < 0 || count > moveHistory.length) {
    throw new RangeError(`move count ${count} is outside 0..${moveHistory.length}`);
  }
  const cells = cellsOfMoves(moveHistory, gridSize * gridSize);
  const seats = new Array(gridSize * gridSize).fill(null);
  for (let moveNumber = 0; moveNumber < count; moveNumber += 1) {
    seats[cells[moveNumber]] = moveHistory[moveNumber].playerIdx;
  }
  return seats;
}

/** The cell number of every move, checking each move against the board and the moves before it. */
function cellsOfMoves(moveHistory, cellCount) {
  const taken = new Set();
  return moveHistory.map((move, moveNumber) => {
    const cell = cellOfMove(move, moveNumber, cellCount);
    if (taken.has(cell)) {
      throw new InvalidMoveListError(`move ${moveNumber} takes cell ${cell}, already taken`, moveNumber);
    }
    taken.add(cell);
    return cell;
  });
}

function cellOfMove(move, moveNumber, cellCount) {
  if (typeof move !== 'object' || move === null) {
    throw new InvalidMoveListError(`move ${moveNumber} is not a move`, moveNumber);
  }
  if (!isKnownSeat(move.playerIdx)) {
    throw new InvalidMoveListError(`move ${moveNumber} has no seat ${String(move.playerIdx)}`, moveNumber);
  }
  const cell = toCellNumber(move.index);
  if (cell === null || cell >= cellCount) {
    throw new InvalidMoveListError(`move ${moveNumber} names no cell of the board`, moveNumber);
  }
  return cell;
}
