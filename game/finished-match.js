/**
 * The finished-match record: a match as it ended, told once with the
 * ended-match event. It holds what outlives the match (who sat where, under
 * which names, the moves and who won), so the records side
 * counts and saves the leaderboard and saves the replay from it without
 * asking the game again or working the names out anew.
 */

/**
 * @typedef {object} FinishedMatch
 * @property {string | null} gameMode
 * @property {string | null} aiDifficulty
 * @property {number} gridSize
 * @property {number} winCondition
 * @property {ReadonlyArray<{ symbol: string }>} players
 * @property {ReadonlyArray<string>} playerNames each seat's name as its score card shows it
 * @property {ReadonlyArray<string | null>} seatLevels the computer level of each seat of a match between
 *   seats, null for a person's (and for the classic computer, named by the mode)
 * @property {ReadonlyArray<boolean>} computerSeats whether a computer held each seat
 * @property {ReadonlyArray<{ index: number, playerIdx: number }>} moveHistory
 * @property {number | null} winnerSeat null for a tie
 */

/**
 * @param {import('./seating.js').Seating} seating
 * @param {import('./match.js').Match} match one that has ended
 * @param {string} username
 * @returns {FinishedMatch}
 */
export function finishedMatchOf(seating, match, username) {
  const { gridSize, winCondition } = seating.table;
  const players = seating.players(username);
  const { isTie, seat } = match.end;
  return {
    gameMode: seating.gameMode,
    aiDifficulty: seating.aiDifficulty,
    gridSize,
    winCondition,
    players: players.map(({ symbol }) => ({ symbol })),
    playerNames: players.map(({ name }) => name),
    seatLevels: seating.seatLevels,
    computerSeats: players.map((_, seat) => seating.isComputerSeat(seat)),
    moveHistory: match.moves,
    winnerSeat: isTie ? null : seat,
  };
}
