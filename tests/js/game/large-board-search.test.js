import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  CLOCK_CHECK_NODES, DEFAULT_NODE_BUDGET, DEFAULT_TIME_CAP_MS, LargeBoardSearch,
} from '../../../game/large-board-search.js';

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

/** A clock `step` milliseconds later at each reading. */
function steppingClock(step = 1) {
  let now = 0;
  return () => {
    now += step;
    return now;
  };
}

const frozenClock = () => 0;

test('the search stops at its node budget, on each board, whatever the clock', () => {
  for (const rules of [FIVE_BY_FIVE, SIX_BY_SIX]) {
    for (const nodeBudget of [5000, DEFAULT_NODE_BUDGET]) {
      const options = nodeBudget === DEFAULT_NODE_BUDGET ? {} : { nodeBudget };
      const search = new LargeBoardSearch({ ...options, now: frozenClock, random: PINNED_RANDOM });
      search.chooseCell(emptyPosition(rules));
      assert.equal(search.nodeCount, nodeBudget, `${rules.gridSize}×${rules.gridSize}, ${nodeBudget} nodes`);
      assert.ok(search.completedDepth >= 1);
    }
  }
});

test('the same position and random source give the same cell and count under clocks a hundred times apart', () => {
  const positions = [
    emptyPosition(SIX_BY_SIX),
    positionOf(FIVE_BY_FIVE, ['.....', '.0.1.', '..2..', '.1...', '.....'], 0),
    positionOf(SIX_BY_SIX, ['......', '.0..1.', '..23..', '......', '......', '......'], 0),
  ];
  for (const position of positions) {
    const answers = [0.02, 2].map((step) => {
      const search = new LargeBoardSearch({ now: steppingClock(step), random: PINNED_RANDOM });
      return { cell: search.chooseCell(position), nodes: search.nodeCount };
    });
    assert.deepEqual(answers[0], answers[1], position.board.join());
    assert.equal(answers[0].nodes, DEFAULT_NODE_BUDGET);
  }
});

test('on a machine too slow for its budget the search stops at the time cap, read every so many nodes', () => {
  const slow = new LargeBoardSearch({ now: steppingClock(50), random: PINNED_RANDOM });
  slow.chooseCell(emptyPosition(SIX_BY_SIX));
  /* One reading sets the deadline, then one per CLOCK_CHECK_NODES nodes until a reading reaches it. */
  assert.equal(slow.nodeCount, (DEFAULT_TIME_CAP_MS / 50) * CLOCK_CHECK_NODES);
});

test('a search cut by its node budget answers the best cell of the last depth it finished', () => {
  const position = positionOf(SIX_BY_SIX, ['......', '.0..1.', '..23..', '......', '......', '......'], 0);
  for (let nodeBudget = 500; nodeBudget <= 15_000; nodeBudget += 500) {
    const cut = new LargeBoardSearch({ nodeBudget, now: frozenClock, random: PINNED_RANDOM });
    const cell = cut.chooseCell(position);
    const finished = new LargeBoardSearch({
      nodeBudget: Infinity, now: frozenClock, random: PINNED_RANDOM, maxDepth: cut.completedDepth,
    });
    assert.equal(finished.chooseCell(position), cell, `${nodeBudget} nodes, depth ${cut.completedDepth}`);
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

test('a win is answered without a search', () => {
  const search = new LargeBoardSearch({ now: frozenClock, random: PINNED_RANDOM });
  assert.equal(search.chooseCell(positionOf(FIVE_BY_FIVE, ['.....', '1...2', '1...2', '1....', '2000.'], 0)), 24);
  assert.equal(search.nodeCount, 0);
  assert.equal(search.completedDepth, 0);
});

test('the random source only chooses at the root: every pinned value gives a free cell, and the same value the same cell', () => {
  const position = positionOf(SIX_BY_SIX, ['......', '.0..1.', '..23..', '......', '......', '......'], 0);
  for (const draw of [0, 0.3, 0.99]) {
    const answers = [1, 2].map(() => new LargeBoardSearch({ nodeBudget: 5000, now: frozenClock, random: () => draw })
      .chooseCell(position));
    assert.equal(position.board[answers[0]], null);
    assert.equal(answers[0], answers[1]);
  }
});
