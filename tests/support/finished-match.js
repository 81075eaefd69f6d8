/**
 * Finished-match records as the ended-match event tells them, for the
 * records' tests: the seats named and told apart by the game's own seating,
 * as the match names them when it ends.
 */

import { Seating } from '../../game/seating.js';
import { SEAT_SYMBOLS } from '../../page/seat-looks.js';

/**
 * @param {{ seatCount: number, gameMode: string, aiDifficulty?: string | null, username: string,
 *   seatLevels?: ReadonlyArray<string | null>, gridSize: number, winCondition: number,
 *   moveHistory: ReadonlyArray<{ index: string | number, playerIdx: number }> }} match
 * @returns {import('../../game/finished-match.js').FinishedMatch}
 */
export function finishedMatchRecord({ seatCount, gameMode, aiDifficulty = null, username, seatLevels = [], gridSize, winCondition, moveHistory }) {
  const seating = new Seating(SEAT_SYMBOLS);
  seating.choose({ gameMode, numPlayers: seatCount, aiDifficulty, seatLevels });
  const seats = SEAT_SYMBOLS.slice(0, seatCount).map((symbol) => ({ symbol }));
  return {
    moveHistory,
    players: seats,
    gridSize,
    winCondition,
    gameMode,
    aiDifficulty,
    playerNames: seating.players(username).map(({ name }) => name),
    seatLevels: seating.seatLevels,
    computerSeats: seats.map((_, seat) => seating.isComputerSeat(seat)),
  };
}
