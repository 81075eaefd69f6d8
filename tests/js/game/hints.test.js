import { test } from 'node:test';
import assert from 'node:assert/strict';
import { hintCell } from '../../../game/hints.js';
import { literalMinimax } from './literal-minimax.js';
import { forEachReachablePosition, SYMBOLS } from './reachable-positions.js';

test('on 3×3 the hint is the literal full search\'s move for the seat to move, on every reachable position', () => {
  let compared = 0;
  forEachReachablePosition(({ seats, symbols, mover, isOver }) => {
    if (isOver) return;
    const moverSymbol = SYMBOLS[mover];
    const expected = literalMinimax([...symbols], moverSymbol, moverSymbol, SYMBOLS[1 - mover]).index;
    const hint = hintCell({ seats, gridSize: 3, winCondition: 3, seatCount: 2, mover });
    assert.equal(hint, expected, `${symbols.map((s) => s || '-').join('')} ${moverSymbol} to move`);
    compared += 1;
  });
  /* Each opener reaches 4,520 positions still in play. */
  assert.equal(compared, 2 * 4520);
});

/** A board drawn as rows of text: '.' free, digits the seat holding the cell. */
function seatsOf(rows) {
  return rows.join('').split('').map((mark) => (mark === '.' ? null : Number(mark)));
}

const FIVE_BY_FIVE = { gridSize: 5, winCondition: 4, seatCount: 3 };
const SIX_BY_SIX = { gridSize: 6, winCondition: 4, seatCount: 4 };

const LARGER_BOARD_CASES = [
  {
    name: 'win: completes the mover\'s row rather than blocking the next seat\'s lower cell',
    ...FIVE_BY_FIVE, mover: 0, expected: 8,
    rows: ['11.1.', '000..', '.....', '.....', '.....'],
  },
  {
    name: 'win: a diagonal with its gap inside',
    ...SIX_BY_SIX, mover: 2, expected: 14,
    rows: ['2.....', '.2....', '......', '...2..', '......', '......'],
  },
  {
    name: 'block: the next seat\'s column, not the lower cell of the seat after it',
    ...FIVE_BY_FIVE, mover: 0, expected: 16,
    rows: ['.1...', '.1...', '.1..2', '....2', '....2'],
  },
  {
    name: 'block: after the last seat the next is seat 0',
    ...SIX_BY_SIX, mover: 3, expected: 15,
    rows: ['111...', '......', '000...', '......', '......', '......'],
  },
  {
    name: 'extend: the open line where the mover holds most, not its fuller row another seat has closed',
    ...FIVE_BY_FIVE, mover: 1, expected: 22,
    rows: ['1110.', '.....', '.....', '.....', '11...'],
  },
  {
    name: 'extend: among lines holding as many, the lowest free cell; a closed diagonal does not count',
    ...SIX_BY_SIX, mover: 2, expected: 2,
    rows: ['0.....', '......', '..2...', '......', '......', '......'],
  },
];

test('on 5×5 and 6×6 the hint wins, else blocks the next seat, else extends the mover\'s longest open line', () => {
  for (const { name, rows, expected, ...rules } of LARGER_BOARD_CASES) {
    assert.equal(hintCell({ ...rules, seats: seatsOf(rows) }), expected, name);
  }
});
