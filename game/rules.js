/** Board side and winning-line length by seat count. */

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
