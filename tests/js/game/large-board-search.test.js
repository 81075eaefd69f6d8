import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CLOCK_CHECK_NODES, DEFAULT_BUDGET_MS, LargeBoardSearch } from '../../../game/large-board-search.js';

const FIVE_BY_FIVE = Object.freeze({ gridSize: 5, winCondition: 4, seatCount: 3 });
const SIX_BY_SIX = Object.freeze({ gridSize: 6, winCondition: 4, seatCount: 4 });
const PINNED_RANDOM = () => 0.5;

function positionOf(rules, rows, mover) {
  const board = rows.join('').split('').map((mark) => (mark === '.' ? null : Number(mark)));
  return { ...rules, board, mover };
}

function emptyPosition(rules) {
  return { ...rules, board: new Array(rules.gridSize * rules.gridSize).fill(null), mover: 0 };
}

/** A clock one millisecond later at each reading. */
function steppingClock() {
  let now = 0;
  return () => {
    now += 1;
    return now;
  };
}

const frozenClock = () => 0;

test('the search stops at the reading that reaches its budget, on each board', () => {
  for (const rules of [FIVE_BY_FIVE, SIX_BY_SIX]) {
    for (const budgetMs of [5, DEFAULT_BUDGET_MS]) {
      const options = budgetMs === DEFAULT_BUDGET_MS ? {} : { budgetMs };
      const search = new LargeBoardSearch({ ...options, now: steppingClock(), random: PINNED_RANDOM });
      search.chooseCell(emptyPosition(rules));
      /* One reading sets the deadline, then one per CLOCK_CHECK_NODES nodes until a reading reaches it. */
      assert.equal(search.nodeCount, budgetMs * CLOCK_CHECK_NODES, `${rules.gridSize}×${rules.gridSize}, ${budgetMs} ms`);
      assert.ok(search.completedDepth >= 1);
    }
  }
});

test('a search cut by its budget answers the best cell of the last depth it finished', () => {
  const position = positionOf(SIX_BY_SIX, ['......', '.0..1.', '..23..', '......', '......', '......'], 0);
  for (let budgetMs = 2; budgetMs <= 60; budgetMs += 2) {
    const cut = new LargeBoardSearch({ budgetMs, now: steppingClock(), random: PINNED_RANDOM });
    const cell = cut.chooseCell(position);
    const finished = new LargeBoardSearch({ now: frozenClock, random: PINNED_RANDOM, maxDepth: cut.completedDepth });
    assert.equal(finished.chooseCell(position), cell, `${budgetMs} ms, depth ${cut.completedDepth}`);
    assert.equal(finished.completedDepth, cut.completedDepth);
  }
});

test('a found win ends the deepening as soon as the last seat before the mover cannot stop it', () => {
  /* Cell 8 leaves four cells to complete: seat 1 stops one, and seat 2, the last before seat 0 again, one more. */
  const fork = positionOf(FIVE_BY_FIVE, ['1.2.2', '.00..', '1..0.', '...0.', '1...2'], 0);
  const search = new LargeBoardSearch({ now: frozenClock, random: PINNED_RANDOM });
  assert.equal(search.chooseCell(fork), 8);
  assert.ok(search.completedDepth <= FIVE_BY_FIVE.seatCount - 1, `depth ${search.completedDepth}`);
});

test('a win or a single block is answered without a search', () => {
  const cases = [
    { position: positionOf(FIVE_BY_FIVE, ['.....', '1...2', '1...2', '1....', '2000.'], 0), expected: 24 },
    { position: positionOf(SIX_BY_SIX, ['......', '......', '......', '111...', '2...3.', '2...3.'], 2), expected: 21 },
  ];
  for (const { position, expected } of cases) {
    const search = new LargeBoardSearch({ now: steppingClock(), random: PINNED_RANDOM });
    assert.equal(search.chooseCell(position), expected);
    assert.equal(search.nodeCount, 0);
    assert.equal(search.completedDepth, 0);
  }
});

test('the random source only orders the root: every pinned value gives a free cell, and the same value the same cell', () => {
  const position = positionOf(SIX_BY_SIX, ['......', '.0..1.', '..23..', '......', '......', '......'], 0);
  for (const draw of [0, 0.3, 0.99]) {
    const answers = [1, 2].map(() => new LargeBoardSearch({ budgetMs: 20, now: steppingClock(), random: () => draw })
      .chooseCell(position));
    assert.equal(position.board[answers[0]], null);
    assert.equal(answers[0], answers[1]);
  }
});
