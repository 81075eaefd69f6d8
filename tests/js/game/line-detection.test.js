import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checkWin } from '../../../game/line-detection.js';

const X = 'X';
const O = 'O';

function boardWith(gridSize, cells, symbol = X) {
  const board = new Array(gridSize * gridSize).fill('');
  for (const cell of cells) board[cell] = symbol;
  return board;
}

const CASES = [
  { name: 'top row before left column', gridSize: 3, cells: [0, 1, 2, 3, 6], expected: [0, 1, 2] },
  { name: 'column before down-right diagonal at one start', gridSize: 3, cells: [0, 3, 6, 4, 8], expected: [0, 3, 6] },
  { name: 'down-left diagonal from its top-right end', gridSize: 3, cells: [2, 4, 6], expected: [2, 4, 6] },
  { name: 'five in a row gives its first four', gridSize: 5, cells: [0, 1, 2, 3, 4], expected: [0, 1, 2, 3] },
  { name: 'whole middle column gives its top four', gridSize: 5, cells: [2, 7, 12, 17, 22], expected: [2, 7, 12, 17] },
  { name: 'earlier start cell wins: column 3 before row 2', gridSize: 5, cells: [10, 11, 12, 13, 3, 8, 18], expected: [3, 8, 13, 18] },
  { name: 'down-left from 3 before down-right from 5', gridSize: 5, cells: [3, 7, 11, 15, 5, 17, 23], expected: [3, 7, 11, 15] },
  { name: '6×6 down-left diagonal from the top-right corner', gridSize: 6, cells: [5, 10, 15, 20], expected: [5, 10, 15, 20] },
  { name: '6×6 column from row 2 before row 5', gridSize: 6, cells: [14, 20, 26, 32, 33, 34, 35], expected: [14, 20, 26, 32] },
  { name: 'three in a row on 5×5 does not count', gridSize: 5, cells: [6, 7, 8], expected: null },
  { name: 'three in a column on 6×6 does not count', gridSize: 6, cells: [9, 15, 21], expected: null },
  { name: 'a full line of the other symbol is not reported', gridSize: 3, cells: [0, 1, 2], symbolOnBoard: O, expected: null },
  { name: 'empty board', gridSize: 6, cells: [], expected: null },
];

test('checkWin returns the first line in scan order, cells from its start', async (t) => {
  for (const { name, gridSize, cells, symbolOnBoard = X, expected } of CASES) {
    await t.test(name, () => {
      const winCondition = gridSize === 3 ? 3 : 4;
      const found = checkWin(boardWith(gridSize, cells, symbolOnBoard), gridSize, winCondition, X);
      assert.deepEqual(found, expected ? { result: true, combination: expected } : { result: false, combination: null });
    });
  }
});

test('checkWin counts every line of each board exactly once', () => {
  for (const { gridSize, winCondition, lines } of [
    { gridSize: 3, winCondition: 3, lines: 8 },
    { gridSize: 5, winCondition: 4, lines: 28 },
    { gridSize: 6, winCondition: 4, lines: 54 },
  ]) {
    const found = new Set();
    const lineFound = (board) => {
      const { combination } = checkWin(board, gridSize, winCondition, X);
      return combination;
    };
    for (let start = 0; start < gridSize * gridSize; start += 1) {
      for (const step of [1, gridSize, gridSize + 1, gridSize - 1]) {
        const cells = Array.from({ length: winCondition }, (_, i) => start + step * i);
        const combination = lineFound(boardWith(gridSize, cells));
        if (combination && combination.join() === cells.join()) found.add(cells.join());
      }
    }
    assert.equal(found.size, lines, `${gridSize}×${gridSize}`);
  }
});
