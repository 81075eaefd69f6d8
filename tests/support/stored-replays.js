/**
 * Replay lists as a long-time player's store holds them: matches of two,
 * three and four seats played to their end by seeded random moves, against
 * people and against the computer, saved one after the other, newest first.
 * Shared by the library's tests and its benchmarks.
 */

import { boardAfterMoves } from '../../game/board.js';
import { checkWin } from '../../game/line-detection.js';
import { SEAT_SYMBOLS } from '../../page/seat-looks.js';
import { rulesForSeatCount } from '../../game/rules.js';
import { finishedMatchRecord } from './finished-match.js';
import { buildReplayRecord } from '../../records/replay-record.js';
import { seededRandom } from './seeded-random.js';

/** Most matches are two-seat ones; of every fifty played, one has three seats and one four. */
const SEAT_PATTERN_LENGTH = 50;
const SEATS_AT = new Map([[7, 3], [31, 4]]);
const USERNAMES = ['Ann', 'Bo', 'Cy', 'Dee', 'Eve'];
/** Distinct matches played; longer lists repeat them under later dates, as a long-time player would. */
const MATCH_POOL_SIZE = 240;
const DIFFICULTIES = ['easy', 'medium', 'hard'];
/** Saved a minute apart, the oldest first. */
const SAVE_INTERVAL_MS = 60_000;
const FIRST_SAVE_MS = Date.UTC(2025, 0, 1, 9, 0, 0);

function pick(random, choices) {
  return choices[Math.floor(random() * choices.length)];
}

function isWinningCell(moves, move, { gridSize, winCondition }) {
  const board = boardAfterMoves([...moves, move], moves.length + 1, gridSize);
  return checkWin(board, gridSize, winCondition, move.playerIdx).result;
}

/**
 * Seats take a cell that completes their line when there is one, and a
 * random free cell otherwise, until a line is made or the board is full.
 * The computer's cells are numbers, a person's are text.
 */
function playedMoves(random, seatCount, gameMode, rules) {
  const free = Array.from({ length: rules.gridSize ** 2 }, (_, cell) => cell);
  const moves = [];
  for (let turn = 0; free.length > 0; turn += 1) {
    const playerIdx = turn % seatCount;
    const form = gameMode === 'pva' && playerIdx === 1 ? Number : String;
    const winning = free.findIndex((cell) => isWinningCell(moves, { index: cell, playerIdx }, rules));
    const [cell] = free.splice(winning >= 0 ? winning : Math.floor(random() * free.length), 1);
    moves.push({ index: form(cell), playerIdx });
    if (winning >= 0) break;
  }
  return moves;
}

/** Two-seat matches are quick ones, as a near-full store of them must be to fit its quota. */
const MAX_TWO_SEAT_MOVES = 7;

function playedMatch(random, number) {
  const seatCount = SEATS_AT.get(number % SEAT_PATTERN_LENGTH) ?? 2;
  const gameMode = seatCount === 2 && random() < 0.5 ? 'pva' : 'pvp';
  const rules = rulesForSeatCount(seatCount);
  let moveHistory = playedMoves(random, seatCount, gameMode, rules);
  while (seatCount === 2 && moveHistory.length > MAX_TWO_SEAT_MOVES) {
    moveHistory = playedMoves(random, seatCount, gameMode, rules);
  }
  return {
    moveHistory,
    players: SEAT_SYMBOLS.slice(0, seatCount).map((symbol) => ({ symbol })),
    ...rules,
    gameMode,
    aiDifficulty: gameMode === 'pva' ? pick(random, DIFFICULTIES) : null,
  };
}

/** The finished-match record of a played match, for this player. */
function namedMatch({ players, ...match }, username) {
  return finishedMatchRecord({ ...match, seatCount: players.length, username });
}

/**
 * The first `count` matches a long-time player saved, oldest first, each as
 * saveReplay takes it with the clock of its save: the `number`th (from 0) by
 * a player who renamed now and then.
 * @param {number} count
 * @param {number} [seed]
 * @returns {{ match: object, now: () => number }[]}
 */
export function savedMatches(count, seed = 1) {
  const random = seededRandom(seed);
  const matches = Array.from({ length: Math.min(count, MATCH_POOL_SIZE) }, (_, number) => playedMatch(random, number));
  return Array.from({ length: count }, (_, number) => ({
    match: namedMatch(matches[number % matches.length], USERNAMES[number % USERNAMES.length]),
    now: () => FIRST_SAVE_MS + number * SAVE_INTERVAL_MS,
  }));
}

/**
 * `count` saved records, newest first, as the store lists them: the record
 * at position p is the match saved as number count - 1 - p.
 * @param {number} count
 * @param {number} [seed]
 */
export function savedReplays(count, seed = 1) {
  return savedMatches(count, seed).map(({ match, now }) => buildReplayRecord(match, now)).reverse();
}

/**
 * A list of these replays as the game's store keeps it, written out here: the
 * seat symbols U+25B3 and U+25A1, the only characters above U+00FF they carry, as escapes.
 * @param {object[]} list
 */
export function storedListText(list) {
  return JSON.stringify(list).replaceAll('\u25B3', '\\u25b3').replaceAll('\u25A1', '\\u25a1');
}
