/**
 * Hard level on 3×3: the literal full search against the real move, then
 * every game the hard level can play in either seat, whoever opens, against
 * every sequence of the other seat's moves and through every one of its own
 * equally good cells: its losses, and the positions where it had a win at
 * once and did not take it.
 * Prints figures only; run with `node bench/hard-ai.js`.
 */

import { performance } from 'node:perf_hooks';
import { bestCells } from '../game/ai.js';
import { COMPUTER_SEAT, PERSON_SEAT } from '../game/players.js';
import { literalMinimax } from '../tests/js/game/literal-minimax.js';

/** The literal search reads symbols; the real move reads the match's seats. */
const AI = 'O';
const PERSON = 'X';
const SEAT_OF_SYMBOL = { '': null, [AI]: COMPUTER_SEAT, [PERSON]: PERSON_SEAT };
const LITERAL_RUNS = 3;
const REAL_BATCHES = 5;
const REAL_MOVES_PER_BATCH = 2000;
/** The real move's draw among equal cells, pinned so that each call does the same work. */
const PINNED_DRAW = () => 0;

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
    for (let i = 0; i < REAL_MOVES_PER_BATCH; i += 1) cell = getHardAiMove(seats, PINNED_DRAW, COMPUTER_SEAT);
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
  const lazyFirstMove = timeOnce(() => lazy.getHardAiMove(seatsOf(boardAfterOpening(null)), PINNED_DRAW, COMPUTER_SEAT));
  console.log(`for comparison, computer's opening with nothing prepared (searched on demand): ${format(lazyFirstMove.ms)}`);
  console.log('');
  console.log('position                literal positions   literal time  real move: first call  per call   ratio per call  (first call)   literal cell among hard\'s');

  const openings = [null, 0, 1, 2, 3, 4, 5, 6, 7, 8];
  /* Each position's first call, as a match makes it, timed before the literal search leaves garbage to collect. */
  const firstCalls = openings.map((personCell) => {
    const seats = seatsOf(boardAfterOpening(personCell));
    return timeOnce(() => prepared.getHardAiMove(seats, PINNED_DRAW, COMPUTER_SEAT)).ms;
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
      (bestCells(seatsOf(board), COMPUTER_SEAT).includes(literal.cell) ? `yes (${literal.cell})` : `NO (${literal.cell})`).padStart(11),
    ].join(' '));
  });
  console.log('');
  console.log(`smallest speed ratio, literal search to real move: ${Math.round(smallestRatio)}x per call, `
    + `${Math.round(smallestFirstCallRatio)}x on a first call (goal >= 1000x)`);
}

const CLASSIC_LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];

function completes(seats, cell, seat) {
  return CLASSIC_LINES.some((line) => line.includes(cell) && line.every((c) => c === cell || seats[c] === seat));
}

/** Every game of the hard seat against every reply, through each of its equally good cells. */
function everyHardGame(hardSeat, opener) {
  const tally = { games: 0, hardWins: 0, hardLosses: 0, draws: 0, positions: 0, passedUpWins: 0 };
  const walk = (seats, mover) => {
    const free = seats.flatMap((seat, cell) => (seat === null ? [cell] : []));
    if (free.length === 0) {
      tally.games += 1;
      tally.draws += 1;
      return;
    }
    const cells = mover === hardSeat ? bestCells(seats, mover) : free;
    if (mover === hardSeat) {
      tally.positions += 1;
      const wins = free.filter((cell) => completes(seats, cell, mover));
      if (wins.length > 0 && cells.some((cell) => !wins.includes(cell))) tally.passedUpWins += 1;
    }
    for (const cell of cells) {
      if (completes(seats, cell, mover)) {
        tally.games += 1;
        if (mover === hardSeat) tally.hardWins += 1;
        else tally.hardLosses += 1;
        continue;
      }
      seats[cell] = mover;
      walk(seats, 1 - mover);
      seats[cell] = null;
    }
  };
  walk(new Array(9).fill(null), opener);
  return tally;
}

function exhaustive() {
  console.log('');
  console.log('every game of hard on 3×3, through each of its equally good cells:');
  for (const hardSeat of [COMPUTER_SEAT, PERSON_SEAT]) {
    for (const opener of [COMPUTER_SEAT, PERSON_SEAT]) {
      const t = everyHardGame(hardSeat, opener);
      console.log(`  hard in seat ${hardSeat}, seat ${opener} opens: ${t.games} games, hard wins ${t.hardWins}, `
        + `draws ${t.draws}, hard loses ${t.hardLosses} (goal 0); of ${t.positions} positions met, `
        + `${t.passedUpWins} where a win at once was passed up (goal 0)`);
    }
  }
}

await main();
exhaustive();
