/**
 * The hint on the board: the cell suggested to the seat to move, kept until
 * it is dropped (the next move, an undo, the match left), so it can be found
 * and read at any pace. On the 3×3 board of two seats it is the hint rule's
 * perfect play; on the 5×5 and 6×6 boards the hard computer's choice, asked
 * of the computer player, whose answer may come later and whose search is
 * stopped when the hint is dropped before it.
 */

import { NOTHING_TO_STOP } from './computer-player.js';
import { hintCell } from './hints.js';
import { PendingAnswer } from './pending-answer.js';
import { isExactlySolvable } from './rules.js';
import { DIFFICULTY_HARD } from './vocabulary.js';

export class HintDisplay {
  #onChange;
  #player;
  /** @type {{ cell: number | null, seat: number } | null} */
  #hint = null;
  /** The hint awaiting the player's answer. */
  #asked = new PendingAnswer();

  /**
   * @param {() => void} onChange when a hint comes by itself: its answer came later
   * @param {import('./computer-player.js').ComputerPlayer} [player] asked on the large boards;
   *   without one their hint follows the hint rule
   */
  constructor(onChange, player) {
    this.#onChange = onChange;
    this.#player = player;
  }

  /** @returns {{ cell: number | null, seat: number } | null} a copy */
  get shown() {
    return this.#hint && { ...this.#hint };
  }

  /** Marks the cell suggested to the seat to move. @param {import('./match.js').Match} match one in play */
  show(match) {
    this.drop();
    const seat = match.seatToMove;
    let isAsking = true;
    this.#asked.ask((answer) => this.#ask(match, answer), (cell) => {
      this.#hint = { cell, seat };
      if (!isAsking) this.#onChange();
    });
    isAsking = false;
  }

  drop() {
    this.#asked.cancel();
    this.#hint = null;
  }

  /**
   * @param {import('./match.js').Match} match @param {(cell: number | null) => void} answer
   * @returns {(() => void) | void} the stop of a search still under way
   */
  #ask({ board, gridSize, winCondition, seatCount, seatToMove: mover }, answer) {
    if (isExactlySolvable(gridSize, winCondition, seatCount) || !this.#player) {
      answer(hintCell({ seats: board, gridSize, winCondition, seatCount, mover }));
      return NOTHING_TO_STOP;
    }
    return this.#player.chooseCell({ board, gridSize, winCondition, seatCount, mover, level: DIFFICULTY_HARD }, answer);
  }
}
