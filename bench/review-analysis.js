/**
 * Review analysis: the cost of judging a whole nine-move 3×3 match, the first
 * time in a run (the hard level's table filled on demand) and once the table
 * exists. Prints figures only; run with `node bench/review-analysis.js`.
 */

import { performance } from 'node:perf_hooks';
import { analyseMatch } from '../game/review-analysis.js';

const RUNS_PER_BATCH = 10000;
const BATCHES = 5;
const GOAL_MS = 1;

/** Nine-move matches: cells in turn order, from the seat that opens. */
const MATCHES = [
  { name: 'X throws a won game away', cells: [0, 1, 4, 8, 2, 6, 7, 3, 5], opener: 0 },
  { name: 'best play on both sides', cells: [4, 0, 8, 2, 1, 7, 6, 3, 5], opener: 0 },
  { name: 'the computer opens', cells: [0, 4, 8, 2, 6, 3, 5, 7, 1], opener: 1 },
];

function matchOf({ cells, opener }) {
  return {
    moveHistory: cells.map((index, made) => ({ index, playerIdx: (opener + made) % 2 })),
    gridSize: 3,
    winCondition: 3,
    seatCount: 2,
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
      for (let i = 0; i < RUNS_PER_BATCH; i += 1) analyseMatch(match);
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
  const cold = timeOnce(() => analyseMatch(matchOf(MATCHES[0])));
  console.log(`first analysis of a run, table searched on demand: ${format(cold)}`);
  console.log('');
  console.log('nine-move match                 first call   per call  (goal < 1 ms once the table exists)');
  for (const match of MATCHES) {
    const moves = matchOf(match);
    const first = timeOnce(() => analyseMatch(moves));
    const steady = perAnalysis(moves);
    console.log([
      match.name.padEnd(30),
      format(first).padStart(11),
      format(steady).padStart(10),
      steady < GOAL_MS ? '  within goal' : '  OVER GOAL',
    ].join(' '));
  }
}

main();
