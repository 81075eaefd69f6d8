/**
 * The large-board search's transposition table: each position's value and
 * best cell, kept across the depths of one answer.
 *
 * Contract:
 * - A position is named by its two hash halves (see large-board-lines.js);
 *   the low half picks its slot, and an entry answers only for the very
 *   position stored, never for another that shares its slot. A newer entry
 *   takes the slot.
 * - A value is stored searched to a depth, and read back only for a search
 *   no deeper.
 * - A win or loss is kept as its distance from the node, not from the root,
 *   so a transposition reached at another ply reads it right.
 * - clear empties it; the search clears it at the start of each answer.
 */

import { DECIDED_SCORE } from './large-board-evaluation.js';
import { NO_CELL } from './large-board-lines.js';

const TABLE_BITS = 17;
const TABLE_SIZE = 1 << TABLE_BITS;
const TABLE_MASK = TABLE_SIZE - 1;

export class TranspositionTable {
  #low = new Int32Array(TABLE_SIZE);
  #high = new Int32Array(TABLE_SIZE);
  #score = new Float64Array(TABLE_SIZE);
  #depth = new Int8Array(TABLE_SIZE);
  #cell = new Int8Array(TABLE_SIZE);
  #filled = new Uint8Array(TABLE_SIZE);

  clear() {
    this.#filled.fill(0);
  }

  /** Whether the table holds this position's value searched at least `depth` deep. */
  isStored(keyLow, keyHigh, depth) {
    return this.#isEntryOf(keyLow, keyHigh) && this.#depth[keyLow & TABLE_MASK] >= depth;
  }

  /** The value isStored found for the position, read at a node `ply` moves below the root. */
  scoreAt(keyLow, ply) {
    return fromTableScore(this.#score[keyLow & TABLE_MASK], ply);
  }

  /** The position's stored best cell, NO_CELL when its slot holds another or nothing. */
  cellAt(keyLow, keyHigh) {
    return this.#isEntryOf(keyLow, keyHigh) ? this.#cell[keyLow & TABLE_MASK] : NO_CELL;
  }

  store(keyLow, keyHigh, depth, score, cell, ply) {
    const slot = keyLow & TABLE_MASK;
    this.#low[slot] = keyLow;
    this.#high[slot] = keyHigh;
    this.#score[slot] = toTableScore(score, ply);
    this.#depth[slot] = depth;
    this.#cell[slot] = cell;
    this.#filled[slot] = 1;
  }

  /** Whether the position's slot holds this very position. */
  #isEntryOf(keyLow, keyHigh) {
    const slot = keyLow & TABLE_MASK;
    return this.#filled[slot] === 1 && this.#low[slot] === keyLow && this.#high[slot] === keyHigh;
  }
}

function toTableScore(score, ply) {
  if (score >= DECIDED_SCORE) return score + ply;
  if (score <= -DECIDED_SCORE) return score - ply;
  return score;
}

function fromTableScore(score, ply) {
  if (score >= DECIDED_SCORE) return score - ply;
  if (score <= -DECIDED_SCORE) return score + ply;
  return score;
}
