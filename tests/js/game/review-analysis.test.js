import { test } from 'node:test';
import assert from 'node:assert/strict';
import { englishText } from '../../../game/message.js';
import { analyseMatch, TACTICS_NOTE_TEXT } from '../../../game/review-analysis.js';
import { seatsNamed } from './fakes.js';
import { literalMinimax } from './literal-minimax.js';
import { forEachReachablePosition, SYMBOLS } from './reachable-positions.js';
import { checkWin } from '../../../game/line-detection.js';

/** A judgement or a value as English text, null for none. */
function inEnglish(shown) {
  return shown === null ? null : englishText(shown);
}

const THREE_BY_THREE = { gridSize: 3, winCondition: 3, seatCount: 2 };
const TWO_SEATS = seatsNamed(['Ann', 'P2']);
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
      const { positions } = analyseMatch({ moveHistory, ...THREE_BY_THREE }, TWO_SEATS);
      const where = `${symbols.map((s) => s || '-').join('')}, ${SYMBOLS[mover]} takes ${cell}`;
      assert.equal(inEnglish(positions[moves.length].value), expectedValueText(before, mover), where);
      const after = literalValueAfter(symbols, mover, cell);
      assert.equal(inEnglish(positions[moves.length + 1].judgement), expectedJudgement(before, after, mover), where);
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
    const analysis = analyseMatch({ moveHistory: movesOf(cells, opener), ...THREE_BY_THREE }, TWO_SEATS);
    assert.equal(analysis.firstMistake, firstMistake, name);
    assert.equal(analysis.positions.length, cells.length + 1, name);
    for (const [position, [value, judgement]] of Object.entries(shown)) {
      const { value: shownValue, judgement: shownJudgement, isMistake } = analysis.positions[Number(position) + 1];
      assert.deepEqual([inEnglish(shownValue), inEnglish(shownJudgement)], [value, judgement], `${name}, position ${position}`);
      assert.equal(isMistake, Boolean(judgement?.startsWith('Mistake')), `${name}, position ${position}`);
    }
  }
});

const SEAT_NAMES = Object.freeze(['Ann', 'P2', 'P3', 'P4']);
const FIVE_BY_FIVE = { gridSize: 5, winCondition: 4, seatCount: 3 };
const SIX_BY_SIX = { gridSize: 6, winCondition: 4, seatCount: 4 };

/**
 * Moves by cell, the seats taking turns from seat 0; `judged` holds the
 * judgement of each mistaken move by its review position, every other move
 * has none. On 5×5 a row is cells 0-4, 5-9, …; on 6×6 0-5, 6-11, ….
 */
const TACTICAL_MATCHES = [
  {
    name: 'Ann holds 1, 2, 3 of the top row: P3 cannot stop both ends and is not blamed, Ann then plays 20',
    board: FIVE_BY_FIVE,
    cells: [1, 10, 14, 2, 16, 22, 3, 8, 6, 20],
    judged: { 9: 'Mistake: missed a win' },
  },
  {
    name: 'P3 holds 4, 9, 14 of the right column; Ann, not before P3, leaves 19 unjudged, P2 leaves it, P3 wins',
    board: FIVE_BY_FIVE,
    cells: [0, 6, 4, 12, 18, 9, 20, 11, 14, 2, 22, 19],
    judged: { 10: 'Mistake: left P3 a winning cell' },
  },
  {
    name: 'P2 takes the one cell of P3\'s column',
    board: FIVE_BY_FIVE,
    cells: [0, 6, 4, 12, 18, 9, 20, 11, 14, 2, 19, 23],
    judged: {},
  },
  {
    name: 'Ann can win at 0 or 4 while P2 can win only at 8, and plays neither: the win missed is what is said',
    board: FIVE_BY_FIVE,
    cells: [1, 5, 24, 2, 6, 23, 3, 7, 21, 20],
    judged: { 9: 'Mistake: missed a win' },
  },
  {
    name: 'P3 leaves Ann her row, Ann takes it, and the record goes on past the win without judgement',
    board: FIVE_BY_FIVE,
    cells: [0, 5, 24, 1, 6, 23, 2, 10, 21, 3, 9, 22],
    judged: { 8: 'Mistake: left Ann a winning cell' },
  },
  {
    name: 'on 6×6 P3 leaves P4 the foot of its right column, and P4 takes it',
    board: SIX_BY_SIX,
    cells: [0, 12, 14, 5, 30, 25, 28, 11, 2, 33, 31, 17, 7, 9, 21, 23],
    judged: { 14: 'Mistake: left P4 a winning cell' },
  },
  {
    name: 'on 6×6 P4, last in turn order, leaves Ann the end of her row',
    board: SIX_BY_SIX,
    cells: [0, 12, 14, 20, 1, 25, 28, 35, 2, 33, 31, 9],
    judged: { 11: 'Mistake: left Ann a winning cell' },
  },
];

test('larger boards judge a win missed and the one block left open, each move by the next seat\'s name', () => {
  for (const { name, board, cells, judged } of TACTICAL_MATCHES) {
    const moveHistory = cells.map((index, made) => ({ index, playerIdx: made % board.seatCount }));
    const analysis = analyseMatch({ moveHistory, ...board }, seatsNamed(SEAT_NAMES.slice(0, board.seatCount)));
    const judgements = analysis.positions.map(({ judgement }) => inEnglish(judgement));
    const expected = [null, ...cells.map((_, made) => judged[made] ?? null)];
    assert.deepEqual(judgements, expected, name);
    assert.deepEqual(analysis.positions.map(({ isMistake }) => isMistake), expected.map((text) => text !== null), name);
    const mistakes = Object.keys(judged).map(Number);
    assert.equal(analysis.firstMistake, mistakes.length === 0 ? null : Math.min(...mistakes), name);
    assert.equal(analysis.note, TACTICS_NOTE_TEXT, name);
    assert.ok(analysis.positions.every(({ value }) => value === null), name);
  }
});

test('the name a larger board\'s judgement holds is given as its name, a record\'s own name too', () => {
  const names = ['\u05D0\u05D1 Ann', 'P2', '<b>P3</b>'];
  const moveHistory = [0, 6, 4, 12, 18, 9, 20, 11, 14, 2, 22].map((index, made) => ({ index, playerIdx: made % 3 }));
  const { judgement } = analyseMatch({ moveHistory, ...FIVE_BY_FIVE }, seatsNamed(names)).positions.at(-1);
  assert.equal(englishText(judgement), 'Mistake: left <b>P3</b> a winning cell');
  assert.deepEqual(judgement.params, { name: '<b>P3</b>' });
  const perfectPlay = analyseMatch({ moveHistory: movesOf([0, 4, 1, 8, 2]), ...THREE_BY_THREE }, seatsNamed(names));
  assert.ok(perfectPlay.positions.every((position) => !('name' in (position.judgement?.params ?? {}))));
  assert.equal(perfectPlay.note, null);
});
