/**
 * What a review tells of a 3×3 match of two seats under perfect play: the
 * value of each position for the seat to move, and whether each move kept
 * the best outcome its seat could force. Read from the hard level's exact
 * table, so a review judges moves as the unbeatable computer plays them.
 * Larger boards have no exact evaluation and get no judgement.
 */

import { perfectPlay } from './ai.js';
import { toCellNumber } from './board.js';
import { isExactlySolvable } from './hints.js';
import { checkWin } from './line-detection.js';
import { FIRST_SEAT, playerConfig } from './players.js';

export const NOT_COVERED_TEXT = 'Analysis covers the 3×3 game only';
const BEST_MOVE_TEXT = 'Best move';
const WIN_THROWN_TO_DRAW_TEXT = 'Mistake: let a won game go to a draw';
const DRAW_WITH_BEST_PLAY_TEXT = 'Draw with best play';
const DRAWN_TEXT = 'Ended in a draw';

const BOTH_SEATS = Object.freeze([0, 1]);
/** Outcomes for one seat, in the order of their worth to it. */
const LOSS = 0;
const DRAW = 1;
const WIN = 2;

/**
 * @typedef {object} PositionAnalysis
 * @property {string} value who can force what from here, or how the match ended
 * @property {string | null} judgement of the move that led here; null at the empty board, for a
 *   move made once the match was already decided, and on boards the analysis does not cover
 * @property {boolean} isMistake
 *
 * @typedef {object} MatchAnalysis
 * @property {boolean} isCovered
 * @property {PositionAnalysis[]} positions one per review position, the empty board first
 * @property {number | null} firstMistake the review position of the first mistaken move
 */

/**
 * @param {{ moveHistory: ReadonlyArray<{ index: string | number, playerIdx: number }>, gridSize: number,
 *   winCondition: number, seatCount: number }} match moves already checked against the board
 * @returns {MatchAnalysis}
 */
export function analyseMatch({ moveHistory, gridSize, winCondition, seatCount }) {
  if (!isExactlySolvable(gridSize, winCondition, seatCount)) return notCovered(moveHistory.length);
  const values = positionValues(moveHistory, { gridSize, winCondition });
  const positions = values.map((value, count) => ({
    value: valueText(value),
    ...(count === 0 ? { judgement: null, isMistake: false } : judgeMove(values[count - 1], value, moveHistory[count - 1].playerIdx)),
  }));
  const mistakeAt = positions.findIndex(({ isMistake }) => isMistake);
  return { isCovered: true, positions, firstMistake: mistakeAt === -1 ? null : reviewPosition(mistakeAt) };
}

/** Positions are counted by moves made; the review numbers them from -1 for the empty board. */
function reviewPosition(movesMade) {
  return movesMade - 1;
}

function notCovered(moveCount) {
  const position = { value: NOT_COVERED_TEXT, judgement: null, isMistake: false };
  return { isCovered: false, positions: new Array(moveCount + 1).fill(position), firstMistake: null };
}

/**
 * The value of the position after each number of moves, from none to all.
 * Once a position is decided, later ones (a record may go on past the end)
 * keep its value, so moves after the end are never judged.
 */
function positionValues(moveHistory, rules) {
  const seats = new Array(rules.gridSize * rules.gridSize).fill(null);
  const values = [valueOf(seats, moverAfter(moveHistory, 0), rules)];
  moveHistory.forEach((move, made) => {
    seats[toCellNumber(move.index)] = move.playerIdx;
    const previous = values[made];
    values.push(previous.isOver ? previous : valueOf(seats, moverAfter(moveHistory, made + 1), rules));
  });
  return values;
}

/** The seat of the next move; after the last, the other seat; before any, the first seat. */
function moverAfter(moveHistory, made) {
  if (made < moveHistory.length) return moveHistory[made].playerIdx;
  return made === 0 ? FIRST_SEAT : otherSeat(moveHistory[made - 1].playerIdx);
}

function otherSeat(seat) {
  return 1 - seat;
}

/** @returns {{ winner: number | null, isOver: boolean }} winner: the seat that has won or can force a win */
function valueOf(seats, mover, { gridSize, winCondition }) {
  const lineHolder = BOTH_SEATS.find((seat) => checkWin(seats, gridSize, winCondition, seat).result);
  if (lineHolder !== undefined) return { winner: lineHolder, isOver: true };
  if (!seats.includes(null)) return { winner: null, isOver: true };
  return { winner: perfectPlay(seats, mover).winner, isOver: false };
}

function outcomeFor(seat, { winner }) {
  if (winner === null) return DRAW;
  return winner === seat ? WIN : LOSS;
}

/** A move is a mistake when it leaves its seat a worse outcome than it could force before. */
function judgeMove(before, after, seat) {
  if (before.isOver) return { judgement: null, isMistake: false };
  const could = outcomeFor(seat, before);
  const now = outcomeFor(seat, after);
  if (now >= could) return { judgement: BEST_MOVE_TEXT, isMistake: false };
  const judgement = now === LOSS ? `Mistake: gave ${seatWord(otherSeat(seat))} a win` : WIN_THROWN_TO_DRAW_TEXT;
  return { judgement, isMistake: true };
}

/** Seats are told by the shapes the board draws for them, whatever symbols a record names. */
function seatWord(seat) {
  return playerConfig[seat].symbol;
}

function valueText({ winner, isOver }) {
  if (isOver) return winner === null ? DRAWN_TEXT : `${seatWord(winner)} has won`;
  return winner === null ? DRAW_WITH_BEST_PLAY_TEXT : `${seatWord(winner)} can force a win`;
}
