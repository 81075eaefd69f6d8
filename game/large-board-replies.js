/**
 * How the large-board search assumes the other seats answer the mover.
 *
 * Contract:
 * - A seat with a line to complete takes it; the search settles that before
 *   asking here.
 * - Otherwise its value mixes what it is likely to play, the hint's rule
 *   (likelyCell), at LIKELY_SHARE, with the worst for the mover of what a
 *   sensible seat might play instead (otherReplies): a cell stopping one of
 *   the mover's lines, or, when the likely cell stops no line, the cell the
 *   move ordering finds best for that seat.
 * - The worst case alone (a paranoid search) takes every threat as blocked by
 *   whoever moves next and every other seat as playing against the mover, so
 *   it drew most games; the likely cell alone would trust the others to leave
 *   its threats open. The mix still weighs every block the others could make,
 *   so two threats at once count as the chance they are, and plans a forcing
 *   line only as far as the blocks leave it standing.
 * - It only reads the position.
 */

import { FREE, NO_CELL } from './large-board-lines.js';

/**
 * The share of the likely cell in the value; the worst of the replies
 * considered holds the rest. Against seats that play otherwise than the
 * hint, 0.3 lost fewer games than 0.5 and won as many against medium.
 */
const LIKELY_SHARE = 0.3;

/** A seat's value to the mover, from its likely cell's and the worst of its replies'. */
export function replyValue(likelyScore, worstScore) {
  return worstScore + LIKELY_SHARE * (likelyScore - worstScore);
}

export class ReplyModel {
  #board;
  #ordering;

  /**
   * @param {import('./large-board-lines.js').LineBoard} board
   * @param {import('./large-board-ordering.js').MoveOrdering} ordering
   */
  constructor(board, ordering) {
    this.#board = board;
    this.#ordering = ordering;
  }

  /**
   * The hint's rule for the seat: the lowest cell stopping the next seat's
   * line, else the lowest free cell of its fullest open line, else the lowest
   * free cell.
   */
  likelyCell(seat) {
    const board = this.#board;
    const block = board.lowestWinningCell(board.nextSeat(seat));
    if (block !== NO_CELL) return block;
    let found = NO_CELL;
    let mostHeld = -1;
    for (let line = 0; line < board.lineCount; line += 1) {
      const held = board.held[line * board.seatCount + seat];
      if (held !== board.filled[line]) continue;
      const cell = board.freeCellOf(line);
      if (cell === NO_CELL) continue;
      if (held > mostHeld || (held === mostHeld && cell < found)) {
        found = cell;
        mostHeld = held;
      }
    }
    return found !== NO_CELL ? found : board.cells.indexOf(FREE);
  }

  /** Besides the likely cell, what else the seat might sensibly play against `mover`. */
  otherReplies(seat, likely, mover) {
    const moverWins = this.#board.winningCells(mover);
    if (moverWins.length > 0) return moverWins.filter((cell) => cell !== likely);
    if (this.#board.isBlock(likely)) return [];
    const best = this.#ordering.bestCellFor(seat);
    return best === likely ? [] : [best];
  }
}
