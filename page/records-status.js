/**
 * The main menu's word about the records for the whole run, shown from the
 * start: that nothing will be kept until a restart, that the stored
 * leaderboard could not be read, or that a record claimed as kept was lost
 * after all. It is a status region, so a change is spoken.
 */

import { LEADERBOARD_UNREADABLE_TEXT, runNotKeptText } from '../records/record-notices.js';
import { zeroScores } from '../records/stored-records.js';
import { t } from './translation.js';

/**
 * What the page knows about the records this run.
 * @typedef {object} RecordsState
 * @property {string | null} unreadableScores the stored leaderboard's text when it could not be read
 *   and has not yet been kept aside
 * @property {boolean} isScoresUnreadable whether the leaderboard found at start could not be read
 * @property {Map<string, string>} lost what a read-back found missing, by kind of record
 * @property {Map<string, number>} writes how many writes of each kind supersede a pending read-back
 * @property {number} gameOversShown how many game-over dialogs have opened, each for its own match
 * @property {import('../records/stored-records.js').LeaderboardScores} leaderboard the all-time counters
 *   as this run has counted them on from the stored ones
 * @property {{ match: import('../game/finished-match.js').FinishedMatch,
 *   leaderboardSave: Promise<{ ok: true } | { ok: false, text: string }> } | null} ended the match
 *   that ended last, as its ended-match event told it, and how its leaderboard save went
 */

/** @returns {RecordsState} */
export function createRecordsState() {
  return {
    unreadableScores: null, isScoresUnreadable: false, lost: new Map(), writes: new Map(), gameOversShown: 0,
    leaderboard: zeroScores(), ended: null,
  };
}

/** @param {import('./app.js').PageContext} context */
export function showRecordsStatus({ elements, keeping, records }) {
  const refusal = keeping.refusal();
  const parts = [];
  if (refusal) parts.push(runNotKeptText(refusal.reason));
  if (records.isScoresUnreadable) parts.push(LEADERBOARD_UNREADABLE_TEXT);
  parts.push(...records.lost.values());
  elements.recordsStatus.textContent = parts.map((part) => t(part)).join(' ');
}

/**
 * A loss the main menu tells of, or, with null, one a later confirmed write made good.
 * @param {import('./app.js').PageContext} context @param {string} kind @param {string | null} text an English wording, shown in the language shown
 */
export function noteLost(context, kind, text) {
  if (text === null) context.records.lost.delete(kind);
  else context.records.lost.set(kind, text);
  showRecordsStatus(context);
}
