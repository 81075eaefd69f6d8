/**
 * What a review tells of a match. On the 3×3 board of two seats, perfect
 * play: the value of each position for the seat to move, and whether each
 * move kept the best outcome its seat could force, read from the hard
 * level's exact table, so a review judges moves as the unbeatable computer
 * plays them. Larger boards have no exact evaluation: there only tactical
 * mistakes are judged, a win missed or the one block left open.
 */

import { perfectPlay } from './ai.js';
import { boardAfterMoves, toCellNumber } from './board.js';
import { checkWin, isAnyLineOpen } from './line-detection.js';
import { message, wording } from './message.js';
import { FIRST_SEAT } from './players.js';
import { isExactlySolvable } from './rules.js';
import { TACTICAL_MISTAKE, tacticalMistakes } from './tactical-mistakes.js';

export const TACTICS_NOTE_TEXT = wording('Judges missed wins and missed blocks only');
const MISSED_WIN = message('Mistake: missed a win');
const BEST_MOVE = message('Best move');
const WIN_THROWN_TO_DRAW = message('Mistake: let a won game go to a draw');
const DRAW_WITH_BEST_PLAY = message('Draw with best play');
const DRAWN = message('Ended in a draw');

const BOTH_SEATS = Object.freeze([0, 1]);
/** Outcomes for one seat, in the order of their worth to it. */
const LOSS = 0;
const DRAW = 1;
const WIN = 2;

/**
 * @typedef {ReturnType<typeof message>} ShownMessage
 *
 * @typedef {object} PositionAnalysis
 * @property {ShownMessage | null} value who can force what from here, or how the match ended; null on
 *   boards without an exact evaluation
 * @property {ShownMessage | null} judgement of the move that led here; null at the empty board and for a
 *   move made once the match was already decided, and on larger boards for a move that is no mistake;
 *   a seat's name it holds is its {name}, so it can be set apart
 * @property {boolean} isMistake
 * @property {{ played: number, better: number } | null} mistakeCells under perfect play, the cell a
 *   mistaken move took and the cell that kept its seat's best outcome (the one the hard level takes);
 *   null for any other move, and on boards without an exact evaluation
 *
 * @typedef {object} MatchAnalysis
 * @property {string | null} note what the judgements leave out, said once for the whole match;
 *   null under perfect play, which leaves out nothing
 * @property {PositionAnalysis[]} positions one per review position, the empty board first
 * @property {number | null} firstMistake the review position of the first mistaken move
 */

/**
 * @param {{ moveHistory: ReadonlyArray<{ index: string | number, playerIdx: number }>, gridSize: number,
 *   winCondition: number, seatCount: number }} match moves already checked against the board
 * @param {ReadonlyArray<{ name: string, symbol: string }>} seats each seat's name as the review shows it,
 *   and its symbol as the page shows it; perfect play names seats by their symbols, tactics by their names
 * @returns {MatchAnalysis}
 */
export function analyseMatch(match, seats) {
  const { gridSize, winCondition, seatCount } = match;
  if (isExactlySolvable(gridSize, winCondition, seatCount)) {
    return perfectPlayAnalysis(match, seats.map(({ symbol }) => symbol));
  }
  return tacticalAnalysis(match, seats.map(({ name }) => name));
}

/** Seats are told by the symbols the page shows them with, whatever symbols a record names. */
function perfectPlayAnalysis({ moveHistory, gridSize, winCondition }, symbols) {
  const values = positionValues(moveHistory, { gridSize, winCondition });
  const judged = (count) => {
    const judgement = judgeMove(values[count - 1], values[count], moveHistory[count - 1].playerIdx, symbols);
    return { ...judgement, mistakeCells: judgement.isMistake ? mistakeCellsOf(moveHistory, count - 1, gridSize) : null };
  };
  const positions = values.map((value, count) => ({
    value: valueText(value, symbols),
    ...(count === 0 ? { judgement: null, isMistake: false, mistakeCells: null } : judged(count)),
  }));
  return { note: null, positions, firstMistake: firstMistakeOf(positions) };
}

/** Each move judged only when it was a tactical mistake; no position has a value. */
function tacticalAnalysis(match, seatNames) {
  const unjudged = { value: null, judgement: null, isMistake: false, mistakeCells: null };
  const judged = tacticalMistakes(match).map((mistake) => (mistake ? tacticalJudgement(mistake, seatNames) : unjudged));
  const positions = [unjudged, ...judged];
  return { note: TACTICS_NOTE_TEXT, positions, firstMistake: firstMistakeOf(positions) };
}

/** @param {import('./tactical-mistakes.js').TacticalMistake} mistake @param {ReadonlyArray<string>} seatNames */
function tacticalJudgement({ kind, seat }, seatNames) {
  if (kind === TACTICAL_MISTAKE.MISSED_WIN) {
    return { value: null, judgement: MISSED_WIN, isMistake: true, mistakeCells: null };
  }
  const judgement = message('Mistake: left {name} a winning cell', { name: seatNames[seat] });
  return { value: null, judgement, isMistake: true, mistakeCells: null };
}

function firstMistakeOf(positions) {
  const mistakeAt = positions.findIndex(({ isMistake }) => isMistake);
  return mistakeAt === -1 ? null : reviewPosition(mistakeAt);
}

/** Positions are counted by moves made; the review numbers them from -1 for the empty board. */
function reviewPosition(movesMade) {
  return movesMade - 1;
}

/**
 * The value of the position after each number of moves, from none to all.
 * Once a position is decided, later ones (a record may go on past the end)
 * keep its value, so moves after the end are never judged. A record's last
 * position is where its match ended, a draw where no line can be completed
 * any more; earlier such positions are valued as play would go on, as files
 * from before draws were called there played on to a full board.
 */
function positionValues(moveHistory, rules) {
  const seats = new Array(rules.gridSize * rules.gridSize).fill(null);
  const values = [valueOf(seats, moverAfter(moveHistory, 0), rules, moveHistory.length === 0)];
  moveHistory.forEach((move, made) => {
    seats[toCellNumber(move.index)] = move.playerIdx;
    const previous = values[made];
    const isLast = made + 1 === moveHistory.length;
    values.push(previous.isOver ? previous : valueOf(seats, moverAfter(moveHistory, made + 1), rules, isLast));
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

/**
 * @param {boolean} isEnd the record's last position
 * @returns {{ winner: number | null, isOver: boolean }} winner: the seat that has won or can force a win
 */
function valueOf(seats, mover, { gridSize, winCondition }, isEnd) {
  const lineHolder = BOTH_SEATS.find((seat) => checkWin(seats, gridSize, winCondition, seat).result);
  if (lineHolder !== undefined) return { winner: lineHolder, isOver: true };
  if (!seats.includes(null) || (isEnd && !isAnyLineOpen(seats, gridSize, winCondition))) return { winner: null, isOver: true };
  return { winner: perfectPlay(seats, mover).winner, isOver: false };
}

function outcomeFor(seat, { winner }) {
  if (winner === null) return DRAW;
  return winner === seat ? WIN : LOSS;
}

/** A move is a mistake when it leaves its seat a worse outcome than it could force before. */
function judgeMove(before, after, seat, symbols) {
  if (before.isOver) return { judgement: null, isMistake: false };
  const could = outcomeFor(seat, before);
  const now = outcomeFor(seat, after);
  if (now >= could) return { judgement: BEST_MOVE, isMistake: false };
  const judgement = now === LOSS ? message('Mistake: gave {seat} a win', { seat: symbols[otherSeat(seat)] }) : WIN_THROWN_TO_DRAW;
  return { judgement, isMistake: true };
}

/** The cell a mistaken move took, and the cell perfect play takes on the board it was made on. */
function mistakeCellsOf(moveHistory, made, gridSize) {
  const { index, playerIdx } = moveHistory[made];
  const before = boardAfterMoves(moveHistory, made, gridSize);
  return { played: toCellNumber(index), better: perfectPlay(before, playerIdx).cell };
}

function valueText({ winner, isOver }, symbols) {
  if (isOver) return winner === null ? DRAWN : message('{seat} has won', { seat: symbols[winner] });
  return winner === null ? DRAW_WITH_BEST_PLAY : message('{seat} can force a win', { seat: symbols[winner] });
}
