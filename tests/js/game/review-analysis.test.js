import { test } from 'node:test';
import assert from 'node:assert/strict';
import { analyseMatch, NOT_COVERED_TEXT } from '../../../game/review-analysis.js';
import { literalMinimax } from './literal-minimax.js';
import { forEachReachablePosition, SYMBOLS } from './reachable-positions.js';
import { checkWin } from '../../../game/line-detection.js';

const THREE_BY_THREE = { gridSize: 3, winCondition: 3, seatCount: 2 };
const WIN = 10;
const LOSS = -10;

/** The literal search's score for the seat to move: +10 it can force a win, -10 the other seat can, 0 a draw. */
function literalValue(symbols, mover) {
  return literalMinimax([...symbols], SYMBOLS[mover], SYMBOLS[mover], SYMBOLS[1 - mover]).score;
}

/** The mover's score once it has taken `cell`, by the literal search or by the finished board. */
function literalValueAfter(symbols, mover, cell) {
  const after = [...symbols];
  after[cell] = SYMBOLS[mover];
  if (checkWin(after, 3, 3, SYMBOLS[mover]).result) return WIN;
  if (!after.includes('')) return 0;
  return -literalValue(after, 1 - mover);
}

function expectedValueText(score, mover) {
  if (score === 0) return 'Draw with best play';
  return `${SYMBOLS[score === WIN ? mover : 1 - mover]} can force a win`;
}

function expectedJudgement(before, after, mover) {
  if (after >= before) return 'Best move';
  return after === LOSS ? `Mistake: gave ${SYMBOLS[1 - mover]} a win` : 'Mistake: let a won game go to a draw';
}

test('on every reachable 3×3 position the value and the judgement of every move agree with the literal search', () => {
  let judged = 0;
  forEachReachablePosition(({ symbols, mover, isOver, moves }) => {
    if (isOver) return;
    const before = literalValue(symbols, mover);
    symbols.forEach((entry, cell) => {
      if (entry !== '') return;
      const moveHistory = [...moves, { index: cell, playerIdx: mover }];
      const { positions } = analyseMatch({ moveHistory, ...THREE_BY_THREE });
      const where = `${symbols.map((s) => s || '-').join('')}, ${SYMBOLS[mover]} takes ${cell}`;
      assert.equal(positions[moves.length].value, expectedValueText(before, mover), where);
      const after = literalValueAfter(symbols, mover, cell);
      assert.equal(positions[moves.length + 1].judgement, expectedJudgement(before, after, mover), where);
      judged += 1;
    });
  });
  assert.ok(judged > 2 * 4520);
});

/** Moves by cell, the seats taking turns from `opener`. */
function movesOf(cells, opener = 0) {
  return cells.map((index, made) => ({ index: made % 2 === 0 ? String(index) : index, playerIdx: (opener + made) % 2 }));
}

const KNOWN_MATCHES = [
  {
    name: 'O answers a corner on the edge beside it, then X throws the won game away at move 5',
    cells: [0, 1, 4, 8, 2, 6, 7, 3, 5],
    firstMistake: 1,
    shown: {
      '-1': ['Draw with best play', null],
      1: ['X can force a win', 'Mistake: gave X a win'],
      3: ['X can force a win', 'Best move'],
      4: ['Draw with best play', 'Mistake: let a won game go to a draw'],
      8: ['Ended in a draw', 'Best move'],
    },
  },
  {
    name: 'O does not block X\'s row and loses',
    cells: [0, 4, 1, 8, 2],
    firstMistake: 3,
    shown: {
      2: ['Draw with best play', 'Best move'],
      3: ['X can force a win', 'Mistake: gave X a win'],
      4: ['X has won', 'Best move'],
    },
  },
  {
    name: 'the computer opens as O; X answers beside its corner, and O lets the win go',
    cells: [0, 1, 4, 3, 5],
    opener: 1,
    firstMistake: 1,
    shown: {
      '-1': ['Draw with best play', null],
      0: ['Draw with best play', 'Best move'],
      1: ['O can force a win', 'Mistake: gave O a win'],
      4: ['Draw with best play', 'Mistake: let a won game go to a draw'],
    },
  },
  {
    name: 'a record that goes on after O\'s line, until X has one too: the first line decided it',
    cells: [3, 0, 4, 1, 5, 2],
    opener: 1,
    firstMistake: 3,
    shown: { 3: ['O can force a win', 'Mistake: gave O a win'], 4: ['O has won', 'Best move'], 5: ['O has won', null] },
  },
];

test('known matches give the expected values, judgements and first mistake', () => {
  for (const { name, cells, opener, firstMistake, shown } of KNOWN_MATCHES) {
    const analysis = analyseMatch({ moveHistory: movesOf(cells, opener), ...THREE_BY_THREE });
    assert.equal(analysis.firstMistake, firstMistake, name);
    assert.equal(analysis.positions.length, cells.length + 1, name);
    for (const [position, [value, judgement]] of Object.entries(shown)) {
      const { value: shownValue, judgement: shownJudgement, isMistake } = analysis.positions[Number(position) + 1];
      assert.deepEqual([shownValue, shownJudgement], [value, judgement], `${name}, position ${position}`);
      assert.equal(isMistake, Boolean(judgement?.startsWith('Mistake')), `${name}, position ${position}`);
    }
  }
});

test('5×5, 6×6 and a two-seat record on another board get no judgement, only the note', () => {
  const boards = [
    { gridSize: 5, winCondition: 4, seatCount: 3 },
    { gridSize: 6, winCondition: 4, seatCount: 4 },
    { gridSize: 7, winCondition: 5, seatCount: 2 },
  ];
  for (const board of boards) {
    const moveHistory = [0, 1, 2].map((index, made) => ({ index, playerIdx: made % board.seatCount }));
    const analysis = analyseMatch({ moveHistory, ...board });
    assert.deepEqual([analysis.isCovered, analysis.firstMistake], [false, null]);
    assert.deepEqual(analysis.positions, new Array(4).fill({ value: NOT_COVERED_TEXT, judgement: null, isMistake: false }));
  }
});
