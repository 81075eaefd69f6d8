/**
 * The computer's choice of cell on the 3×3 board, at three levels, for
 * whichever seat is to move. Boards are the match's own: each cell's seat
 * (PERSON_SEAT or COMPUTER_SEAT), null when free. `random` is a function
 * returning a number in [0, 1): every choice among equals is drawn from it.
 */

import { freeCells } from './board.js';
import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';

/** The eight lines of the 3×3 board, in the order the medium level prefers them. */
const THREE_BY_THREE_LINES = Object.freeze([
  [0, 1, 2], [3, 4, 5], [6, 7, 8],
  [0, 3, 6], [1, 4, 7], [2, 5, 8],
  [0, 4, 8], [2, 4, 6],
].map((line) => Object.freeze(line)));

/**
 * A free cell, every one equally likely.
 * @param {ReadonlyArray<number | null>} seats
 * @param {() => number} random
 * @returns {number | null} null on a full board
 */
export function getEasyAiMove(seats, random) {
  return randomOf(freeCells(seats), random);
}

/**
 * Complete its own line if it can, else block the other seat's, else a random cell.
 * @param {ReadonlyArray<number | null>} seats
 * @param {() => number} random
 * @param {number} [mover] the seat to move
 * @returns {number | null}
 */
export function getMediumAiMove(seats, random, mover = COMPUTER_SEAT) {
  const winningCell = cellCompletingLine(seats, mover);
  if (winningCell !== null) return winningCell;
  const blockingCell = cellCompletingLine(seats, otherSeat(mover));
  if (blockingCell !== null) return blockingCell;
  return getEasyAiMove(seats, random);
}

/** The free cell of the first line in which `seat` holds the two others. */
function cellCompletingLine(seats, seat) {
  for (const line of THREE_BY_THREE_LINES) {
    const freeOfLine = line.filter((cell) => seats[cell] === null);
    const ownCells = line.filter((cell) => seats[cell] === seat);
    if (freeOfLine.length === 1 && ownCells.length === 2) return freeOfLine[0];
  }
  return null;
}

/**
 * The hard level's cell: one of those with the best exact value for the
 * seat to move (the quickest win, else a draw, else the slowest loss),
 * drawn from `random` among equals. The board is left as it was.
 * @param {ReadonlyArray<number | null>} seats
 * @param {() => number} random
 * @param {number} [mover] the seat to move
 * @returns {number | null} null when no cell is free
 * @throws {RangeError} for a board of another size, another seat, or a position that holds a line
 */
export function getHardAiMove(seats, random, mover = COMPUTER_SEAT) {
  return randomOf(bestCells(seats, mover), random);
}

/**
 * Every cell of the best exact value for the seat to move, ascending: a
 * sooner win is better than a later one, and a later loss than a sooner.
 * @param {ReadonlyArray<number | null>} seats @param {number} mover
 * @returns {number[]} empty on a full board
 */
export function bestCells(seats, mover) {
  const { own, other } = undecidedCellSets(seats, mover);
  const values = cellValues(own, other);
  const best = Math.max(...values.map(({ value }) => value));
  return values.filter(({ value }) => value === best).map(({ cell }) => cell);
}

/**
 * Answers ahead of play the positions the computer can meet in a match,
 * whoever opens, so that no move of a match waits for a search.
 */
export function prepareHardAi() {
  valueOf(NO_CELLS, NO_CELLS);
}

/**
 * The outcome of a 3×3 position that holds no line under perfect play, and
 * the lowest of the cells that keep it for the seat to move, however soon.
 * @param {ReadonlyArray<number | null>} seats each cell's seat (PERSON_SEAT or COMPUTER_SEAT), null when free
 * @param {number} mover PERSON_SEAT or COMPUTER_SEAT
 * @returns {{ cell: number | null, winner: number | null }} cell null on a full board; winner
 *   the seat that can force a win, null when best play on both sides draws
 * @throws {RangeError} for a board of another size, another seat, or a position that holds a line
 */
export function perfectPlay(seats, mover) {
  const { own, other } = undecidedCellSets(seats, mover);
  const values = cellValues(own, other);
  if (values.length === 0) return { cell: null, winner: null };
  const outcome = Math.max(...values.map(({ value }) => Math.sign(value)));
  const { cell } = values.find(({ value }) => Math.sign(value) === outcome);
  const winners = { [-1]: otherSeat(mover), 0: null, 1: mover };
  return { cell, winner: winners[outcome] };
}

const CELL_COUNT = 9;
const ALL_CELLS = (1 << CELL_COUNT) - 1;

/** A side's cells are a set of bits, bit n for cell n: a line test is one mask. */
const NO_CELLS = 0;

function cellBit(cell) {
  return 1 << cell;
}

function otherSeat(seat) {
  return seat === COMPUTER_SEAT ? PERSON_SEAT : COMPUTER_SEAT;
}

function randomOf(cells, random) {
  return cells.length === 0 ? null : cells[Math.floor(random() * cells.length)];
}

/** The mover's and the other side's cells of a 3×3 board that holds no line. */
function undecidedCellSets(seats, mover) {
  if (seats.length !== CELL_COUNT) throw new RangeError('the search is defined on the 3×3 board only');
  if (mover !== COMPUTER_SEAT && mover !== PERSON_SEAT) throw new RangeError(`${mover} is neither side`);
  let own = NO_CELLS;
  let other = NO_CELLS;
  seats.forEach((seat, cell) => {
    if (seat === mover) own |= cellBit(cell);
    else if (seat === otherSeat(mover)) other |= cellBit(cell);
    else if (seat !== null) throw new RangeError(`cell ${cell} holds ${seat}, neither side's`);
  });
  if (holdsAnyLine(own) || holdsAnyLine(other)) throw new RangeError('the position is already decided');
  return { own, other };
}

const LINE_MASKS = THREE_BY_THREE_LINES.map((line) => line.reduce((mask, cell) => mask | cellBit(cell), NO_CELLS));
const LINE_MASKS_THROUGH_CELL = Array.from(
  { length: CELL_COUNT },
  (_, cell) => LINE_MASKS.filter((mask) => (mask & cellBit(cell)) !== 0),
);

function holdsAnyLine(cells) {
  return LINE_MASKS.some((mask) => (cells & mask) === mask);
}

/** A move can complete only lines through its own cell, so no other line needs a test. */
function completesLine(cells, cell) {
  const masks = LINE_MASKS_THROUGH_CELL[cell];
  for (let i = 0; i < masks.length; i += 1) {
    if ((cells & masks[i]) === masks[i]) return true;
  }
  return false;
}

/**
 * Values for the side to move: WIN_NOW for a line completed by this move,
 * one less for each move before a win, the same scale below zero for a
 * loss, 0 for a draw. A value handed up a move changes sides and moves one
 * step towards 0, so a sooner win always scores higher.
 */
const WIN_NOW = 10;

function valueAfterReply(replyValue) {
  return -replyValue + Math.sign(replyValue);
}

/** Each free cell's value for the side holding `own`. */
function cellValues(own, other) {
  const values = [];
  for (let cell = 0; cell < CELL_COUNT; cell += 1) {
    const bit = cellBit(cell);
    if (((own | other) & bit) !== 0) continue;
    const value = completesLine(own | bit, cell) ? WIN_NOW : valueAfterReply(valueOf(other, own | bit));
    values.push({ cell, value });
  }
  return values;
}

/**
 * Remembered values of positions without a line, keyed by the mover's and
 * the other side's cells; each stored with VALUE_OFFSET added, so 0 means
 * not yet searched. A position's value depends only on its cells, so each
 * is searched once per run.
 */
const VALUE_OFFSET = 64;
const knownValues = new Int8Array(1 << (2 * CELL_COUNT));

/**
 * The best value of a position without a line for the side holding `own`.
 * A win now cannot be beaten, so the rest of the cells are skipped. This
 * runs some ten thousand times while the table is built, so its steps are
 * written out rather than called.
 */
function valueOf(own, other) {
  const key = (own << CELL_COUNT) | other;
  if (knownValues[key] !== 0) return knownValues[key] - VALUE_OFFSET;
  const free = ALL_CELLS & ~(own | other);
  let best = free === 0 ? 0 : -Infinity;
  for (let cell = 0; cell < CELL_COUNT && best < WIN_NOW; cell += 1) {
    const bit = 1 << cell;
    if ((free & bit) === 0) continue;
    const value = completesLine(own | bit, cell) ? WIN_NOW : valueAfterReply(valueOf(other, own | bit));
    if (value > best) best = value;
  }
  knownValues[key] = best + VALUE_OFFSET;
  return best;
}
