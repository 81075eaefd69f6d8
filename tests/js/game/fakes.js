/** Test doubles for the injected timer source and view, and matches built move by move. */

import assert from 'node:assert/strict';
import { Match } from '../../../game/match.js';
import { SEAT_SYMBOLS } from '../../../page/seat-looks.js';

/** Each seat's symbol, as the page hands it to the game. */
export { SEAT_SYMBOLS };

/** Seats as a review reads them: each name, with its seat's symbol. @param {ReadonlyArray<string>} names */
export function seatsNamed(names) {
  return names.map((name, seat) => ({ name, symbol: SEAT_SYMBOLS[seat] }));
}

const THREE_BY_THREE = Object.freeze({ seatCount: 2, gridSize: 3, winCondition: 3 });

/** A match with the cells played in turn from its opener. */
export function playedMatch(cells, setup = THREE_BY_THREE) {
  const match = new Match(setup);
  for (const cell of cells) assert.ok(match.makeMove(cell, match.seatToMove), `cell ${cell}`);
  return match;
}

export class FakeScheduler {
  constructor() {
    this.now = 0;
    this.timers = new Map();
    this.nextHandle = 1;
  }

  setTimeout(callback, delayMs) {
    const handle = this.nextHandle;
    this.nextHandle += 1;
    this.timers.set(handle, { callback, dueAt: this.now + delayMs });
    return handle;
  }

  clearTimeout(handle) {
    this.timers.delete(handle);
  }

  /** Moves the clock on, firing every timer that falls due, earliest first. */
  advance(ms) {
    const until = this.now + ms;
    for (let next = this.nextDue(until); next; next = this.nextDue(until)) {
      this.timers.delete(next.handle);
      this.now = next.dueAt;
      next.callback();
    }
    this.now = until;
  }

  nextDue(until) {
    let next = null;
    for (const [handle, { callback, dueAt }] of this.timers) {
      if (dueAt <= until && (!next || dueAt < next.dueAt)) next = { handle, callback, dueAt };
    }
    return next;
  }

  get pendingCount() {
    return this.timers.size;
  }
}

/** A view that records every call with its snapshot. */
export function recordingView() {
  const calls = [];
  return {
    calls,
    draw: (snapshot) => calls.push(['draw', snapshot]),
    showGameOver: (snapshot) => calls.push(['showGameOver', snapshot]),
  };
}

export function callNames(view) {
  return view.calls.map(([name]) => name);
}

/** The snapshot the view was last handed. */
export function lastDrawn(view) {
  return view.calls.findLast(([name]) => name === 'draw')?.[1];
}
