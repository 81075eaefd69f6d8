/**
 * A person who plans against the hard computers it faces, in matches against
 * two Hards on 5×5 or three on 6×6. At each turn it takes its line, and
 * otherwise tries each of a few cells (the blocks it must make, the cells
 * that make a line of its own one short or two at once, its most promising
 * cells) by playing the match on from there for PLAN_ROUNDS rounds, the
 * computers answered by the hard level's own search with a random source of
 * its own and itself by the careful rule, and takes the cell whose round
 * ends best for it: a win, then most lines to complete. It plans again after
 * every reply. Every match is printed so a loss can be replayed.
 * Prints figures only; run with
 * `node bench/planning-person.js <seats 3|4> <budget factor, e.g. 0.5|1|2> [games] [seed]`.
 */

import { DEFAULT_NODE_BUDGET, LargeBoardSearch } from '../game/large-board-search.js';
import { isAnyLineOpen } from '../game/line-detection.js';
import { rulesForSeatCount } from '../game/rules.js';
import {
  carefulCell, forkCells, linesOf, matchText, playMatch, promise, seededRandom, winningCells,
} from './large-board-stand-ins.js';

const DEFAULT_GAMES = 50;
const DEFAULT_SEED = 20270103;
/** How far each candidate is played on: its own move and this many more of the person's, each answered. */
const PLAN_ROUNDS = 2;
const MOST_CANDIDATES = 8;
const WIN_VALUE = 1_000_000;

function candidates(lines, board, seatCount, mover) {
  const chosen = [];
  const add = (cells) => {
    for (const cell of cells) if (!chosen.includes(cell) && chosen.length < MOST_CANDIDATES) chosen.push(cell);
  };
  for (let i = 1; i < seatCount; i += 1) add(winningCells(lines, board, (mover + i) % seatCount));
  add(forkCells(lines, board, mover));
  const free = board.flatMap((seat, cell) => (seat === null ? [cell] : []));
  const threatening = free.filter((cell) => {
    board[cell] = mover;
    const made = winningCells(lines, board, mover).length;
    board[cell] = null;
    return made > 0;
  });
  add(threatening);
  add(free.sort((a, b) => promise(lines, board, mover, b) - promise(lines, board, mover, a)));
  return chosen;
}

/** What the person has at the end of a planned round: a line won, lost, or its lines to complete and forks. */
function outcomeFor({ gridSize, winCondition }, lines, board, person, winner, plies) {
  if (winner === person) return WIN_VALUE - plies;
  if (winner !== null) return plies - WIN_VALUE;
  if (!isAnyLineOpen(board, gridSize, winCondition)) return 0;
  return 1000 * winningCells(lines, board, person).length + 100 * forkCells(lines, board, person).length
    + Math.max(0, ...board.map((seat, cell) => (seat === null ? promise(lines, board, person, cell) : 0))) / 100;
}

/** Plays on from the candidate for the plan's rounds; answers the person's outcome. */
function playOn(position, cell, model, random) {
  const { gridSize, winCondition, seatCount, mover: person } = position;
  const lines = linesOf(position);
  const board = [...position.board];
  let mover = person;
  let next = cell;
  let personMoves = 0;
  for (let plies = 1; ; plies += 1) {
    const completes = winningCells(lines, board, mover).includes(next);
    board[next] = mover;
    if (completes) return outcomeFor(position, lines, board, person, mover, plies);
    if (!isAnyLineOpen(board, gridSize, winCondition)) return 0;
    mover = (mover + 1) % seatCount;
    if (mover === person) {
      personMoves += 1;
      if (personMoves > PLAN_ROUNDS) return outcomeFor(position, lines, board, person, null, plies);
    }
    const asked = { board: [...board], gridSize, winCondition, seatCount, mover };
    next = mover === person ? carefulCell(asked, random) : model.chooseCell(asked);
  }
}

export function planningPerson({ nodeBudget, random }) {
  const model = new LargeBoardSearch({ nodeBudget, now: () => 0, random, timeCapMs: Infinity });
  return (position) => {
    const lines = linesOf(position);
    const own = winningCells(lines, position.board, position.mover);
    if (own.length > 0) return own[0];
    let best = null;
    for (const cell of candidates(lines, [...position.board], position.seatCount, position.mover)) {
      const value = playOn(position, cell, model, random);
      if (best === null || value > best.value) best = { cell, value };
    }
    return best.cell;
  };
}

function hardPlayer(nodeBudget, random) {
  const search = new LargeBoardSearch({ nodeBudget, now: () => performance.now(), random });
  return (position) => search.chooseCell(position);
}

function main(args) {
  const seatCount = Number(args[0] ?? 3);
  const factor = Number(args[1] ?? 1);
  const games = Number(args[2] ?? DEFAULT_GAMES);
  const seed = Number(args[3] ?? DEFAULT_SEED);
  const rules = { ...rulesForSeatCount(seatCount), seatCount };
  const nodeBudget = Math.round(DEFAULT_NODE_BUDGET * factor);
  const random = seededRandom(seed + seatCount * 1000 + Math.round(factor * 100));
  const tally = { person: 0, hard: 0, draws: 0, deadDraws: 0 };
  const hardMs = [];
  console.log(`${rules.gridSize}x${rules.gridSize}: the planning person against ${seatCount - 1} hard, `
    + `node budget ${nodeBudget} (${factor} x ${DEFAULT_NODE_BUDGET}), ${games} games, seed ${seed}`);
  for (let game = 0; game < games; game += 1) {
    const personSeat = game % seatCount;
    const opening = [Math.floor(random() * rules.gridSize ** 2)];
    const chooseFor = Array.from({ length: seatCount }, (_, seat) => (seat === personSeat
      ? planningPerson({ nodeBudget, random: seededRandom(seed + game) })
      : hardPlayer(nodeBudget, seededRandom(seed * 7 + game * seatCount + seat))));
    const result = playMatch({ rules, seatCount, opening, chooseFor });
    result.moveMs.forEach((times, seat) => { if (seat !== personSeat) hardMs.push(...times); });
    if (result.winner === personSeat) tally.person += 1;
    else if (result.winner !== null) tally.hard += 1;
    else tally.draws += 1;
    if (result.isDeadDraw) tally.deadDraws += 1;
    console.log(`  game ${game + 1}, person seat ${personSeat}: ${matchText(rules, result)}`);
  }
  hardMs.sort((a, b) => a - b);
  const at = (q) => hardMs[Math.min(hardMs.length - 1, Math.floor(q * hardMs.length))].toFixed(1);
  console.log(`  person wins ${tally.person}/${games} (goal at most 1 in 50), hard wins ${tally.hard}, `
    + `draws ${tally.draws} (${tally.deadDraws} ended as soon as no line could be completed)`);
  console.log(`  hard's move time here (Node): median ${at(0.5)} ms, p99 ${at(0.99)} ms`);
}

main(process.argv.slice(2));
