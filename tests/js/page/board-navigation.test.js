import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cellAfterKey, isNavigationKey } from '../../../page/board-navigation.js';

test('arrows move one cell and stop at the edges; Home and End go to the row\'s ends, with Ctrl to the board\'s', () => {
  const cases = [
    // [from, gridSize, key, ctrl, to]
    [4, 3, 'ArrowRight', false, 5],
    [5, 3, 'ArrowRight', false, 5],
    [3, 3, 'ArrowLeft', false, 3],
    [4, 3, 'ArrowUp', false, 1],
    [1, 3, 'ArrowUp', false, 1],
    [7, 3, 'ArrowDown', false, 7],
    [4, 3, 'ArrowDown', false, 7],
    [7, 5, 'Home', false, 5],
    [7, 5, 'End', false, 9],
    [7, 5, 'Home', true, 0],
    [7, 6, 'End', true, 35],
    [35, 6, 'ArrowRight', false, 35],
    [30, 6, 'ArrowDown', false, 30],
  ];
  for (const [from, gridSize, key, ctrlKey, to] of cases) {
    assert.equal(cellAfterKey(from, gridSize, { key, ctrlKey }), to, `${key}${ctrlKey ? ' with Ctrl' : ''} from ${from} on ${gridSize}`);
  }
});

test('only the arrows, Home and End move the focus', () => {
  for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End']) assert.ok(isNavigationKey(key), key);
  for (const key of ['Enter', ' ', 'Tab', 'PageDown', 'toString', 'constructor']) assert.ok(!isNavigationKey(key), key);
});
