/**
 * Where the arrow keys take the focus on a board: one cell along a row or a
 * column, never wrapping; Home and End to the row's ends, and with Ctrl to
 * the board's first and last cells, as a grid does.
 */

const NAVIGATION = Object.freeze({
  ArrowLeft: ({ row, column }) => ({ row, column: column - 1 }),
  ArrowRight: ({ row, column }) => ({ row, column: column + 1 }),
  ArrowUp: ({ row, column }) => ({ row: row - 1, column }),
  ArrowDown: ({ row, column }) => ({ row: row + 1, column }),
  Home: ({ row }, _, isCtrl) => ({ row: isCtrl ? 0 : row, column: 0 }),
  End: ({ row }, last, isCtrl) => ({ row: isCtrl ? last : row, column: last }),
});

/** @param {string} key */
export function isNavigationKey(key) {
  return Object.prototype.hasOwnProperty.call(NAVIGATION, key);
}

/**
 * The cell a navigation key moves to from `index`; the same cell at an edge.
 * @param {number} index @param {number} gridSize
 * @param {{ key: string, ctrlKey?: boolean }} press a navigation key
 */
export function cellAfterKey(index, gridSize, { key, ctrlKey = false }) {
  const last = gridSize - 1;
  const from = { row: Math.floor(index / gridSize), column: index % gridSize };
  const to = NAVIGATION[key](from, last, ctrlKey);
  const isOnBoard = to.row >= 0 && to.row <= last && to.column >= 0 && to.column <= last;
  return isOnBoard ? to.row * gridSize + to.column : index;
}
