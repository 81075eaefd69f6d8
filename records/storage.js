/**
 * The three records kept across runs, each under its own key of a
 * localStorage-like store (getItem, setItem, removeItem, clear). The store is
 * passed in so the same code runs against the web view's storage and against
 * a plain object in tests.
 *
 * Getters give the stored text, or null when the key is absent. Setters give
 * true when the store took the value and false when it refused it (a full
 * quota throws from setItem); a refused write leaves the old value in place.
 * A replay list that cannot be read is kept aside under a key of its own,
 * named from SET_ASIDE_REPLAYS_PREFIX, before a new list takes its place.
 */

export const USERNAME_KEY = 'zorvaneUsername';
export const LEADERBOARD_KEY = 'zorvaneLeaderboard';
export const REPLAYS_KEY = 'zorvaneReplays';
export const SET_ASIDE_REPLAYS_PREFIX = `${REPLAYS_KEY}.unreadable-`;

/**
 * @typedef {object} RecordStore
 * @property {(key: string) => string | null} getItem
 * @property {(key: string, value: string) => void} setItem
 * @property {(key: string) => void} removeItem
 * @property {() => void} clear
 */

/** @param {RecordStore} store */
export function getUsername(store) {
  return store.getItem(USERNAME_KEY);
}

/** @param {RecordStore} store @param {string} text */
export function setUsername(store, text) {
  return writeValue(store, USERNAME_KEY, text);
}

/** @param {RecordStore} store */
export function getLeaderboard(store) {
  return store.getItem(LEADERBOARD_KEY);
}

/** @param {RecordStore} store @param {string} text */
export function setLeaderboard(store, text) {
  return writeValue(store, LEADERBOARD_KEY, text);
}

/** @param {RecordStore} store */
export function getReplays(store) {
  return store.getItem(REPLAYS_KEY);
}

/** @param {RecordStore} store @param {string} text */
export function setReplays(store, text) {
  return writeValue(store, REPLAYS_KEY, text);
}

/** Empties the list; an absent list reads as an empty one. @param {RecordStore} store */
export function removeReplays(store) {
  store.removeItem(REPLAYS_KEY);
}

/** @param {RecordStore} store @param {string} key */
export function isKeyFree(store, key) {
  return store.getItem(key) === null;
}

/**
 * Keeps a replay list's text under a key of its own, one named from
 * SET_ASIDE_REPLAYS_PREFIX that holds nothing yet.
 * @param {RecordStore} store @param {string} key @param {string} text
 */
export function setAsideReplays(store, key, text) {
  return writeValue(store, key, text);
}

/** Erases every key of the origin, also keys this program never wrote. @param {RecordStore} store */
export function clearAll(store) {
  store.clear();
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
