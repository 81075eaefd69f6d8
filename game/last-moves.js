/**
 * The most recent move of each seat among the moves shown, and the newest
 * of all, so the screen can mark what just happened: in play after every
 * move and undo, in review up to the move replayed.
 */

/**
 * @typedef {{ bySeat: ReadonlyArray<number | null>, newest: number | null }} LastMoves
 *   each seat's last cell (null for a seat yet to move) and the cell of the newest move (null before the first)
 */

/**
 * @param {ReadonlyArray<{ index: number, playerIdx: number }>} moves in the order played
 * @param {number} seatCount
 * @returns {LastMoves}
 */
export function lastMovesOf(moves, seatCount) {
  const bySeat = Array.from({ length: seatCount }, () => null);
  for (const { index, playerIdx } of moves) {
    if (playerIdx >= 0 && playerIdx < seatCount) bySeat[playerIdx] = index;
  }
  return { bySeat, newest: moves.at(-1)?.index ?? null };
}
