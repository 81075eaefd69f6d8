/**
 * A win's celebration on the board: once the winning line has grown through
 * them, the winning cells pulse. The pulse is the style sheet's, so with
 * reduced motion asked for nothing moves; this only says when it starts.
 */

/** As long as the line's growth (growLine in page.css), so the pulse follows it rather than run beside it. */
export const LINE_GROWTH_MS = 500;
const CELEBRATING_CLASS = 'win-cell';
const CELL_SELECTOR = '.cell';

/** @param {HTMLElement} board */
export function createWinCelebration(board) {
  let pending = null;
  const stop = () => {
    clearTimeout(pending);
    pending = null;
    for (const cell of board.querySelectorAll(`.${CELEBRATING_CLASS}`)) cell.classList.remove(CELEBRATING_CLASS);
  };
  return {
    /**
     * The cells of the combination pulse once the line has grown; any
     * celebration before it ends first.
     * @param {ReadonlyArray<string | number>} combination
     */
    celebrate(combination) {
      stop();
      /* Compared as text, as the board's drawing finds a cell, so no index is ever read as a selector. */
      const wanted = new Set(combination.map(String));
      pending = setTimeout(() => {
        pending = null;
        for (const cell of board.querySelectorAll(CELL_SELECTOR)) {
          if (wanted.has(cell.dataset.index)) cell.classList.add(CELEBRATING_CLASS);
        }
      }, LINE_GROWTH_MS);
    },
    /** Ends a celebration under way or still to come, as the line goes. */
    stop,
  };
}
