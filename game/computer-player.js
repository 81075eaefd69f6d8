/**
 * The computer as a player: given a position, it answers with a cell. On the
 * 3×3 board of two seats it plays the classic levels; on the 5×5 and 6×6
 * boards the levels of large-board-players.js, Hard's search included. It
 * answers at once here, through the same callback a player answering later
 * (a worker running the search) would use, so only this module changes when
 * the search moves off the page's thread.
 */

import { EMPTY_CELL } from './board.js';
import { getEasyAiMove, getHardAiMove, getMediumAiMove, prepareHardAi } from './ai.js';
import { isExactlySolvable } from './hints.js';
import { largeBoardPlayer } from './large-board-players.js';
import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';
import { DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from './vocabulary.js';

/**
 * What the computer is asked to move in.
 * @typedef {object} ComputerPosition
 * @property {ReadonlyArray<number | null>} board the seat holding each cell, null for a free one
 * @property {number} gridSize
 * @property {number} winCondition the length of a line
 * @property {number} seatCount
 * @property {number} mover the seat to move
 * @property {ReadonlyArray<string>} [symbols] each seat's symbol, read on the 3×3 board only
 * @property {string | null} level
 */

/**
 * @typedef {object} ComputerPlayer
 * @property {(position: ComputerPosition, answer: (cell: number | null) => void) => void} chooseCell
 *   answers now or later; an answer that comes after its turn was cancelled is ignored by the caller
 * @property {(level: string | null) => void} prepare readies a level before its first move is asked for
 */

/**
 * @param {() => number} random uniform in [0, 1)
 * @param {() => number} [now] milliseconds, the clock of the large boards' hard search
 * @returns {ComputerPlayer}
 */
export function levelPlayer(random, now = () => performance.now()) {
  const largeBoard = largeBoardPlayer({ random, now });
  return {
    chooseCell(position, answer) {
      answer(isClassicBoard(position) ? classicCell(position, random) : largeBoard.chooseCell(position, position.level));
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

/** @param {ComputerPosition} position @param {() => number} random */
function classicCell({ board, symbols, level }, random) {
  /* The classic levels read a board of symbols. */
  const marks = board.map((seat) => (seat === null ? EMPTY_CELL : symbols[seat]));
  const own = symbols[COMPUTER_SEAT];
  const person = symbols[PERSON_SEAT];
  if (level === DIFFICULTY_HARD) return getHardAiMove(marks, own, person);
  if (level === DIFFICULTY_MEDIUM) return getMediumAiMove(marks, own, person, random);
  return getEasyAiMove(marks, random);
}
