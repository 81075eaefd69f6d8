import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_NODE_BUDGET, LargeBoardSearch } from '../../../game/large-board-search.js';

const FIVE_BY_FIVE = Object.freeze({ gridSize: 5, winCondition: 4, seatCount: 3 });
/** The budget the game plays at, and twice it: a case that holds only at a test's own count proves nothing. */
const BUDGETS = [DEFAULT_NODE_BUDGET, 2 * DEFAULT_NODE_BUDGET];
const DRAWS = [0, 0.5, 0.999];

/** A board drawn as rows of text: '.' free, digits the seat holding the cell. */
function positionOf(rules, rows, mover) {
  const board = rows.join('').split('').map((mark) => (mark === '.' ? null : Number(mark)));
  return { ...rules, board, mover };
}

function searchAt(nodeBudget, draw) {
  return new LargeBoardSearch({ nodeBudget, now: () => 0, random: () => draw });
}

/** Each case's cell is one of `cells`, at both budgets and whatever the random source draws. */
function assertChooses(cases) {
  for (const { name, position, cells } of cases) {
    for (const nodeBudget of BUDGETS) {
      for (const draw of DRAWS) {
        const cell = searchAt(nodeBudget, draw).chooseCell(position);
        assert.ok(cells.includes(cell), `${name}: ${cell} at ${nodeBudget} nodes, draw ${draw}`);
      }
    }
  }
}

test('when every cell loses, hard stops the next seat\'s line, so the game lasts and that seat does not win at once', () => {
  assertChooses([{
    /* Seat 0 moves next with cell 3 to complete; seat 1 after it has 15 and 19, which no one can both stop. */
    name: '5×5: seat 2 to move',
    position: positionOf(FIVE_BY_FIVE, ['000..', '.2...', '.....', '.111.', '....2'], 2),
    cells: [3],
  }]);
});

test('hard stops the next seat\'s cell that would leave it two lines to complete, when the seat after it would not', () => {
  assertChooses([{
    /*
     * Seat 1's cell 12 would leave it 13 and 17 to complete; seat 2 plays by the hint's rule as Medium does, stopping
     * only seat 0, so seat 0 takes the cell or one of its two lines.
     */
    name: '5×5: seat 0 to move',
    position: positionOf(FIVE_BY_FIVE, ['0.1.0', '2.1..', '11...', '2..2.', '0..20'], 0),
    cells: [12, 13, 17],
  }]);
});

test('one search asked for two seats in turn answers each as a fresh search would', () => {
  const pairs = [
    [
      positionOf(FIVE_BY_FIVE, ['.....', '.0.2.', '..1..', '.....', '.....'], 0),
      positionOf(FIVE_BY_FIVE, ['.....', '.0.2.', '..1..', '.0...', '.....'], 1),
    ],
    [
      positionOf(FIVE_BY_FIVE, ['.....', '.0.2.', '.1112', '.00..', '.2...'], 0),
      positionOf(FIVE_BY_FIVE, ['.....', '.0.2.', '01112', '.00..', '.2...'], 1),
    ],
  ];
  for (const nodeBudget of BUDGETS) {
    for (const [first, second] of pairs) {
      const shared = searchAt(nodeBudget, 0.5);
      const answers = [shared.chooseCell(first), shared.chooseCell(second)];
      const fresh = [first, second].map((position) => searchAt(nodeBudget, 0.5).chooseCell(position));
      assert.deepEqual(answers, fresh, `${nodeBudget} nodes`);
    }
  }
});

test('positions from play whose cell rests on the mover stopping a lone line below the root, as it must', () => {
  assertChooses([
    { name: '5×5, seat 0', position: positionOf(FIVE_BY_FIVE, ['.....', '...1.', '..221', '....0', '0....'], 0), cells: [6] },
    { name: '5×5, seat 0', position: positionOf(FIVE_BY_FIVE, ['.1.02', '.1.0.', '0...2', '1....', '.2...'], 0), cells: [17] },
    { name: '5×5, seat 0', position: positionOf(FIVE_BY_FIVE, ['.22..', '..2..', '..01.', '.00.2', '1101.'], 0), cells: [0] },
  ]);
});

test('with one line to stop, which the seat between stops for itself, hard searches and builds its own threat instead', () => {
  /* In each, seat 2 has a line to complete; seat 1, moving before it, must stop it whatever seat 0 does. */
  assertChooses([
    { name: '5×5, seat 2 to stop at 8', position: positionOf(FIVE_BY_FIVE, ['.....', '.22.2', '..01.', '.101.', '..0..'], 0), cells: [23] },
    { name: '5×5, seat 2 to stop at 21', position: positionOf(FIVE_BY_FIVE, ['.21..', '1.0.2', '..020', '.12.0', '...1.'], 0), cells: [6] },
    { name: '5×5, seat 2 to stop at 14', position: positionOf(FIVE_BY_FIVE, ['....2', '.1.12', '..01.', '...02', '....0'], 0), cells: [17] },
  ]);
});

test('quiet positions from play whose cell rests on weighing the cells where a mark makes two lines at once', () => {
  assertChooses([
    { name: '5×5, seat 2', position: positionOf(FIVE_BY_FIVE, ['.0...', '.....', '.0...', '11...', '2....'], 2), cells: [23] },
    { name: '5×5, seat 2', position: positionOf(FIVE_BY_FIVE, ['2...2', '00...', '110..', '1..0.', '1...2'], 2), cells: [7] },
  ]);
});

test('hard makes two lines to complete where the next seat stops one only if its draw among its rule\'s cells falls there', () => {
  /*
   * Cell 1 leaves seat 2 cells 0 and 4 to complete. Seat 0 watches only seat 1; 0 is the lowest of the nine cells of
   * its fullest lines it draws among, and only 0 and 4 of them stop a line. Seat 1 stops one, seat 2 takes the other.
   */
  assertChooses([
    { name: '5×5, seat 2', position: positionOf(FIVE_BY_FIVE, ['..22.', '..10.', '..00.', '..101', '..12.'], 2), cells: [1] },
  ]);
});
