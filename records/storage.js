/**
 * The records kept across runs, each under its own key of a
 * localStorage-like store (getItem, setItem, removeItem, clear). The store is
 * passed in so the same code runs against the web view's storage and against
 * a plain object in tests.
 *
 * Getters give the stored text, or null when the key is absent. Setters give
 * true when the store took the value and false when it refused it (a full
 * quota throws from setItem); a refused write leaves the old value in place.
 * A replay list or a leaderboard that cannot be read is kept aside under a
 * key of its own, named from its prefix and the moment, before a new value
 * takes its place.
 *
 * Every JSON value goes to the store as text of one byte a character (see
 * storedJson); the username and the language, look and sound choices are plain text, and a
 * copy kept aside is kept exactly.
 */

import { FAILURE, failure, success } from './outcome.js';

export const USERNAME_KEY = 'zorvaneUsername';
export const LEADERBOARD_KEY = 'zorvaneLeaderboard';
export const REPLAYS_KEY = 'zorvaneReplays';
export const SEAT_CHOICES_KEY = 'zorvaneSeatChoices';
export const LANGUAGE_KEY = 'zorvaneLanguage';
export const BOARD_COUNTS_KEY = 'zorvaneBoardCounts';
export const LOOK_KEY = 'zorvaneLook';
export const SOUND_KEY = 'zorvaneSound';
export const SET_ASIDE_REPLAYS_PREFIX = `${REPLAYS_KEY}.unreadable-`;
export const SET_ASIDE_LEADERBOARD_PREFIX = `${LEADERBOARD_KEY}.unreadable-`;
export const SET_ASIDE_BOARD_COUNTS_PREFIX = `${BOARD_COUNTS_KEY}.unreadable-`;

/**
 * @typedef {object} RecordStore
 * @property {(key: string) => string | null} getItem
 * @property {(key: string, value: string) => void} setItem
 * @property {(key: string) => void} removeItem
 * @property {() => void} clear
 */

/**
 * The stored name, or null when absent. A store that fails to read gives none:
 * the page has found it unreadable already, from the leaderboard read first.
 * @param {RecordStore} store
 */
export function getUsername(store) {
  const stored = readValue(store, USERNAME_KEY);
  return stored.ok ? stored.value : null;
}

/** @param {RecordStore} store @param {string} text */
export function setUsername(store, text) {
  return writeValue(store, USERNAME_KEY, text);
}

/**
 * The stored counters' text (null when absent), or a failure when the store
 * itself fails to read: that is not an empty leaderboard.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readLeaderboard(store) {
  return readValue(store, LEADERBOARD_KEY);
}

/** @param {RecordStore} store @param {string} text the counters' JSON */
export function setLeaderboard(store, text) {
  return writeValue(store, LEADERBOARD_KEY, storedJson(text));
}

/**
 * The larger boards' counters' text (null when absent), or a failure when the store fails to read.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readBoardCounts(store) {
  return readValue(store, BOARD_COUNTS_KEY);
}

/** @param {RecordStore} store @param {string} text the counters' JSON */
export function setBoardCounts(store, text) {
  return writeValue(store, BOARD_COUNTS_KEY, storedJson(text));
}

/** @param {RecordStore} store */
export function getReplays(store) {
  return store.getItem(REPLAYS_KEY);
}

/**
 * The stored list's text (null when absent), or a failure when the store fails to read.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readReplays(store) {
  return readValue(store, REPLAYS_KEY);
}

/**
 * Writes the whole list.
 * @param {RecordStore} store @param {string} text the list's JSON
 * @returns {string | null} the text as the store now holds it, or null when it refused it
 */
export function setReplays(store, text) {
  const stored = storedJson(text);
  return writeValue(store, REPLAYS_KEY, stored) ? stored : null;
}

/**
 * Writes the list with one more entry at its head, where `listText` is the
 * list as setReplays gave it: only the new entry needs its stored form, so a
 * save does not go over the whole list again.
 * @param {RecordStore} store @param {string} entryText the entry's JSON @param {string} listText
 * @returns {string | null} the text as the store now holds it, or null when it refused it
 */
export function setReplaysWithHead(store, entryText, listText) {
  const separator = listText === EMPTY_LIST_TEXT ? '' : ',';
  const stored = `[${storedJson(entryText)}${separator}${listText.slice(1)}`;
  return writeValue(store, REPLAYS_KEY, stored) ? stored : null;
}

/**
 * The seat choices' text (null when absent), or a failure when the store fails to read.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readSeatChoices(store) {
  return readValue(store, SEAT_CHOICES_KEY);
}

/** @param {RecordStore} store @param {string} text the choices' JSON */
export function setSeatChoices(store, text) {
  return writeValue(store, SEAT_CHOICES_KEY, storedJson(text));
}

/**
 * The language choice's text (null when absent), or a failure when the store fails to read.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readLanguageChoice(store) {
  return readValue(store, LANGUAGE_KEY);
}

/** @param {RecordStore} store @param {string} text */
export function setLanguageChoice(store, text) {
  return writeValue(store, LANGUAGE_KEY, text);
}

/**
 * The look choice's text (null when absent), or a failure when the store fails to read.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readLookChoice(store) {
  return readValue(store, LOOK_KEY);
}

/** @param {RecordStore} store @param {string} text */
export function setLookChoice(store, text) {
  return writeValue(store, LOOK_KEY, text);
}

/**
 * The sound choice's text (null when absent), or a failure when the store fails to read.
 * @param {RecordStore} store
 * @returns {ReturnType<typeof readValue>}
 */
export function readSoundChoice(store) {
  return readValue(store, SOUND_KEY);
}

/** @param {RecordStore} store @param {string} text */
export function setSoundChoice(store, text) {
  return writeValue(store, SOUND_KEY, text);
}

/** Empties the list; an absent list reads as an empty one. @param {RecordStore} store */
export function removeReplays(store) {
  store.removeItem(REPLAYS_KEY);
}

/** @param {RecordStore} store @param {string} key */
function isKeyFree(store, key) {
  return store.getItem(key) === null;
}

/**
 * Keeps text under a key of its own that holds nothing yet: the prefix, the
 * moment, and a number when that key is taken.
 * @param {RecordStore} store @param {string} prefix @param {string} moment @param {string} text
 * @returns {string | null} the key, or null when the store refused the copy
 */
export function keepAside(store, prefix, moment, text) {
  const base = prefix + moment;
  let key = base;
  for (let n = 2; !isKeyFree(store, key); n += 1) key = `${base}-${n}`;
  return writeValue(store, key, text) ? key : null;
}

/** Erases every key of the origin, also keys this program never wrote. @param {RecordStore} store */
export function clearAll(store) {
  store.clear();
}

const EMPTY_LIST_TEXT = '[]';
const ABOVE_ONE_BYTE = /[\u0100-\uffff]/g;
const ESCAPE_DIGITS = 4;
const HEX = 16;
const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder();

/**
 * JSON text as the store keeps it: the same JSON, every UTF-16 unit above
 * U+00FF written as its \uXXXX escape (a pair as two escapes), so every
 * reader, an older copy of the game included, reads the same values. WebKit
 * counts a stored value at two bytes a character when its text is held two
 * bytes wide, and text with any character above U+00FF is; so is text made
 * from such text, even once every such character is escaped. Decoding the
 * escaped text afresh from UTF-8 gives it one byte a character, and a mixed
 * replay list then takes half the quota.
 * @param {string} text well-formed JSON, as JSON.stringify writes it
 */
function storedJson(text) {
  const escaped = text.replace(ABOVE_ONE_BYTE, escapedUnit);
  return utf8Decoder.decode(utf8Encoder.encode(escaped));
}

/** @param {string} unit */
function escapedUnit(unit) {
  return `\\u${unit.charCodeAt(0).toString(HEX).padStart(ESCAPE_DIGITS, '0')}`;
}

/**
 * A store that throws on reading holds something unknown, which is not the same as nothing.
 * @returns {{ ok: true, value: string | null } | { ok: false, reason: string }}
 */
function readValue(store, key) {
  try {
    return success(store.getItem(key));
  } catch {
    return failure(FAILURE.UNREADABLE_STORE);
  }
}

/**
 * A store refuses a write by throwing; callers get a plain answer instead, so
 * a full quota can never break the flow that asked for the write.
 */
function writeValue(store, key, text) {
  try {
    store.setItem(key, text);
    return true;
  } catch {
    return false;
  }
}
