/**
 * Whether the computer varies its play: at every level on every board, 20
 * matches of that level in every seat from the same first move, each with
 * a random source of its own seed, counted as distinct move lists. Matches
 * end at a line, a full board, or as soon as no line can be completed.
 * Prints figures only; run with `node bench/variety.js [matches] [first cell]`.
 */

import { levelPlayer } from '../game/computer-player.js';
import { rulesForSeatCount } from '../game/rules.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from '../game/vocabulary.js';
import { matchText, playMatch, seededRandom } from './large-board-stand-ins.js';

const DEFAULT_MATCHES = 20;
const DEFAULT_SEED = 20270103;

function answerOf(player, position) {
  let cell = null;
  player.chooseCell(position, (answer) => {
    cell = answer;
  });
  return cell;
}

function main(args) {
  const matches = Number(args[0] ?? DEFAULT_MATCHES);
  const firstCellAsked = args[1] === undefined ? null : Number(args[1]);
  console.log(`${matches} matches per board and level, each seat at that level, from the same first move`);
  for (const seatCount of [2, 3, 4]) {
    const rules = { ...rulesForSeatCount(seatCount), seatCount };
    const firstCell = firstCellAsked ?? Math.floor(rules.gridSize ** 2 / 2);
    for (const level of [DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) {
      const seen = new Map();
      for (let match = 0; match < matches; match += 1) {
        const player = levelPlayer(seededRandom(DEFAULT_SEED + match), { now: () => performance.now() });
        player.prepare(level);
        const chooseFor = Array.from({ length: seatCount }, () => (position) => answerOf(player, { ...position, level }));
        const result = playMatch({ rules, seatCount, opening: [firstCell], chooseFor });
        const text = matchText(rules, result);
        seen.set(text, (seen.get(text) ?? 0) + 1);
      }
      const repeated = [...seen.values()].filter((count) => count > 1).length;
      console.log(`  ${rules.gridSize}x${rules.gridSize} ${level.padEnd(6)} from cell ${firstCell}: `
        + `${seen.size} distinct of ${matches} (${repeated} played more than once; goal ${matches} distinct)`);
    }
  }
}

main(process.argv.slice(2));
