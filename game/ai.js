/**
 * The computer opponent's choice of cell on the 3×3 board, at three levels.
 * Boards are the match's own: each cell's seat, null when free; the computer
 * holds COMPUTER_SEAT and the person PERSON_SEAT. `random` is a function
 * returning a number in [0, 1).
 */

import { freeCells } from './board.js';
import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';

/** The eight lines of the 3×3 board, in the order the medium level prefers them. */
const THREE_BY_THREE_LINES = Object.freeze([
  [0, 1, 2], [3, 4, 5], [6, 7, 8],
  [0, 3, 6], [1, 4, 7], [2, 5, 8],
  [0, 4, 8], [2, 4, 6],
].map((line) => Object.freeze(line)));

const WIN_SCORE = 10;
const LOSS_SCORE = -10;
const TIE_SCORE = 0;

/**
 * A free cell, every one equally likely.
 * @param {ReadonlyArray<number | null>} seats
 * @param {() => number} random
 * @returns {number | null} null on a full board
 */
export function getEasyAiMove(seats, random) {
  const cells = freeCells(seats);
  if (cells.length === 0) return null;
  return cells[Math.floor(random() * cells.length)];
}

/**
 * Complete its own line if it can, else block the person's, else a random cell.
 * @param {ReadonlyArray<number | null>} seats
 * @param {() => number} random
 * @returns {number | null}
 */
export function getMediumAiMove(seats, random) {
  const winningCell = cellCompletingLine(seats, COMPUTER_SEAT);
  if (winningCell !== null) return winningCell;
  const blockingCell = cellCompletingLine(seats, PERSON_SEAT);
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
 * The cell the full search picks for the computer on this board. The board
 * is left as it was.
 * @param {ReadonlyArray<number | null>} seats
 * @returns {number | undefined} undefined when the game is already over
 */
export function getHardAiMove(seats) {
  return minimax(seats, COMPUTER_SEAT).index;
}

/**
 * Full search of the remaining game on the 3×3 board: +10 when the
 * computer's seat holds a line, −10 for the person's (tested first), 0 for
 * a full board, no term for depth; among equal scores the lowest cell wins.
 * A position's answer depends only on its cells and the side to move, so
 * each one is searched once and remembered; later calls answer at once.
 * @param {ReadonlyArray<number | null>} seats nine cells, each null, COMPUTER_SEAT or PERSON_SEAT; left as it was
 * @param {number} mover the seat to move: COMPUTER_SEAT or PERSON_SEAT
 * @returns {{ index: number, score: number } | { score: number }} score alone at the end of a game
 * @throws {RangeError} for a board of another size, another seat in a cell, or a mover who is neither side
 */
export function minimax(seats, mover) {
  if (mover !== COMPUTER_SEAT && mover !== PERSON_SEAT) throw new RangeError(`${mover} is neither side`);
  const { aiCells, personCells } = seatCellSetsOf(seats);
  if (holdsAnyLine(personCells)) return { score: LOSS_SCORE };
  if (holdsAnyLine(aiCells)) return { score: WIN_SCORE };
  const answer = solve(aiCells, personCells, mover === COMPUTER_SEAT);
  const cell = cellOfAnswer(answer);
  const score = SCORES[outcomeOfAnswer(answer)];
  return cell === NO_CELL ? { score } : { index: cell, score };
}

/**
 * Answers ahead of play every position the computer can meet in a match,
 * whoever opens and whatever the person plays, so that no move of a match
 * waits for a search.
 */
export function prepareHardAi() {
  const emptyBoard = new Array(CELL_COUNT).fill(null);
  /* Through minimax itself, so that the first move of a match finds its whole path ready too. */
  minimax(emptyBoard, COMPUTER_SEAT);
  minimax(emptyBoard, PERSON_SEAT);
}

/**
 * The exact value of a 3×3 position that holds no line, and the cell the
 * hard level would take in it: the lowest of the cells that keep the best
 * outcome for the seat to move. Read from, and added to, the hard level's
 * own table; the computer's seat keys the computer's cells whichever seat
 * moves, so every position of a match is the table's own entry.
 * @param {ReadonlyArray<number | null>} seats each cell's seat (PERSON_SEAT or COMPUTER_SEAT), null when free
 * @param {number} mover PERSON_SEAT or COMPUTER_SEAT
 * @returns {{ cell: number | null, winner: number | null }} cell null on a full board; winner
 *   the seat that can force a win, null when best play on both sides draws
 * @throws {RangeError} for a board of another size, another seat, or a position that holds a line
 */
export function perfectPlay(seats, mover) {
  const { aiCells, personCells } = seatCellSetsOf(seats);
  if (holdsAnyLine(aiCells) || holdsAnyLine(personCells)) throw new RangeError('the position is already decided');
  const answer = solve(aiCells, personCells, mover === COMPUTER_SEAT);
  const cell = cellOfAnswer(answer);
  return { cell: cell === NO_CELL ? null : cell, winner: WINNER_OF_OUTCOME[outcomeOfAnswer(answer)] };
}

const CELL_COUNT = 9;

/** A side's cells are a set of bits, bit n for cell n: a line test is one mask. */
const NO_CELLS = 0;

function cellBit(cell) {
  return 1 << cell;
}

/** Each side's cells of a 3×3 board. */
function seatCellSetsOf(seats) {
  if (seats.length !== CELL_COUNT) throw new RangeError('the search is defined on the 3×3 board only');
  let aiCells = NO_CELLS;
  let personCells = NO_CELLS;
  seats.forEach((seat, cell) => {
    if (seat === COMPUTER_SEAT) aiCells |= cellBit(cell);
    else if (seat === PERSON_SEAT) personCells |= cellBit(cell);
    else if (seat !== null) throw new RangeError(`cell ${cell} holds ${seat}, neither side's`);
  });
  return { aiCells, personCells };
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

/** Outcomes in the order of their scores, so comparing outcomes compares scores. */
const LOSS = 0;
const TIE = 1;
const WIN = 2;
const SCORES = [LOSS_SCORE, TIE_SCORE, WIN_SCORE];
/** The outcomes are the computer's: its loss is the person's win. */
const WINNER_OF_OUTCOME = [PERSON_SEAT, null, COMPUTER_SEAT];
const NO_CELL = -1;

/**
 * Remembered answers for positions without a line, keyed by both sides'
 * cells and the side to move, each a byte: outcome + 1 in the high half,
 * cell + 1 in the low half; 0 means not yet searched.
 */
const knownAnswers = new Uint8Array(1 << (2 * CELL_COUNT + 1));
const OUTCOME_SHIFT = 4;
const CELL_PART = 0xf;

function cellOfAnswer(answer) {
  return (answer & CELL_PART) - 1;
}

function outcomeOfAnswer(answer) {
  return (answer >> OUTCOME_SHIFT) - 1;
}

function solve(aiCells, personCells, isComputerMoving) {
  const key = (((personCells << CELL_COUNT) | aiCells) << 1) | (isComputerMoving ? 1 : 0);
  if (knownAnswers[key] === 0) knownAnswers[key] = searchPosition(aiCells, personCells, isComputerMoving);
  return knownAnswers[key];
}

/**
 * The best cell of a position that holds no line; a board with no free cell
 * is a tie. Only a strictly better outcome replaces the best so far, so the
 * lowest cell wins a tie of scores. Once the computer finds a win no later
 * cell can beat it and the computer will never play one, so the rest are
 * skipped. The person's cells are all searched, since the person may play
 * any of them: one search from the empty board thus leaves every position
 * of play in the table. This runs some ten thousand times while the table
 * is built, so its steps are written out rather than called.
 */
function searchPosition(aiCells, personCells, isComputerMoving) {
  const takenCells = aiCells | personCells;
  let bestCell = NO_CELL;
  let bestOutcome = TIE;
  for (let cell = 0; cell < CELL_COUNT; cell += 1) {
    const bit = 1 << cell;
    if ((takenCells & bit) !== 0) continue;
    let outcome;
    if (isComputerMoving) {
      outcome = completesLine(aiCells | bit, cell) ? WIN : (solve(aiCells | bit, personCells, false) >> OUTCOME_SHIFT) - 1;
    } else {
      outcome = completesLine(personCells | bit, cell) ? LOSS : (solve(aiCells, personCells | bit, true) >> OUTCOME_SHIFT) - 1;
    }
    if (bestCell === NO_CELL || (isComputerMoving ? outcome > bestOutcome : outcome < bestOutcome)) {
      bestCell = cell;
      bestOutcome = outcome;
    }
    if (isComputerMoving && bestOutcome === WIN) break;
  }
  return ((bestOutcome + 1) << OUTCOME_SHIFT) | (bestCell + 1);
}
