/**
 * Review analysis: the cost of judging a whole nine-move 3×3 match, the first
 * time in a run (the hard level's table filled on demand) and once the table
 * exists, and of judging the tactics of full 5×5 and 6×6 boards, every move
 * of which is judged as no line ends them early. Prints figures only; run
 * with `node bench/review-analysis.js`.
 */

import { performance } from 'node:perf_hooks';
import { analyseMatch } from '../game/review-analysis.js';
import { SEAT_SYMBOLS } from '../page/seat-looks.js';

const RUNS_PER_BATCH = 10000;
const BATCHES = 5;
const GOAL_MS = 1;

/** Nine-move matches: cells in turn order, from the seat that opens. */
const MATCHES = [
  { name: 'X throws a won game away', cells: [0, 1, 4, 8, 2, 6, 7, 3, 5], opener: 0 },
  { name: 'best play on both sides', cells: [4, 0, 8, 2, 1, 7, 6, 3, 5], opener: 0 },
  { name: 'the computer opens', cells: [0, 4, 8, 2, 6, 3, 5, 7, 1], opener: 1 },
];

/** Boards filled to the last cell with no line of four, the seats taking turns from seat 0. */
const FULL_LARGE_BOARDS = [
  {
    name: '5×5, three seats, 25 moves',
    gridSize: 5,
    seatCount: 3,
    cells: [9, 8, 16, 7, 11, 15, 24, 2, 20, 6, 22, 4, 19, 10, 12, 23, 14, 18, 13, 0, 3, 17, 1, 21, 5],
  },
  {
    name: '6×6, four seats, 36 moves',
    gridSize: 6,
    seatCount: 4,
    cells: [33, 17, 15, 25, 3, 24, 34, 19, 7, 14, 9, 27, 6, 31, 20, 11, 13, 30, 12, 22, 0, 8, 1, 23, 4, 5, 28, 2, 29, 26, 16, 35,
      32, 18, 10, 21],
  },
];
/** Each seat's name, with the symbol the page gives it. */
const SEATS = ['Player', 'P2', 'P3', 'P4'].map((name, seat) => ({ name, symbol: SEAT_SYMBOLS[seat] }));

function matchOf({ cells, opener }) {
  return {
    moveHistory: cells.map((index, made) => ({ index, playerIdx: (opener + made) % 2 })),
    gridSize: 3,
    winCondition: 3,
    seatCount: 2,
  };
}

function largeMatchOf({ cells, gridSize, seatCount }) {
  return {
    moveHistory: cells.map((index, made) => ({ index, playerIdx: made % seatCount })),
    gridSize,
    winCondition: 4,
    seatCount,
  };
}

function timeOnce(run) {
  const start = performance.now();
  run();
  return performance.now() - start;
}

/** The steady cost per analysis: the fastest of a few batches. */
function perAnalysis(match) {
  let best = Infinity;
  for (let batch = 0; batch < BATCHES; batch += 1) {
    const ms = timeOnce(() => {
      for (let i = 0; i < RUNS_PER_BATCH; i += 1) analyseMatch(match, SEATS);
    });
    best = Math.min(best, ms / RUNS_PER_BATCH);
  }
  return best;
}

function format(ms) {
  return ms >= 1 ? `${ms.toFixed(2)} ms` : `${(ms * 1000).toFixed(2)} µs`;
}

function main() {
  console.log(`node ${process.version}`);
  /* Nothing has touched the table yet: this is the first review of a run. */
  const cold = timeOnce(() => analyseMatch(matchOf(MATCHES[0]), SEATS));
  console.log(`first analysis of a run, table searched on demand: ${format(cold)}`);
  console.log('');
  console.log('nine-move match                 first call   per call  (goal < 1 ms once the table exists)');
  for (const match of MATCHES) {
    const moves = matchOf(match);
    const first = timeOnce(() => analyseMatch(moves, SEATS));
    const steady = perAnalysis(moves);
    console.log([
      match.name.padEnd(30),
      format(first).padStart(11),
      format(steady).padStart(10),
      steady < GOAL_MS ? '  within goal' : '  OVER GOAL',
    ].join(' '));
  }
  console.log('');
  console.log('full large board                first call   per call  (goal < 1 ms)');
  for (const board of FULL_LARGE_BOARDS) {
    const match = largeMatchOf(board);
    const first = timeOnce(() => analyseMatch(match, SEATS));
    const steady = perAnalysis(match);
    console.log([
      board.name.padEnd(30),
      format(first).padStart(11),
      format(steady).padStart(10),
      steady < GOAL_MS ? '  within goal' : '  OVER GOAL',
    ].join(' '));
  }
}

main();
