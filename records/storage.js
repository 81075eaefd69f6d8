/**
 * The three records kept across runs, each under its own key of a
 * localStorage-like store (getItem, setItem, removeItem, clear). The store is
 * passed in so the same code runs against the web view's storage and against
 * a plain object in tests.
 *
 * Getters give the stored text, or null when the key is absent. Setters give
 * true when the store took the value and false when it refused it (a full
 * quota throws from setItem); a refused write leaves the old value in place.
 */

export const USERNAME_KEY = 'zorvaneUsername';
export const LEADERBOARD_KEY = 'zorvaneLeaderboard';
export const REPLAYS_KEY = 'zorvaneReplays';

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
