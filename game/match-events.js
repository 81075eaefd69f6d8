/**
 * What the match tells its listeners happened, as it happens: a match
 * started, a move made, moves taken back, a hint shown, the match ended with
 * its finished-match record. Each event is frozen plain data, so a listener
 * learns what changed without diffing snapshots and cannot reach back into
 * the game through it.
 */

import { deepFreeze } from './frozen.js';

export const MATCH_EVENT = Object.freeze({
  MATCH_STARTED: 'matchStarted',
  MOVE_MADE: 'moveMade',
  MOVES_TAKEN_BACK: 'movesTakenBack',
  HINT_SHOWN: 'hintShown',
  MATCH_ENDED: 'matchEnded',
});

/**
 * @typedef {{ type: 'matchStarted' }
 *   | { type: 'moveMade', move: { index: number, playerIdx: number } }
 *   | { type: 'movesTakenBack', moves: ReadonlyArray<{ index: number, playerIdx: number }> }
 *   | { type: 'hintShown', hint: { cell: number | null, seat: number } }
 *   | { type: 'matchEnded', match: import('./finished-match.js').FinishedMatch }} MatchEvent
 *   movesTakenBack lists the moves last first
 */

export class MatchEvents {
  /** @type {Set<(event: MatchEvent) => void>} */
  #listeners = new Set();

  /**
   * @param {(event: MatchEvent) => void} listener told of every event from now on
   * @returns {() => void} ends the subscription
   */
  subscribe(listener) {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  /** @param {MatchEvent} event */
  emit(event) {
    const told = deepFreeze(event);
    for (const listener of [...this.#listeners]) listener(told);
  }
}
