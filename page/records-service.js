/**
 * The page's one way to keep a record: the host is asked whether what is
 * written now outlives the run, the write is made only on its yes, and the
 * record is read back once the web view has committed it (read-back.js).
 * The main menu says what is known of the records this run: the run's no,
 * a leaderboard found unreadable, and what a read-back found lost.
 */

import { LEADERBOARD_UNREADABLE_TEXT, runNotKeptText } from '../records/record-notices.js';
import { createReadBacks } from './read-back.js';
import { createKeepingGate } from './record-keeping.js';
import { t } from './translation.js';

/** Kinds of record whose check a later write, or an erasure, makes moot. */
export const RECORD_KIND = Object.freeze({
  NAME: 'name', LEADERBOARD: 'leaderboard', REPLAYS: 'replays', SEAT_CHOICES: 'seat-choices', LANGUAGE: 'language',
  LOOK: 'look', SOUND: 'sound',
});
const EVERY_KIND = Object.freeze(Object.values(RECORD_KIND));

/**
 * What is known of the records this run, besides the host's word.
 * @typedef {object} RecordsState
 * @property {string | null} unreadableScores the stored leaderboard's text when it could not be read
 *   and has not yet been kept aside
 * @property {boolean} isScoresUnreadable whether the leaderboard found at start could not be read
 * @property {string | null} unreadableBoardCounts the stored larger boards' counters' text when it could not be read
 */

/**
 * A read-back after a kept write. With `lostText` the main menu tells of a
 * loss, and forgets it once a later write of the kind is found kept.
 * @typedef {object} ReadBack
 * @property {(written: any) => boolean} isStored whether the store still holds the value the write gave
 * @property {string} [lostText] an English wording for the main menu
 * @property {() => void} [onLost]
 * @property {() => void} [onSettled] runs once the check is over, or dropped
 */

/**
 * @param {object} parts
 * @param {import('../records/storage.js').RecordStore} parts.store the web view's local storage
 * @param {() => Promise<import('./record-keeping.js').KeepingStatus>} parts.ask the host's word on the records
 * @param {Pick<Window, 'setTimeout'>} parts.scheduler
 * @param {HTMLElement} parts.statusElement the main menu's word about the records
 */
export function createRecordsService({ store, ask, scheduler, statusElement }) {
  /** @type {RecordsState} */
  const state = { unreadableScores: null, isScoresUnreadable: false, unreadableBoardCounts: null };
  /** What a read-back found missing, by kind. @type {Map<string, string>} */
  const lost = new Map();
  const readBacks = createReadBacks(scheduler);

  function showStatus() {
    const refusal = keeping.refusal();
    const parts = [];
    if (refusal) parts.push(runNotKeptText(refusal.reason));
    if (state.isScoresUnreadable) parts.push(LEADERBOARD_UNREADABLE_TEXT);
    parts.push(...lost.values());
    statusElement.textContent = parts.map((part) => t(part)).join(' ');
  }

  const keeping = createKeepingGate(ask, showStatus);

  function noteLost(kind, text) {
    if (text === null) lost.delete(kind);
    else lost.set(kind, text);
    showStatus();
  }

  function readBackLater(kind, written, { isStored, lostText, onLost, onSettled }) {
    readBacks.later(kind, {
      isStored: () => isStored(written.value),
      onLost: () => {
        if (lostText !== undefined) noteLost(kind, lostText);
        onLost?.();
      },
      onKept: () => {
        if (lostText !== undefined) noteLost(kind, null);
      },
      onSettled,
    });
  }

  return {
    store,
    state,
    showStatus,
    /**
     * Asks the host, then writes. A no gives `{ ok: false, reason, isRefused: true }` with the host's
     * reason and writes nothing; otherwise the write's own result comes back. A write that went
     * through supersedes the pending checks of its kind and, with a read-back, is read back.
     * @template {{ ok: boolean }} R
     * @param {string} kind one of RECORD_KIND
     * @param {() => R} write
     * @param {ReadBack} [readBack]
     * @returns {Promise<R | { ok: false, reason: import('../records/record-notices.js').Reason, isRefused: true }>}
     */
    async keep(kind, write, readBack) {
      const answer = await keeping.check();
      if (!answer.ok) return { ...answer, isRefused: true };
      const written = write();
      if (!written.ok) return written;
      readBacks.supersede([kind]);
      if (readBack) readBackLater(kind, written, readBack);
      return written;
    },
    /**
     * Erases every record once the host says the erasure lasts; every pending
     * check and every loss told goes with them.
     * @template T
     * @param {() => T} erase
     * @returns {Promise<{ ok: true, value: T } | { ok: false, reason: import('../records/record-notices.js').Reason, isRefused: true }>}
     */
    async eraseAll(erase) {
      const answer = await keeping.check();
      if (!answer.ok) return { ...answer, isRefused: true };
      const value = erase();
      readBacks.supersede(EVERY_KIND);
      Object.assign(state, { unreadableScores: null, isScoresUnreadable: false, unreadableBoardCounts: null });
      lost.clear();
      showStatus();
      return { ok: true, value };
    },
    /** Asked at start, so a run that cannot keep records says so before anything is played. */
    check: () => keeping.check(),
    /** The page itself found the records cannot be kept, as when the store fails to read. @param {string} reason */
    refuse: (reason) => keeping.refuse(reason),
  };
}
