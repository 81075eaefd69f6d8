/**
 * The computer opponent's choice of cell on the 3×3 board, at three levels.
 * `random` is a function returning a number in [0, 1).
 */

import { EMPTY_CELL, freeCells } from './board.js';

/** The eight lines of the 3×3 board, in the order the medium level prefers them. */
export const THREE_BY_THREE_LINES = Object.freeze([
  [0, 1, 2], [3, 4, 5], [6, 7, 8],
  [0, 3, 6], [1, 4, 7], [2, 5, 8],
  [0, 4, 8], [2, 4, 6],
].map((line) => Object.freeze(line)));

export const WIN_SCORE = 10;
export const LOSS_SCORE = -10;
export const TIE_SCORE = 0;

/**
 * A free cell, every one equally likely.
 * @param {string[]} board
 * @param {() => number} random
 * @returns {number | null} null on a full board
 */
export function getEasyAiMove(board, random) {
  const cells = freeCells(board);
  if (cells.length === 0) return null;
  return cells[Math.floor(random() * cells.length)];
}

/**
 * Complete its own line if it can, else block the person's, else a random cell.
 * @returns {number | null}
 */
export function getMediumAiMove(board, aiSymbol, personSymbol, random) {
  const winningCell = cellCompletingLine(board, aiSymbol);
  if (winningCell !== null) return winningCell;
  const blockingCell = cellCompletingLine(board, personSymbol);
  if (blockingCell !== null) return blockingCell;
  return getEasyAiMove(board, random);
}

/** The empty cell of the first line in which `symbol` holds the two others. */
function cellCompletingLine(board, symbol) {
  for (const line of THREE_BY_THREE_LINES) {
    const emptyCells = line.filter((cell) => board[cell] === EMPTY_CELL);
    const ownCells = line.filter((cell) => board[cell] === symbol);
    if (emptyCells.length === 1 && ownCells.length === 2) return emptyCells[0];
  }
  return null;
}

/**
 * The cell the full search picks for the computer on this board. The board
 * is left as it was.
 * @returns {number | undefined} undefined when the game is already over
 */
export function getHardAiMove(board, aiSymbol, personSymbol) {
  return minimax(board, aiSymbol, aiSymbol, personSymbol).index;
}

/**
 * Full search of the remaining game: +10 when the computer's symbol holds a
 * line, −10 for the person's, 0 for a full board, no term for depth; the
 * first cell in ascending order wins a tie of scores. A position's answer
 * depends only on its cells and the side to move, so each one is searched
 * once and remembered: later calls give the same answer without searching.
 * @param {string[]} newBoard
 * @param {string} player the symbol to move
 * @param {string} aiSymbol
 * @param {string} personSymbol
 * @returns {{ index: number, score: number } | { score: number }} score alone at the end of a game
 */
export function minimax(newBoard, player, aiSymbol, personSymbol) {
  const knownPositions = knownPositionsFor(aiSymbol, personSymbol);
  const key = positionKey(newBoard, player, aiSymbol, personSymbol);
  let scoredMove = knownPositions.get(key);
  if (scoredMove === undefined) {
    scoredMove = searchPosition(newBoard, player, aiSymbol, personSymbol);
    knownPositions.set(key, scoredMove);
  }
  return { ...scoredMove };
}

/**
 * Searches ahead of play every position reachable from the empty board,
 * whoever opens, so that no move of a match waits for a search.
 */
export function prepareHardAi(aiSymbol, personSymbol) {
  const emptyBoard = new Array(9).fill(EMPTY_CELL);
  minimax(emptyBoard, aiSymbol, aiSymbol, personSymbol);
  minimax(emptyBoard, personSymbol, aiSymbol, personSymbol);
}

/** Remembered answers, one table per pair of symbols. */
const knownPositionsBySymbols = new Map();

function knownPositionsFor(aiSymbol, personSymbol) {
  const symbolsKey = JSON.stringify([aiSymbol, personSymbol]);
  if (!knownPositionsBySymbols.has(symbolsKey)) knownPositionsBySymbols.set(symbolsKey, new Map());
  return knownPositionsBySymbols.get(symbolsKey);
}

const EMPTY_CODE = '0';
const AI_CODE = '1';
const PERSON_CODE = '2';
/** Any other mark blocks a cell for both sides alike, so all of them share one code. */
const OTHER_CODE = '3';

function positionKey(board, player, aiSymbol, personSymbol) {
  const cells = board.map((cell) => {
    if (cell === EMPTY_CELL) return EMPTY_CODE;
    if (cell === aiSymbol) return AI_CODE;
    return cell === personSymbol ? PERSON_CODE : OTHER_CODE;
  });
  const mover = player === aiSymbol ? AI_CODE : player === personSymbol ? PERSON_CODE : OTHER_CODE;
  return `${cells.join('')}/${mover}`;
}

function searchPosition(board, player, aiSymbol, personSymbol) {
  const endScore = endOfGameScore(board, aiSymbol, personSymbol);
  if (endScore !== null) return { score: endScore };
  const nextPlayer = player === aiSymbol ? personSymbol : aiSymbol;
  const scoredMoves = freeCells(board).map((cell) => {
    board[cell] = player;
    const { score } = minimax(board, nextPlayer, aiSymbol, personSymbol);
    board[cell] = EMPTY_CELL;
    return { index: cell, score };
  });
  return player === aiSymbol ? firstHighest(scoredMoves) : firstLowest(scoredMoves);
}

/** The person's line is tested first, then the computer's, then a full board. */
function endOfGameScore(board, aiSymbol, personSymbol) {
  if (holdsAnyLine(board, personSymbol)) return LOSS_SCORE;
  if (holdsAnyLine(board, aiSymbol)) return WIN_SCORE;
  if (!board.includes(EMPTY_CELL)) return TIE_SCORE;
  return null;
}

function holdsAnyLine(board, symbol) {
  return THREE_BY_THREE_LINES.some((line) => line.every((cell) => board[cell] === symbol));
}

/** Only a strictly better score replaces the running best, so the earliest cell wins ties. */
function firstHighest(scoredMoves) {
  return scoredMoves.reduce((best, move) => (move.score > best.score ? move : best));
}

function firstLowest(scoredMoves) {
  return scoredMoves.reduce((best, move) => (move.score < best.score ? move : best));
}
