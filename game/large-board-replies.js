/**
 * How the large-board search expects the other seats to answer the mover:
 * most likely by the hint's rule, as Medium and many people play, but never
 * counted on where a careful player would answer worse for the mover: one
 * who takes its line, stops any line another seat could complete before it
 * moves again, makes two lines to complete at once, and stops another seat's
 * cell that would.
 *
 * Contract:
 * - A seat with a line to complete takes it; the search settles that before
 *   asking here.
 * - repliesOf(seat) answers the seat's cells to weigh, the likely one first:
 *   the hint's rule (the lowest cell stopping the next seat's line, else the
 *   lowest free cell of its fullest open line), then the careful cells:
 *   - when any other seat, the mover included, could complete a line before
 *     this seat moves again, every cell that stops one, the soonest seat's
 *     first (a later seat's line may still be stopped by the seats between,
 *     so seats are expected to block one another); a block that also leaves
 *     the seat two lines to complete comes first among its seat's;
 *   - otherwise its own cells that make two lines to complete at once, then
 *     another seat's such cells, the soonest seat's first, then the cell the
 *     move ordering ranks best for it; at most QUIET_REPLIES cells.
 * - replyValue mixes the likely cell's value at LIKELY_SHARE with the worst
 *   for the mover of them all. The worst alone (a paranoid search) takes
 *   every seat as playing against the mover and drew nearly every game; the
 *   likely cell alone would trust the others to leave its threats open.
 * - It only reads the position.
 */

import { FREE, NO_CELL } from './large-board-lines.js';

/**
 * The share of the likely cell in the value; the worst of the replies
 * considered holds the rest. Against two or three Medium, 0.7 won more
 * games than 0.3 or 0.5, and lost none more against careful players.
 */
const LIKELY_SHARE = 0.7;
/** Without a line to stop, a seat's few candidate cells: enough for its forks and the blocks of others'. */
const QUIET_REPLIES = 3;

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

  /** @param {number} seat @returns {number[]} never empty while a cell is free */
  repliesOf(seat) {
    const likely = this.#hintRuleCell(seat);
    const careful = this.#carefulCells(seat);
    return [likely, ...careful.filter((cell) => cell !== likely)];
  }

  /**
   * The hint's rule for the seat: the lowest cell stopping the next seat's
   * line, else the lowest free cell of its fullest open line, else the lowest
   * free cell.
   */
  #hintRuleCell(seat) {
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

  #carefulCells(seat) {
    const board = this.#board;
    const ownForks = board.forkCells(seat);
    const blocks = this.#blocksFor(seat, ownForks);
    if (blocks.length > 0) return blocks;
    const cells = [...ownForks];
    for (let other = board.nextSeat(seat); other !== seat && cells.length < QUIET_REPLIES; other = board.nextSeat(other)) {
      for (const cell of board.forkCells(other)) if (!cells.includes(cell)) cells.push(cell);
    }
    const best = this.#ordering.bestCellFor(seat);
    if (!cells.includes(best)) cells.push(best);
    return cells.slice(0, QUIET_REPLIES);
  }

  /** The cells stopping another seat's line, seat by seat from the soonest, forks of its own first within each. */
  #blocksFor(seat, ownForks) {
    const board = this.#board;
    const blocks = [];
    for (let other = board.nextSeat(seat); other !== seat; other = board.nextSeat(other)) {
      const cells = board.winningCells(other).filter((cell) => !blocks.includes(cell));
      cells.sort((a, b) => Number(ownForks.includes(b)) - Number(ownForks.includes(a)));
      blocks.push(...cells);
    }
    return blocks;
  }
}
