/**
 * The computer as a player: given a position, it answers with a cell. The
 * levels are defined for the 3×3 board of two seats; elsewhere it picks a
 * free cell at random. It answers at once, through the same callback a
 * player answering later would use.
 */

import { EMPTY_CELL } from './board.js';
import { getEasyAiMove, getHardAiMove, getMediumAiMove, prepareHardAi } from './ai.js';
import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';
import { DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from './vocabulary.js';

const LEVELS_GRID_SIZE = 3;

/**
 * What the computer is asked to move in.
 * @typedef {object} ComputerPosition
 * @property {ReadonlyArray<number | null>} board the seat holding each cell, null for a free one
 * @property {number} gridSize
 * @property {ReadonlyArray<string>} symbols each seat's symbol
 * @property {string | null} level
 */

/**
 * @typedef {object} ComputerPlayer
 * @property {(position: ComputerPosition, answer: (cell: number | null) => void) => void} chooseCell
 *   answers now or later; an answer that comes after its turn was cancelled is ignored by the caller
 * @property {(level: string | null) => void} prepare readies a level before its first move is asked for
 */

/** @param {() => number} random uniform in [0, 1) @returns {ComputerPlayer} */
export function levelPlayer(random) {
  return {
    chooseCell(position, answer) {
      answer(levelCell(position, random));
    },
    prepare(level) {
      /* The hard level's table is built once per run, here rather than inside its first move. */
      if (level === DIFFICULTY_HARD) prepareHardAi();
    },
  };
}

/** @param {ComputerPosition} position @param {() => number} random */
function levelCell({ board, gridSize, symbols, level }, random) {
  /* The levels read a board of symbols. */
  const marks = board.map((seat) => (seat === null ? EMPTY_CELL : symbols[seat]));
  const own = symbols[COMPUTER_SEAT];
  const person = symbols[PERSON_SEAT];
  if (gridSize === LEVELS_GRID_SIZE && level === DIFFICULTY_HARD) return getHardAiMove(marks, own, person);
  if (gridSize === LEVELS_GRID_SIZE && level === DIFFICULTY_MEDIUM) return getMediumAiMove(marks, own, person, random);
  return getEasyAiMove(marks, random);
}
