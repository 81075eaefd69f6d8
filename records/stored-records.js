/**
 * The username and the all-time leaderboard of two-seat matches: their value
 * formats, loading and saving, the leaderboard table's contents, and erasing
 * every record. The page owns the elements; these operations give it plain values.
 */

import { DEFAULT_USERNAME } from '../game/vocabulary.js';
import { zeroBoardCounts } from './board-counts.js';
import { firstGraphemes } from './graphemes.js';
import { FAILURE, failure, success } from './outcome.js';
import {
  clearAll, getUsername, keepAside, readLeaderboard, SET_ASIDE_LEADERBOARD_PREFIX, setLeaderboard, setUsername,
} from './storage.js';

/** @typedef {{ x: number, o: number, ties: number }} LeaderboardScores */

const LEADERBOARD_MEMBERS = ['x', 'o', 'ties'];

const WHITE_SPACE = /^\p{White_Space}$/u;

/**
 * Strips leading and trailing Unicode white space (U+0085 and U+3000
 * included). Scans from both ends rather than using a regular expression,
 * whose trailing-space pattern takes quadratic time on long names.
 * @param {string} text
 */
export function trimWhiteSpace(text) {
  let start = 0;
  let end = text.length;
  while (start < end && WHITE_SPACE.test(text[start])) start += 1;
  while (end > start && WHITE_SPACE.test(text[end - 1])) end -= 1;
  return text.slice(start, end);
}

/** Long enough for any real name, short enough to sit on a score card; counted in grapheme clusters. */
export const MAX_USERNAME_LENGTH = 32;

/**
 * At most `MAX_USERNAME_LENGTH` characters as a reader counts them (a family
 * emoji or a flag is one), never splitting one in two.
 * @param {string} name
 */
export function boundedName(name) {
  return firstGraphemes(name, MAX_USERNAME_LENGTH);
}

/**
 * The stored username, cut to the longest name the game takes; "Player"
 * when absent or empty.
 * @param {import('./storage.js').RecordStore} store
 * @returns {string}
 */
export function loadUsername(store) {
  return boundedName(getUsername(store) || DEFAULT_USERNAME);
}

/**
 * The name as typed, trimmed and cut to the longest name the game takes;
 * empty when nothing but white space was typed.
 * @param {string} typedText
 */
export function typedName(typedText) {
  return boundedName(trimWhiteSpace(typedText));
}

/**
 * Stores the name typed in the settings dialog, trimmed. A blank name or a
 * refused write changes nothing, so the page keeps showing the name in force.
 * @param {import('./storage.js').RecordStore} store
 * @param {string} typedText
 * @returns {{ ok: true, value: string } | { ok: false, reason: string }} value: the name stored
 */
export function saveUsername(store, typedText) {
  const username = typedName(typedText);
  if (username === '') return failure(FAILURE.BLANK_NAME);
  if (!setUsername(store, username)) return failure(FAILURE.STORE_REFUSED);
  return success(username);
}

/** @returns {LeaderboardScores} */
export function zeroScores() {
  return { x: 0, o: 0, ties: 0 };
}

/**
 * The stored counters; an absent leaderboard is all zeros. A value this
 * program did not write (not JSON, or not exactly the three whole-number
 * counters), or a store that fails to read, is unreadable rather than empty,
 * so nothing writes zeros over it. `text` is what was stored, or null when the
 * store gave nothing to keep.
 * @param {import('./storage.js').RecordStore} store
 * @returns {{ ok: true, value: LeaderboardScores } | { ok: false, reason: string, text: string | null }}
 */
export function loadScores(store) {
  const stored = readLeaderboard(store);
  if (!stored.ok) return unreadableScores(null);
  if (!stored.value) return success(zeroScores());
  const value = parseOrUndefined(stored.value);
  if (!isLeaderboardScores(value)) return unreadableScores(stored.value);
  return success({ x: value.x, o: value.o, ties: value.ties });
}

function unreadableScores(text) {
  return { ...failure(FAILURE.UNREADABLE_SCORES), text };
}

/**
 * Keeps an unreadable leaderboard's text aside, under
 * "zorvaneLeaderboard.unreadable-<moment>", before new counters replace it.
 * @param {import('./storage.js').RecordStore} store
 * @param {string} text the stored text, exactly
 * @param {() => number} now
 * @returns {{ ok: true, value: string } | { ok: false, reason: string }} value: the key it is kept under
 */
export function keepScoresAside(store, text, now) {
  const keptAs = keepAside(store, SET_ASIDE_LEADERBOARD_PREFIX, new Date(now()).toISOString(), text);
  return keptAs === null ? failure(FAILURE.STORE_REFUSED) : success(keptAs);
}

/**
 * Writes the counters as compact JSON, members always in the order x, o, ties.
 * @param {import('./storage.js').RecordStore} store
 * @param {LeaderboardScores} scores
 * @returns {{ ok: true, value: undefined } | { ok: false, reason: string }}
 */
export function saveScores(store, scores) {
  const text = JSON.stringify({ x: scores.x, o: scores.o, ties: scores.ties });
  return setLeaderboard(store, text) ? success(undefined) : failure(FAILURE.STORE_REFUSED);
}

/** @param {unknown} value */
export function isLeaderboardScores(value) {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return false;
  const members = Object.keys(value);
  return (
    members.length === LEADERBOARD_MEMBERS.length &&
    LEADERBOARD_MEMBERS.every((member) => members.includes(member) && isCount(value[member]))
  );
}

function isCount(value) {
  return Number.isSafeInteger(value) && value >= 0;
}

/**
 * What the leaderboard table shows, as plain text: the current name beside
 * the person's wins, then the other side's wins and the ties (the other two
 * row names are fixed in the table's markup).
 * @param {string} username
 * @param {LeaderboardScores} scores
 * @returns {{ name: string, x: string, o: string, ties: string }}
 */
export function leaderboardRow(username, scores) {
  return { name: username, x: String(scores.x), o: String(scores.o), ties: String(scores.ties) };
}

/**
 * The "Delete" confirmation: erases every key of the store, foreign ones
 * included, and gives the state the page resets to. Nothing is written back.
 * @param {import('./storage.js').RecordStore} store
 */
export function deleteAllRecords(store) {
  clearAll(store);
  return { username: DEFAULT_USERNAME, leaderboardScores: zeroScores(), boardCounts: zeroBoardCounts() };
}

function parseOrUndefined(text) {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}
