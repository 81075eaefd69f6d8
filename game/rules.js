/**
 * Board side and winning-line length by seat count, and the one board whose
 * every position is solved exactly.
 */

const RULES_BY_SEAT_COUNT = Object.freeze({
  2: Object.freeze({ gridSize: 3, winCondition: 3 }),
  3: Object.freeze({ gridSize: 5, winCondition: 4 }),
  4: Object.freeze({ gridSize: 6, winCondition: 4 }),
});

/**
 * @param {number} numPlayers
 * @returns {{ gridSize: number, winCondition: number } | null} null for a seat count without rules
 */
export function rulesForSeatCount(numPlayers) {
  if (!Number.isInteger(numPlayers)) return null;
  if (!Object.prototype.hasOwnProperty.call(RULES_BY_SEAT_COUNT, numPlayers)) return null;
  return { ...RULES_BY_SEAT_COUNT[numPlayers] };
}

/** The one board the exact evaluation covers: 3×3, lines of three, two seats. */
const EXACT_GRID_SIZE = 3;
const EXACT_WIN_CONDITION = 3;
const EXACT_SEAT_COUNT = 2;

/**
 * The classic board, on which the computer's classic levels play, hints and
 * reviews follow perfect play; every other board is judged by tactics.
 * @param {number} gridSize @param {number} winCondition @param {number} seatCount
 * @returns {boolean}
 */
export function isExactlySolvable(gridSize, winCondition, seatCount) {
  return gridSize === EXACT_GRID_SIZE && winCondition === EXACT_WIN_CONDITION && seatCount === EXACT_SEAT_COUNT;
}
