import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SEAT_SYMBOLS, seatSymbol } from '../../../page/seat-looks.js';

test('the four seats and their symbols', () => {
  assert.deepEqual(SEAT_SYMBOLS, ['X', 'O', '△', '□']);
  assert.deepEqual([0, 1, 2, 3, 4, null].map(seatSymbol), ['X', 'O', '△', '□', '', '']);
});
