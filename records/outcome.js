/**
 * What a records operation reports back where its caller must decide:
 * { ok: true, value } or { ok: false, reason }, a failure carrying what it
 * could not read when the caller keeps that. A failure is a value to act on,
 * never an exception; record-notices.js words it for the page.
 */

export const FAILURE = Object.freeze({
  /** The typed name was empty once trimmed; nothing was written. */
  BLANK_NAME: 'blank-name',
  /** The store refused the write (full quota); the stored value is unchanged. */
  STORE_REFUSED: 'store-refused',
  /** The stored replay list is not one this program can read; it is left alone so no replay is lost. */
  UNREADABLE_LIST: 'unreadable-list',
  /** The stored leaderboard is not one this program can read, or the store failed to read; it is not zeros. */
  UNREADABLE_SCORES: 'unreadable-scores',
  /** The store itself failed to read: what it holds is unknown, which is not the same as nothing. */
  UNREADABLE_STORE: 'unreadable-store',
  /** A chosen file could not be read. */
  FILE_UNREADABLE: 'file-unreadable',
  /** A chosen file is far larger than any replay, so it is not read. */
  FILE_TOO_LARGE: 'file-too-large',
  /** A chosen file's text is not JSON. */
  NOT_JSON: 'not-json',
  /** A value is not a replay this program can show: it fails the replay check. */
  NOT_A_REPLAY: 'not-a-replay',
});

/** @template T @param {T} value */
export function success(value) {
  return { ok: true, value };
}

/** @param {string} reason one of FAILURE */
export function failure(reason) {
  return { ok: false, reason };
}
