/**
 * The finished-match record: a match as it ended, told once with the
 * ended-match event. It holds what outlives the match (who sat where, under
 * which names, the moves and the counters it left), so the records side
 * saves the leaderboard and the replay from it without asking the game
 * again or working the names out anew.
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
 * @property {{ x: number, o: number, ties: number }} leaderboardScores the all-time counters with this match counted
 */

/**
 * @param {import('./seating.js').Seating} seating
 * @param {import('./match.js').Match} match one that has ended
 * @param {import('./series.js').Series} series with the match counted
 * @returns {FinishedMatch}
 */
export function finishedMatchOf(seating, match, series) {
  const { gridSize, winCondition } = seating.table;
  const players = seating.players(series.username);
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
    leaderboardScores: series.leaderboard,
  };
}
