/**
 * The computer against itself on the 5×5 and 6×6 boards: one focal level
 * against a field of another, from seeded random openings, each opening played
 * with the focal level in every seat. Prints wins per level and per seat held
 * with a 95% interval, draws (a match ends as a draw as soon as no line can
 * still be completed), the hard level's time per move, and every match the
 * focal level lost, to replay it by. Besides the game's levels, the field
 * may be "varied": a stand-in for a person who plays sensibly but not as the
 * hint's rule does, or "careful" (see large-board-stand-ins.js), so that
 * hard's figures can be checked not to rest on medium's fixed choices, or
 * "lowest-medium", Medium taking the lowest cell its rule allows as the hint
 * does, to tell what medium's draw among those cells costs hard.
 * Prints figures only; run with
 * `node bench/tournament.js [openings] [seed] [budget factor] [matchup…]`,
 * where a matchup is named as printed before its figures, e.g. `5x5-hard-medium`,
 * so that matchups can run side by side in processes of their own; the hard
 * level searches the budget factor times its node budget.
 */

import { performance } from 'node:perf_hooks';
import { cellCompletingLine } from '../game/hints.js';
import { largeBoardPlayer } from '../game/large-board-players.js';
import { DEFAULT_NODE_BUDGET } from '../game/large-board-search.js';
import { allLines } from '../game/line-detection.js';
import { rulesForSeatCount } from '../game/rules.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from '../game/vocabulary.js';
import { carefulCell, matchText, playMatch as playToEnd, seededRandom } from './large-board-stand-ins.js';

const DEFAULT_OPENINGS = 30;
const DEFAULT_SEED = 20261216;
/** Each seat places one random mark before the computers take over. */
const OPENING_MARKS_PER_SEAT = 1;
/** Wilson score interval at 95%. */
const Z_95 = 1.96;
const PERCENT = 100;
const P99 = 0.99;

const VARIED = 'varied';
const CAREFUL = 'careful';
/** Medium as it was before it drew among the cells a step allows: the lowest of them, the hint's own cell. */
const LOWEST_MEDIUM = 'lowest-medium';

const MATCHUPS = [
  { seatCount: 3, focal: DIFFICULTY_HARD, field: DIFFICULTY_MEDIUM, goal: 0.6 },
  { seatCount: 4, focal: DIFFICULTY_HARD, field: DIFFICULTY_MEDIUM, goal: 0.5 },
  { seatCount: 3, focal: DIFFICULTY_MEDIUM, field: DIFFICULTY_EASY, goal: 0.7 },
  { seatCount: 4, focal: DIFFICULTY_MEDIUM, field: DIFFICULTY_EASY, goal: 0.7 },
  { seatCount: 3, focal: DIFFICULTY_HARD, field: VARIED, goal: null },
  { seatCount: 4, focal: DIFFICULTY_HARD, field: VARIED, goal: null },
  { seatCount: 3, focal: DIFFICULTY_HARD, field: CAREFUL, goal: null },
  { seatCount: 4, focal: DIFFICULTY_HARD, field: CAREFUL, goal: null },
  { seatCount: 3, focal: DIFFICULTY_HARD, field: LOWEST_MEDIUM, goal: null },
  { seatCount: 4, focal: DIFFICULTY_HARD, field: LOWEST_MEDIUM, goal: null },
];

function randomOpening(cellCount, markCount, random) {
  const cells = [];
  while (cells.length < markCount) {
    const cell = Math.floor(random() * cellCount);
    if (!cells.includes(cell)) cells.push(cell);
  }
  return cells;
}

/** One match; answers its end and adds the hard level's move times to `hardTimes`. */
function playMatch({ rules, seatCount, levels, opening, player, hardTimes }) {
  const chooseFor = levels.map((level) => (position) => timedCell(player, level, hardTimes, position));
  return playToEnd({ rules: { ...rules, seatCount }, seatCount, opening, chooseFor });
}

/** How often the varied stand-in stops a line of a seat other than the next, which the seats between could stop. */
const VARIED_LATER_BLOCK_CHANCE = 0.5;

/**
 * The varied stand-in: its own line; else the next seat's; else, half the
 * time, the line of a later seat; else a random free cell of one of its
 * fullest open lines.
 */
function variedCell({ board, gridSize, winCondition, seatCount, mover }, random) {
  const lines = allLines(gridSize, winCondition);
  for (let ahead = 0; ahead < seatCount; ahead += 1) {
    const cell = cellCompletingLine(lines, board, (mover + ahead) % seatCount);
    if (cell !== null && (ahead <= 1 || random() < VARIED_LATER_BLOCK_CHANCE)) return cell;
  }
  const open = lines.filter((line) => line.every((cell) => board[cell] === null || board[cell] === mover));
  const held = (line) => line.filter((cell) => board[cell] === mover).length;
  const most = Math.max(...open.map(held));
  const cells = [...new Set(open.filter((line) => held(line) === most).flat())].filter((cell) => board[cell] === null);
  const choices = cells.length > 0 ? cells : board.flatMap((seat, cell) => (seat === null ? [cell] : []));
  return choices[Math.floor(random() * choices.length)];
}

const lowestMedium = largeBoardPlayer({ random: () => 0, now: () => 0 });

function lowestMediumCell(position) {
  return lowestMedium.chooseCell(position, DIFFICULTY_MEDIUM);
}

function timedCell(player, level, hardTimes, position) {
  const start = performance.now();
  const standIns = { [VARIED]: variedCell, [CAREFUL]: carefulCell, [LOWEST_MEDIUM]: lowestMediumCell };
  const cell = Object.hasOwn(standIns, level) ? standIns[level](position, player.random) : player.chooseCell(position, level);
  if (level === DIFFICULTY_HARD) hardTimes.push(performance.now() - start);
  return cell;
}

function playMatchup({ seatCount, focal, field }, openings, random, nodeBudget) {
  const rules = rulesForSeatCount(seatCount);
  const player = { ...largeBoardPlayer({ random, now: () => performance.now(), nodeBudget }), random };
  const tally = {
    games: 0, draws: 0, deadDraws: 0, focalWins: 0, fieldWins: 0, focalWinsBySeat: new Array(seatCount).fill(0),
    hardTimes: [], losses: [],
  };
  for (let game = 0; game < openings; game += 1) {
    const opening = randomOpening(rules.gridSize ** 2, seatCount * OPENING_MARKS_PER_SEAT, random);
    for (let focalSeat = 0; focalSeat < seatCount; focalSeat += 1) {
      const levels = Array.from({ length: seatCount }, (_, seat) => (seat === focalSeat ? focal : field));
      const result = playMatch({ rules, seatCount, levels, opening, player, hardTimes: tally.hardTimes });
      const { winner } = result;
      tally.games += 1;
      if (winner === null) {
        tally.draws += 1;
        if (result.isDeadDraw) tally.deadDraws += 1;
      } else if (winner === focalSeat) {
        tally.focalWins += 1;
        tally.focalWinsBySeat[focalSeat] += 1;
      } else {
        tally.fieldWins += 1;
        tally.losses.push(`focal seat ${focalSeat}: ${matchText({ ...rules, seatCount }, result)}`);
      }
    }
  }
  return tally;
}

function wilson(successes, trials) {
  const p = successes / trials;
  const z2 = Z_95 * Z_95;
  const centre = (p + z2 / (2 * trials)) / (1 + z2 / trials);
  const half = (Z_95 * Math.sqrt((p * (1 - p)) / trials + z2 / (4 * trials * trials))) / (1 + z2 / trials);
  return [centre - half, centre + half];
}

function share(successes, trials) {
  const [low, high] = wilson(successes, trials);
  const percent = (x) => (x * PERCENT).toFixed(1);
  return `${String(successes).padStart(4)}/${trials}  ${percent(successes / trials).padStart(5)}%  (95%: ${percent(low)}–${percent(high)}%)`;
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}

function matchupName({ seatCount, focal, field }) {
  const { gridSize } = rulesForSeatCount(seatCount);
  return `${gridSize}x${gridSize}-${focal}-${field}`;
}

function report({ seatCount, focal, field, goal }, tally) {
  const { gridSize } = rulesForSeatCount(seatCount);
  const perSeatGames = tally.games / seatCount;
  const title = `${gridSize}×${gridSize}, ${focal} against ${seatCount - 1} ${field}`;
  console.log(`${matchupName({ seatCount, focal, field })}: ${title}: ${tally.games} games`);
  const goalText = goal === null ? '' : `   goal >= ${goal * PERCENT}%`;
  console.log(`  ${focal.padEnd(7)} wins ${share(tally.focalWins, tally.games)}${goalText}`);
  tally.focalWinsBySeat.forEach((wins, seat) => {
    console.log(`    in seat P${seat + 1}   ${share(wins, perSeatGames)}`);
  });
  console.log(`  ${field.padEnd(7)} wins ${share(tally.fieldWins, tally.games)}   (all ${seatCount - 1} together)`);
  console.log(`  draws        ${share(tally.draws, tally.games)}   (${tally.deadDraws} ended as soon as no line could be completed)`);
  for (const loss of tally.losses) console.log(`    lost: ${loss}`);
  if (tally.hardTimes.length > 0) {
    const sorted = [...tally.hardTimes].sort((a, b) => a - b);
    const ms = (x) => `${x.toFixed(1)} ms`;
    console.log(`  hard's time per move over ${sorted.length} moves: median ${ms(quantile(sorted, 0.5))}, `
      + `p99 ${ms(quantile(sorted, P99))}, max ${ms(sorted[sorted.length - 1])}   goal p99 <= 250 ms, max < 500 ms`);
  }
}

function main() {
  const openings = Number(process.argv[2] ?? DEFAULT_OPENINGS);
  const seed = Number(process.argv[3] ?? DEFAULT_SEED);
  const nodeBudget = Math.round(DEFAULT_NODE_BUDGET * Number(process.argv[4] ?? 1));
  console.log(`node ${process.version}, ${openings} openings per matchup, seed ${seed}, hard's node budget ${nodeBudget}`);
  const chosen = process.argv.slice(5);
  MATCHUPS.forEach((matchup, index) => {
    if (chosen.length > 0 && !chosen.includes(matchupName(matchup))) return;
    const tally = playMatchup(matchup, openings, seededRandom(seed + index), nodeBudget);
    report(matchup, tally);
  });
}

main();
