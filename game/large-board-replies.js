/**
 * How the large-board search expects the other seats to answer the mover:
 * as careful players who take their line, stop any line another seat could
 * complete before they move again, make two lines to complete at once, and
 * stop another seat's cell that would.
 *
 * Contract:
 * - A seat with a line to complete takes it; the search settles that before
 *   asking here.
 * - repliesOf(seat) answers the seat's sensible cells, the likely one first:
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
 *   every seat as playing against the mover and drew most games; the likely
 *   cell alone trusts the others to leave its threats open.
 * - It only reads the position.
 */

/**
 * The share of the likely cell in the value; the worst of the replies
 * considered holds the rest.
 */
const LIKELY_SHARE = 0.3;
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
