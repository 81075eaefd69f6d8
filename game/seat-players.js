/**
 * Every seat as a player, asked the same way whoever holds it: requestMove
 * hands it the position to move in and the answer to give, and returns the
 * cancel of that request. The person at the board answers with the cell a
 * click or key chooses; a computer seat answers through the computer's turn,
 * with its pause and its level; a seat played elsewhere would answer the
 * same way.
 */

/**
 * @typedef {object} SeatPlayer
 * @property {boolean} isPerson a person holds the seat: an undo goes back to its moves and a hint helps it
 * @property {(position: import('./computer-player.js').ComputerPosition, answer: (cell: number | null) => void)
 *   => () => void} requestMove answers once, later; the returned cancel drops the request unanswered
 */

/** The person at the board, holding every seat no computer holds: the board's cell choices answer its requests. */
export function personAtBoard() {
  /** The answer of the seat asked to move, while one of this person's is. */
  let pending = null;
  return {
    isPerson: true,
    /** @type {SeatPlayer['requestMove']} */
    requestMove(position, answer) {
      pending = answer;
      return () => {
        if (pending === answer) pending = null;
      };
    },
    /** A cell chosen on the board; nothing while no seat of this person's is asked to move. @param {number} cell */
    choose(cell) {
      const answer = pending;
      pending = null;
      answer?.(cell);
    },
  };
}

/**
 * The computer in a seat, at the level the position names.
 * @param {import('./computer-turn.js').ComputerTurn} turn
 * @returns {SeatPlayer}
 */
export function computerAtSeat(turn) {
  return {
    isPerson: false,
    requestMove(position, answer) {
      turn.begin(position, answer);
      return () => turn.cancel();
    },
  };
}
