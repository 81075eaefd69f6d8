/**
 * Every way the menus reach the replay library and review mode goes through
 * this module, so the wiring needs to know nothing of how they work: the
 * library lives in replay-library.js, review mode in review-mode.js.
 *
 * Each operation takes the page's context first:
 * @typedef {object} PageContext
 * @property {import('../game/game-manager.js').GameManager} manager the match state, username and leaderboard
 * @property {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @property {import('../records/storage.js').RecordStore} store the web view's local storage
 * @property {import('../game/game-manager.js').GameView} view the game screen's drawing
 * @property {() => void} showMainMenu leaves the game screen (and the match) for the main menu
 * @property {{ error: (...parts: unknown[]) => void }} log the web view's console
 */

import * as library from './replay-library.js';
import * as review from './review-mode.js';

/**
 * Wires the controls that belong to replays and review (the replay list's
 * rows, the file input, the review controls); run once at start, with the
 * rest of the wiring. Rows come and go, so the list delegates to one handler.
 * @param {PageContext} context
 */
export function wireReplayControls(context) {
  const { elements } = context;
  elements.replaysList.addEventListener('click', (event) => library.handleReplayListClick(context, event));
  elements.replayFileInput.addEventListener('change', () => library.importChosenFile(context));
  elements.reviewControls.addEventListener('click', (event) => review.handleReviewControlsClick(context, event));
}

/**
 * "Save Replay": stores the match just ended.
 * @param {PageContext} context
 * @returns {{ ok: boolean }} ok only when the store took the record
 */
export function saveReplay(context) {
  return library.saveReplay(context);
}

/**
 * "Replays": rebuilds the list of the replays dialog from the store, before it opens.
 * @param {PageContext} context
 */
export function loadReplays(context) {
  library.loadReplays(context);
}

/**
 * "Open" in the replays dialog: imports a replay file and reviews it.
 * @param {PageContext} context
 */
export function importReplay(context) {
  library.chooseReplayFile(context);
}

/**
 * "Review Game" (no record: the match just ended, also closing the game-over
 * dialog) or a replay's review (with its record).
 * @param {PageContext} context
 * @param {object} [record]
 */
export function startReviewMode(context, record) {
  review.startReviewMode(context, record);
}

/**
 * Takes the game screen out of review mode; with returnToMenu, also goes to
 * the main menu. Every match start runs it with false.
 * @param {PageContext} context
 * @param {boolean} [returnToMenu]
 */
export function exitReviewMode(context, returnToMenu = true) {
  review.exitReviewMode(context, returnToMenu);
}
