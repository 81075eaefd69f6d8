import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LINE_THICKNESS, winningLineGeometry } from '../../../page/line-geometry.js';

// The board of the default window: 600 px side including a 1 px border, 16 px padding and 16 px gaps.
const BOARD = { left: 200, top: 50, side: 600, border: 1, padding: 16, gap: 16, gridSize: 3 };
const ORIGIN = { left: BOARD.left + BOARD.border, top: BOARD.top + BOARD.border };
const CELL = (BOARD.side - 2 * BOARD.border - 2 * BOARD.padding - (BOARD.gridSize - 1) * BOARD.gap) / BOARD.gridSize;

function cellRect(index) {
  const row = Math.floor(index / BOARD.gridSize);
  const column = index % BOARD.gridSize;
  return {
    left: ORIGIN.left + BOARD.padding + column * (CELL + BOARD.gap),
    top: ORIGIN.top + BOARD.padding + row * (CELL + BOARD.gap),
    width: CELL,
    height: CELL,
  };
}

function centreOf(index) {
  const rect = cellRect(index);
  return { x: rect.left - ORIGIN.left + CELL / 2, y: rect.top - ORIGIN.top + CELL / 2 };
}

const LINES = [
  { name: 'row', combination: [0, 1, 2], angle: 0, length: 548.2 },
  { name: 'column', combination: [1, 4, 7], angle: 90, length: 548.2 },
  { name: 'diagonal down to the right', combination: [0, 4, 8], angle: 45, length: 708.9 },
  { name: 'diagonal down to the left', combination: [2, 4, 6], angle: 135, length: 708.9 },
];

for (const { name, combination, angle, length } of LINES) {
  test(`a ${name} runs 0.45 cell widths past both end centres`, () => {
    const first = combination[0];
    const last = combination[combination.length - 1];
    const line = winningLineGeometry(ORIGIN, cellRect(first), cellRect(last));
    assert.equal(Number(line.angle.toFixed(6)), angle);
    assert.equal(Number(line.length.toFixed(1)), length);

    const radians = (line.angle * Math.PI) / 180;
    const pivot = { x: line.left, y: line.top + LINE_THICKNESS / 2 };
    const end = { x: pivot.x + line.length * Math.cos(radians), y: pivot.y + line.length * Math.sin(radians) };
    const overhang = 0.45 * CELL;
    const expectedPivot = { x: centreOf(first).x - overhang * Math.cos(radians), y: centreOf(first).y - overhang * Math.sin(radians) };
    const expectedEnd = { x: centreOf(last).x + overhang * Math.cos(radians), y: centreOf(last).y + overhang * Math.sin(radians) };
    assert.ok(Math.hypot(pivot.x - expectedPivot.x, pivot.y - expectedPivot.y) < 1e-9, 'line starts 0.45 w before the first centre');
    assert.ok(Math.hypot(end.x - expectedEnd.x, end.y - expectedEnd.y) < 1e-9, 'line ends 0.45 w beyond the last centre');
  });
}

test('the overhang follows the first cell width: 80.1 px on the default board', () => {
  const line = winningLineGeometry(ORIGIN, cellRect(0), cellRect(2));
  assert.equal(Number((centreOf(0).x - line.left).toFixed(1)), 80.1);
});

test('a line is placed relative to the origin it is given, not to the window', () => {
  const shifted = { left: ORIGIN.left + 30, top: ORIGIN.top - 20 };
  const atOrigin = winningLineGeometry(ORIGIN, cellRect(0), cellRect(8));
  const atShifted = winningLineGeometry(shifted, cellRect(0), cellRect(8));
  assert.equal(atShifted.left, atOrigin.left - 30);
  assert.equal(atShifted.top, atOrigin.top + 20);
});
