/**
 * Hard level: the literal full search against the real move.
 * Prints figures only; run with `node bench/hard-ai.js`.
 */

import { performance } from 'node:perf_hooks';
import { COMPUTER_SEAT, PERSON_SEAT } from '../game/players.js';
import { literalMinimax } from '../tests/js/game/literal-minimax.js';

/** The literal search reads symbols; the real move reads the match's seats. */
const AI = 'O';
const PERSON = 'X';
const SEAT_OF_SYMBOL = { '': null, [AI]: COMPUTER_SEAT, [PERSON]: PERSON_SEAT };
const LITERAL_RUNS = 3;
const REAL_BATCHES = 5;
const REAL_MOVES_PER_BATCH = 2000;

/** A fresh copy of the module each time, so a measurement starts with nothing remembered. */
async function freshHardAi(tag) {
  return import(`../game/ai.js?${tag}`);
}

function timeOnce(run) {
  const start = performance.now();
  const result = run();
  return { ms: performance.now() - start, result };
}

function fastest(runs, run) {
  let best = null;
  for (let i = 0; i < runs; i += 1) {
    const timed = timeOnce(run);
    if (!best || timed.ms < best.ms) best = timed;
  }
  return best;
}

function boardAfterOpening(personCell) {
  const board = new Array(9).fill('');
  if (personCell !== null) board[personCell] = PERSON;
  return board;
}

function measureLiteral(board) {
  const counter = { positions: 0 };
  literalMinimax([...board], AI, AI, PERSON, counter);
  const timed = fastest(LITERAL_RUNS, () => literalMinimax([...board], AI, AI, PERSON));
  return { ms: timed.ms, cell: timed.result.index, positions: counter.positions };
}

/** The steady cost per call, over many calls. */
function measureRealMove(getHardAiMove, board) {
  const seats = seatsOf(board);
  const timed = fastest(REAL_BATCHES, () => {
    let cell;
    for (let i = 0; i < REAL_MOVES_PER_BATCH; i += 1) cell = getHardAiMove(seats);
    return cell;
  });
  return { ms: timed.ms / REAL_MOVES_PER_BATCH, cell: timed.result };
}

function seatsOf(board) {
  return board.map((symbol) => SEAT_OF_SYMBOL[symbol]);
}

function format(ms) {
  return ms >= 1 ? `${ms.toFixed(2)} ms` : `${(ms * 1000).toFixed(2)} µs`;
}

async function main() {
  const prepared = await freshHardAi('prepared');
  const preparation = timeOnce(() => prepared.prepareHardAi());
  console.log(`node ${process.version}`);
  console.log(`table prepared ahead (prepareHardAi, once per run, cold): ${format(preparation.ms)} (goal <= 5 ms)`);

  const lazy = await freshHardAi('lazy');
  const lazyFirstMove = timeOnce(() => lazy.getHardAiMove(seatsOf(boardAfterOpening(null))));
  console.log(`for comparison, computer's opening with nothing prepared (searched on demand): ${format(lazyFirstMove.ms)}`);
  console.log('');
  console.log('position                literal positions   literal time  real move: first call  per call   ratio per call  (first call)   same cell');

  const openings = [null, 0, 1, 2, 3, 4, 5, 6, 7, 8];
  /* Each position's first call, as a match makes it, timed before the literal search leaves garbage to collect. */
  const firstCalls = openings.map((personCell) => {
    const seats = seatsOf(boardAfterOpening(personCell));
    return timeOnce(() => prepared.getHardAiMove(seats)).ms;
  });
  let smallestRatio = Infinity;
  let smallestFirstCallRatio = Infinity;
  openings.forEach((personCell, position) => {
    const board = boardAfterOpening(personCell);
    const firstCallMs = firstCalls[position];
    const literal = measureLiteral(board);
    const real = measureRealMove(prepared.getHardAiMove, board);
    const ratio = literal.ms / real.ms;
    const firstCallRatio = literal.ms / firstCallMs;
    smallestRatio = Math.min(smallestRatio, ratio);
    smallestFirstCallRatio = Math.min(smallestFirstCallRatio, firstCallRatio);
    const name = personCell === null ? 'computer opens' : `person opened ${personCell}`;
    console.log([
      name.padEnd(22),
      String(literal.positions).padStart(18),
      format(literal.ms).padStart(14),
      format(firstCallMs).padStart(22),
      format(real.ms).padStart(9),
      `${Math.round(ratio)}x`.padStart(16),
      `(${Math.round(firstCallRatio)}x)`.padStart(14),
      (literal.cell === real.cell ? `yes (${real.cell})` : `NO (${literal.cell} vs ${real.cell})`).padStart(11),
    ].join(' '));
  });
  console.log('');
  console.log(`smallest speed ratio, literal search to real move: ${Math.round(smallestRatio)}x per call, `
    + `${Math.round(smallestFirstCallRatio)}x on a first call (goal >= 1000x)`);
}

await main();
