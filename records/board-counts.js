/**
 * The all-time counters of the larger boards, kept as the 3×3 leaderboard is:
 * each seat's wins and the ties of every match of three seats (5×5) and of
 * four (6×6). Their stored form, its check, counting a finished match, and
 * loading and saving them.
 */

import { FAILURE, failure, success } from './outcome.js';
import { keepAside, readBoardCounts, SET_ASIDE_BOARD_COUNTS_PREFIX, setBoardCounts } from './storage.js';

/** The seat counts that play on the larger boards, each counted on its own. */
export const COUNTED_SEAT_COUNTS = Object.freeze([3, 4]);
const MEMBERS = ['wins', 'ties'];

/** @typedef {Record<string, { wins: number[], ties: number }>} BoardCounts by seat count */

/** @returns {BoardCounts} */
export function zeroBoardCounts() {
  return Object.fromEntries(COUNTED_SEAT_COUNTS.map((seats) => [seats, { wins: new Array(seats).fill(0), ties: 0 }]));
}

/**
 * The counters with a finished match counted; a match of two seats counts on the 3×3 leaderboard instead.
 * @param {BoardCounts} counts before the match
 * @param {{ players: ReadonlyArray<unknown>, winnerSeat: number | null }} match as the ended-match event tells it
 * @returns {BoardCounts} a new copy
 */
export function countedBoards(counts, { players, winnerSeat }) {
  const copy = Object.fromEntries(Object.entries(counts).map(([seats, { wins, ties }]) => [seats, { wins: [...wins], ties }]));
  const board = copy[players.length];
  if (board === undefined) return copy;
  if (winnerSeat === null) board.ties += 1; else board.wins[winnerSeat] += 1;
  return copy;
}

function isCount(value) {
  return Number.isSafeInteger(value) && value >= 0;
}

/** Exactly the counters this program writes: one entry per counted seat count, no other member. @param {unknown} value */
export function isBoardCounts(value) {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return false;
  const keys = Object.keys(value);
  if (keys.length !== COUNTED_SEAT_COUNTS.length || !COUNTED_SEAT_COUNTS.every((seats) => keys.includes(String(seats)))) return false;
  return COUNTED_SEAT_COUNTS.every((seats) => {
    const board = value[seats];
    if (typeof board !== 'object' || board === null || Object.keys(board).length !== MEMBERS.length) return false;
    return Array.isArray(board.wins) && board.wins.length === seats && board.wins.every(isCount) && isCount(board.ties);
  });
}

/**
 * The stored counters; absent ones are all zeros. A value this program did
 * not write, or a store that fails to read, is unreadable rather than empty,
 * so nothing writes zeros over it; `text` is what was stored, null when the
 * store gave nothing to keep.
 * @param {import('./storage.js').RecordStore} store
 * @returns {{ ok: true, value: BoardCounts } | { ok: false, reason: string, text: string | null }}
 */
export function loadBoardCounts(store) {
  const stored = readBoardCounts(store);
  if (!stored.ok) return { ...failure(FAILURE.UNREADABLE_SCORES), text: null };
  if (!stored.value) return success(zeroBoardCounts());
  let value;
  try {
    value = JSON.parse(stored.value);
  } catch {
    value = undefined;
  }
  return isBoardCounts(value) ? success(value) : { ...failure(FAILURE.UNREADABLE_SCORES), text: stored.value };
}

/**
 * Writes the counters as compact JSON, seat counts in order, members as wins then ties.
 * @param {import('./storage.js').RecordStore} store @param {BoardCounts} counts
 * @returns {{ ok: true, value: undefined } | { ok: false, reason: string }}
 */
export function saveBoardCounts(store, counts) {
  const ordered = Object.fromEntries(COUNTED_SEAT_COUNTS.map((seats) => [seats, { wins: counts[seats].wins, ties: counts[seats].ties }]));
  return setBoardCounts(store, JSON.stringify(ordered)) ? success(undefined) : failure(FAILURE.STORE_REFUSED);
}

/**
 * Keeps unreadable counters' text aside before new ones replace it.
 * @param {import('./storage.js').RecordStore} store @param {string} text @param {() => number} now
 * @returns {{ ok: true, value: string } | { ok: false, reason: string }} value: the key it is kept under
 */
export function keepBoardCountsAside(store, text, now) {
  const keptAs = keepAside(store, SET_ASIDE_BOARD_COUNTS_PREFIX, new Date(now()).toISOString(), text);
  return keptAs === null ? failure(FAILURE.STORE_REFUSED) : success(keptAs);
}

/** @param {BoardCounts} a @param {BoardCounts} b */
export function isSameBoardCounts(a, b) {
  return COUNTED_SEAT_COUNTS.every((seats) => a[seats].ties === b[seats].ties
    && a[seats].wins.every((count, seat) => count === b[seats].wins[seat]));
}
