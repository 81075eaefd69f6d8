/**
 * Finding a completed line, and whether any line can still be completed.
 * The line returned is fixed by the scan order (starting cell in reading
 * order, then direction) and its cells run from its starting cell, because
 * the winning line is struck from the first cell to the last.
 */

/** Directions in the order they are tried from one starting cell. */
const DIRECTIONS = Object.freeze([
  { rowStep: 0, columnStep: 1 },
  { rowStep: 1, columnStep: 0 },
  { rowStep: 1, columnStep: 1 },
  { rowStep: 1, columnStep: -1 },
]);

const NO_LINE = Object.freeze({ result: false, combination: null });

/**
 * @param {ReadonlyArray<string | number | null>} board each cell's mark: in play the seat holding it,
 *   null when free; marks are only compared, so any others serve as well
 * @param {number} gridSize
 * @param {number} winCondition
 * @param {string | number} mark the mark whose line is looked for, in the board's own terms
 * @returns {{ result: true, combination: number[] } | { result: false, combination: null }}
 */
export function checkWin(board, gridSize, winCondition, mark) {
  for (let row = 0; row < gridSize; row += 1) {
    for (let column = 0; column < gridSize; column += 1) {
      const combination = firstLineFrom(board, { row, column, gridSize, winCondition, mark });
      if (combination) return { result: true, combination };
    }
  }
  return { ...NO_LINE };
}

/**
 * Every line of `winCondition` cells the board holds, in the scan order of
 * checkWin, each from its starting cell.
 * @param {number} gridSize
 * @param {number} winCondition
 * @returns {number[][]}
 */
export function allLines(gridSize, winCondition) {
  const lines = [];
  for (let row = 0; row < gridSize; row += 1) {
    for (let column = 0; column < gridSize; column += 1) {
      for (const direction of DIRECTIONS) {
        const cells = lineCells({ row, column, gridSize, winCondition }, direction);
        if (cells) lines.push(cells);
      }
    }
  }
  return lines;
}

/** Every board's lines, worked out once per board side and line length: the open-line test runs after every move. */
const linesByBoard = new Map();

function linesOf(gridSize, winCondition) {
  const key = `${gridSize}/${winCondition}`;
  if (!linesByBoard.has(key)) linesByBoard.set(key, allLines(gridSize, winCondition));
  return linesByBoard.get(key);
}

/**
 * Whether some seat can still complete a line: some line holds the marks of
 * one seat at most. Once every line holds the marks of two seats or more,
 * however many moves are left, none of them can make a line.
 * @param {ReadonlyArray<string | number | null>} board each cell's mark, null when free
 * @param {number} gridSize
 * @param {number} winCondition
 * @returns {boolean}
 */
export function isAnyLineOpen(board, gridSize, winCondition) {
  return linesOf(gridSize, winCondition).some((cells) => {
    const marks = cells.map((cell) => board[cell]).filter((mark) => mark !== null);
    return marks.every((mark) => mark === marks[0]);
  });
}

function firstLineFrom(board, start) {
  for (const direction of DIRECTIONS) {
    const cells = lineCells(start, direction);
    if (cells && cells.every((cell) => board[cell] === start.mark)) return cells;
  }
  return null;
}

/** The cells of the line from a starting cell, or null when the line would leave the board. */
function lineCells({ row, column, gridSize, winCondition }, { rowStep, columnStep }) {
  const lastRow = row + rowStep * (winCondition - 1);
  const lastColumn = column + columnStep * (winCondition - 1);
  if (lastRow >= gridSize || lastColumn < 0 || lastColumn >= gridSize) return null;
  const cells = [];
  for (let i = 0; i < winCondition; i += 1) {
    cells.push((row + rowStep * i) * gridSize + (column + columnStep * i));
  }
  return cells;
}
