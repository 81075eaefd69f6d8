/**
 * One match on its board: the seats taking turns, the moves made, and how it
 * ended. The board is read from the moves alone, so taking a move back
 * leaves nothing of it behind. Cells are numbers, in reading order.
 */

import { checkWin, isAnyLineOpen } from './line-detection.js';
import { FIRST_SEAT } from './players.js';

/**
 * @typedef {{ index: number, playerIdx: number }} Move
 * @typedef {{ isTie: boolean, seat: number | null, combination: ReadonlyArray<number> | null,
 *   isDeadDraw: boolean }} MatchEnd
 *   seat: the winner, null for a tie; isDeadDraw: a tie called with cells still free, as no seat
 *   could complete a line in them
 */

export class Match {
  #seatCount;
  #gridSize;
  #winCondition;
  /** @type {Move[]} */
  #moves = [];
  /** @type {number | null} */
  #seatToMove;
  /** @type {MatchEnd | null} */
  #end = null;

  /**
   * @param {{ seatCount: number, gridSize: number, winCondition: number, opener?: number }} setup
   */
  constructor({ seatCount, gridSize, winCondition, opener = FIRST_SEAT }) {
    this.#seatCount = seatCount;
    this.#gridSize = gridSize;
    this.#winCondition = winCondition;
    this.#seatToMove = opener;
  }

  /**
   * A match already played, shown as it was recorded: no seat moves and it
   * tells no end. Its moves must already be checked against the board.
   * @param {{ seatCount: number, gridSize: number, winCondition: number, moves: ReadonlyArray<Move> }} record
   */
  static ofRecord({ moves, ...setup }) {
    const match = new Match(setup);
    match.#moves = moves.map(({ index, playerIdx }) => ({ index, playerIdx }));
    match.#seatToMove = null;
    return match;
  }

  get seatCount() { return this.#seatCount; }

  get gridSize() { return this.#gridSize; }

  get winCondition() { return this.#winCondition; }

  /** @returns {Move[]} copies, in the order they were made */
  get moves() {
    return this.#moves.map(({ index, playerIdx }) => ({ index, playerIdx }));
  }

  /** @returns {(number | null)[]} the seat holding each cell, null for a free one */
  get board() {
    const seats = new Array(this.#gridSize * this.#gridSize).fill(null);
    for (const { index, playerIdx } of this.#moves) seats[index] = playerIdx;
    return seats;
  }

  /** @returns {number | null} null once the match is over, and for a recorded one */
  get seatToMove() { return this.#seatToMove; }

  get isActive() { return this.#seatToMove !== null; }

  /** @returns {MatchEnd | null} */
  get end() { return this.#end && { ...this.#end }; }

  /** @param {unknown} cell */
  isFree(cell) {
    return Number.isInteger(cell) && cell >= 0 && cell < this.#gridSize ** 2 && this.board[cell] === null;
  }

  /**
   * Places the seat's mark when it is that seat's turn and the cell is free.
   * The line test comes first, so a last-cell move that completes a line wins.
   * A match no seat can win any more ends at once as a tie: playing on to a
   * full board could change nothing.
   * @param {number} cell @param {number} seat
   * @returns {boolean} whether the move was made
   */
  makeMove(cell, seat) {
    if (seat !== this.#seatToMove || !this.isFree(cell)) return false;
    this.#moves.push({ index: cell, playerIdx: seat });
    const board = this.board;
    const { result, combination } = checkWin(board, this.#gridSize, this.#winCondition, seat);
    if (result) {
      this.#finish({ isTie: false, seat, combination, isDeadDraw: false });
    } else if (!isAnyLineOpen(board, this.#gridSize, this.#winCondition)) {
      this.#finish({ isTie: true, seat: null, combination: null, isDeadDraw: board.includes(null) });
    } else {
      this.#seatToMove = (seat + 1) % this.#seatCount;
    }
    return true;
  }

  /**
   * Takes the last move off the board; its seat moves again. Only a match
   * in play takes moves back: an ended one has been counted.
   * @returns {Move | null} the move taken back, null when there was none to take
   */
  takeBack() {
    if (!this.isActive || this.#moves.length === 0) return null;
    const move = this.#moves.pop();
    this.#seatToMove = move.playerIdx;
    return { ...move };
  }

  /**
   * Takes moves back up to and including the last one of a seat that passes
   * the test, so that seat moves again; with none, takes back every move.
   * @param {(seat: number) => boolean} isWanted
   * @returns {Move[]} the moves taken back, the last first
   */
  takeBackThrough(isWanted) {
    const takenBack = [];
    let taken = this.takeBack();
    while (taken) {
      takenBack.push(taken);
      if (isWanted(taken.playerIdx)) break;
      taken = this.takeBack();
    }
    return takenBack;
  }

  #finish(end) {
    this.#end = end;
    this.#seatToMove = null;
  }
}
