/**
 * The computer as a player: given a position, it answers with a cell. On the
 * 3×3 board of two seats it plays the classic levels; on the 5×5 and 6×6
 * boards the levels of large-board-players.js. Hard's search there runs
 * elsewhere when a place for it is given (the page gives a worker, so the
 * search never holds up the page), answering later through the same
 * callback; when that search fails, the move is Medium's and the log says
 * why, so a match never waits on a search that will not answer.
 */

import { getEasyAiMove, getHardAiMove, getMediumAiMove, prepareHardAi } from './ai.js';
import { largeBoardPlayer } from './large-board-players.js';
import { isExactlySolvable } from './rules.js';
import { DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from './vocabulary.js';

/**
 * What the computer is asked to move in.
 * @typedef {object} ComputerPosition
 * @property {ReadonlyArray<number | null>} board the seat holding each cell, null for a free one
 * @property {number} gridSize
 * @property {number} winCondition the length of a line
 * @property {number} seatCount
 * @property {number} mover the seat to move
 * @property {string | null} level
 */

/**
 * @typedef {object} ComputerPlayer
 * @property {(position: ComputerPosition, answer: (cell: number | null) => void) => (() => void) | void} chooseCell
 *   answers now or later, and may return a stop that ends a search still under way and drops its answer;
 *   an answer that comes after its turn was cancelled is ignored by the caller
 * @property {(level: string | null) => void} prepare readies a level before its first move is asked for
 */

/**
 * The large boards' hard search, run away from the caller's thread.
 * @typedef {object} SearchElsewhere
 * @property {(position: import('./large-board-search.js').LargeBoardPosition,
 *   answer: (cell: number | null) => void, fail: (reason: string) => void) => () => void} chooseCell
 *   answers or fails once, later; returns a stop that ends the search, after which neither comes
 */

/** The stop of an answer already given: there is no search left to end. */
export const NOTHING_TO_STOP = () => {};

/**
 * @param {() => number} random uniform in [0, 1)
 * @param {{ now?: () => number, elsewhere?: SearchElsewhere | null,
 *   log?: { error: (...parts: unknown[]) => void } }} [sources]
 *   now: milliseconds, the clock of the hard search when it runs here; elsewhere: where it runs instead;
 *   log: told why a hard move fell back to Medium
 * @returns {ComputerPlayer}
 */
export function levelPlayer(random, { now = () => performance.now(), elsewhere = null, log = console } = {}) {
  const largeBoard = largeBoardPlayer({ random, now });
  const fallBack = (position, answer) => (reason) => {
    log.error(`The hard search failed, so Medium chose this cell: ${reason}`);
    answer(largeBoard.chooseCell(position, DIFFICULTY_MEDIUM));
  };
  const searchElsewhere = (position, answer) => {
    const searched = searchedPosition(position);
    const fail = fallBack(searched, answer);
    /* The board refuses a cell that is not free, which would leave the turn waiting for ever. */
    const take = (cell) => (isFreeCell(searched.board, cell) ? answer(cell) : fail(`the search answered ${cell}, no free cell`));
    return elsewhere.chooseCell(searched, take, fail);
  };
  return {
    chooseCell(position, answer) {
      if (isClassicBoard(position)) {
        answer(classicCell(position, random));
      } else if (position.level === DIFFICULTY_HARD && elsewhere) {
        return searchElsewhere(position, answer);
      } else {
        answer(largeBoard.chooseCell(position, position.level));
      }
      return NOTHING_TO_STOP;
    },
    prepare(level) {
      /* The 3×3 hard level's table is built once per run, here rather than inside its first move. */
      if (level === DIFFICULTY_HARD) prepareHardAi();
    },
  };
}

/** @param {ComputerPosition} position */
function isClassicBoard({ gridSize, winCondition, seatCount }) {
  return isExactlySolvable(gridSize, winCondition, seatCount);
}

function isFreeCell(board, cell) {
  return Number.isInteger(cell) && cell >= 0 && cell < board.length && board[cell] === null;
}

/** What the search reads, as plain data that can be copied to another thread. */
function searchedPosition({ board, gridSize, winCondition, seatCount, mover }) {
  return { board: [...board], gridSize, winCondition, seatCount, mover };
}

/** @param {ComputerPosition} position @param {() => number} random */
function classicCell({ board, level, mover }, random) {
  if (level === DIFFICULTY_HARD) return getHardAiMove(board, random, mover);
  if (level === DIFFICULTY_MEDIUM) return getMediumAiMove(board, random, mover);
  return getEasyAiMove(board, random);
}
