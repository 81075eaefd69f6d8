/**
 * Fuzz of the replay import: generated and mutated files from a fixed seed.
 * Nothing may throw out of the import, and every accepted record must have
 * the form of a record this program writes.
 */
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { REPLAY_SEAT_COLORS, replayPlayerOf } from '../../../records/replay-players.js';
import { rulesForSeatCount } from '../../../game/rules.js';
import { IMPORT_MESSAGE, buildReplayRecord, importReplay, replayFileText } from '../../../records/replay-record.js';
import { reviewFrame } from '../../../game/review.js';
import { clockAt, finishedMatch } from './fixtures.js';
import { seededRandom } from '../../support/seeded-random.js';

const SEED = 0x5eed2048;
const CASES = 12000;

const RECORD_MEMBERS = ['timestamp', 'moveHistory', 'players', 'gridSize', 'winCondition', 'gameMode', 'aiDifficulty', 'playerNames'];
const PROTOTYPE_KEYS = ['__proto__', 'constructor', 'prototype', 'toString', 'valueOf', 'hasOwnProperty'];
const AWKWARD_NUMBERS = [0, -0, 1, 2, 3, 4, 5, 6, 8, 9, 35, 36, -1, 1.5, 2 ** 53, 2 ** 53 + 2, 1e21, 1e308, -1e308, Number.MAX_VALUE, 5e-324];
const AWKWARD_TEXTS = [
  '', '0', '4', '04', ' 4', '4.0', '+4', '-1', '1e1', '9', 'X', 'O', '\u25B3', '<script>alert(1)</script>',
  '&amp;', '\u00A0', '\uD800', 'var(--x-color)', 'var(--x-color);color:red', 'red', 'pvp', 'pva', 'hard',
  '__proto__', '2024-01-01T00:00:00.000Z', '2024-02-30T00:00:00.000Z',
];

function makeGenerator(random) {
  const below = (n) => Math.floor(random() * n);
  const pick = (list) => list[below(list.length)];
  const chance = (p) => random() < p;

  function randomText() {
    if (chance(0.02)) return 'x'.repeat(50000 + below(50000));
    if (chance(0.5)) return pick(AWKWARD_TEXTS);
    let text = '';
    const length = below(12);
    for (let at = 0; at < length; at += 1) text += String.fromCharCode(chance(0.8) ? 32 + below(95) : below(0x10000));
    return text;
  }

  /** Sets an own member even for "__proto__", as JSON.parse does. */
  function setOwn(object, key, value) {
    Object.defineProperty(object, key, { value, enumerable: true, writable: true, configurable: true });
  }

  function randomValue(depth = 0) {
    const kinds = depth > 3 ? 4 : 6;
    switch (below(kinds)) {
      case 0: return null;
      case 1: return chance(0.5);
      case 2: return pick(AWKWARD_NUMBERS);
      case 3: return randomText();
      case 4: return Array.from({ length: below(4) }, () => randomValue(depth + 1));
      default: {
        const object = {};
        const keys = below(4);
        for (let at = 0; at < keys; at += 1) {
          setOwn(object, pick([...RECORD_MEMBERS, ...PROTOTYPE_KEYS, 'index', 'playerIdx', 'symbol', 'color']), randomValue(depth + 1));
        }
        return object;
      }
    }
  }

  function validRecord() {
    const seats = 2 + below(3);
    const { gridSize } = rulesForSeatCount(seats);
    const cells = Array.from({ length: gridSize * gridSize }, (_, cell) => cell);
    const moveHistory = [];
    const moveCount = below(cells.length + 1);
    for (let turn = 0; turn < moveCount; turn += 1) {
      const [cell] = cells.splice(below(cells.length), 1);
      moveHistory.push({ index: chance(0.5) ? String(cell) : cell, playerIdx: turn % seats });
    }
    const gameMode = seats === 2 && chance(0.5) ? 'pva' : 'pvp';
    const match = finishedMatch({ seats, gameMode, aiDifficulty: pick([null, 'easy', 'medium', 'hard']), moveHistory, username: randomText() });
    return buildReplayRecord(match, clockAt(below(4102444800000)));
  }

  /** Every object or array inside a value, with the value itself. */
  function containers(value, found = []) {
    if (typeof value === 'object' && value !== null) {
      found.push(value);
      Object.values(value).forEach((inner) => containers(inner, found));
    }
    return found;
  }

  function mutateValue(record) {
    const target = pick(containers(record));
    const keys = Object.keys(target);
    switch (below(5)) {
      case 0: if (keys.length) setOwn(target, pick(keys), randomValue()); break;
      case 1: if (keys.length) delete target[pick(keys)]; break;
      case 2: setOwn(target, pick(PROTOTYPE_KEYS), randomValue()); break;
      case 3: if (keys.length) setOwn(target, pick(keys), chance(0.5) ? pick(AWKWARD_NUMBERS) : pick(AWKWARD_TEXTS)); break;
      default: if (Array.isArray(target) && target.length) target.push(structuredClone(pick(target))); break;
    }
    return record;
  }

  function mutateText(text) {
    const at = below(text.length + 1);
    switch (below(3)) {
      case 0: return text.slice(0, at);
      case 1: return text.slice(0, at) + randomText() + text.slice(at);
      default: return text.slice(0, at) + pick(['"', '{', ']', ',', ':', '0', 'e9', '\\']) + text.slice(at + 1);
    }
  }

  function deeplyNested() {
    const depth = 1000 + below(50000);
    const open = chance(0.5) ? '[' : '{"a":';
    const close = open === '[' ? ']' : '}';
    const nested = open.repeat(depth) + close.repeat(depth);
    return chance(0.5) ? nested : `{"moveHistory":${nested},"players":${nested},"gridSize":3,"winCondition":3}`;
  }

  /** One file: mostly mutations of good records, some wholly random or pathological. */
  return function nextFile() {
    const kind = below(20);
    if (kind === 0) return JSON.stringify(randomValue());
    if (kind === 1) return chance(0.05) ? deeplyNested() : randomText();
    const record = validRecord();
    if (kind < 5) return replayFileText(record);
    if (kind < 8) return mutateText(replayFileText(record));
    if (kind === 8) return JSON.stringify(chance(0.5) ? [record] : { record });
    let mutated = record;
    const rounds = 1 + below(3);
    for (let round = 0; round < rounds; round += 1) mutated = mutateValue(mutated);
    return JSON.stringify(mutated);
  };
}

/** The form of a record this program writes, checked without the import's own code. */
function assertWrittenForm(record) {
  assert.equal(Object.getPrototypeOf(record), Object.prototype);
  const members = Object.keys(record);
  assert.deepEqual(members, RECORD_MEMBERS.filter((member) => members.includes(member)));
  const { players, gridSize, winCondition, moveHistory } = record;
  assert.ok(Array.isArray(players) && players.length >= 2 && players.length <= 4);
  players.forEach((seat, seatNumber) => {
    assert.deepEqual(Object.keys(seat), ['symbol', 'color', 'svg']);
    assert.equal(typeof seat.symbol, 'string');
    assert.ok(REPLAY_SEAT_COLORS.includes(seat.color));
    assert.equal(seat.svg, replayPlayerOf(seatNumber).svg);
  });
  assert.deepEqual({ gridSize, winCondition }, rulesForSeatCount(players.length));
  assert.ok(Array.isArray(moveHistory));
  const taken = new Set();
  for (const move of moveHistory) {
    assert.deepEqual(Object.keys(move), ['index', 'playerIdx']);
    const cell = typeof move.index === 'string' && /^(0|[1-9][0-9]*)$/.test(move.index) ? Number(move.index) : move.index;
    assert.ok(Number.isSafeInteger(cell) && cell >= 0 && cell < gridSize * gridSize && !taken.has(cell));
    taken.add(cell);
    assert.ok(Number.isInteger(move.playerIdx) && move.playerIdx >= 0 && move.playerIdx < players.length);
  }
  if ('playerNames' in record) {
    assert.ok(record.playerNames.length === players.length && record.playerNames.every((name) => typeof name === 'string'));
  }
  if ('timestamp' in record) assert.equal(new Date(record.timestamp).toISOString(), record.timestamp);
  if ('gameMode' in record) assert.ok(['pvp', 'pva'].includes(record.gameMode));
  if ('aiDifficulty' in record) assert.ok([null, 'easy', 'medium', 'hard'].includes(record.aiDifficulty));
  assert.deepEqual(JSON.parse(JSON.stringify(record)), record);
  for (let index = -1; index < moveHistory.length; index += 1) reviewFrame(moveHistory, index, gridSize);
}

test(`${CASES} generated replay files: none throws, every accepted one has the written form`, () => {
  const nextFile = makeGenerator(seededRandom(SEED));
  const refusals = new Map();
  let accepted = 0;
  for (let at = 0; at < CASES; at += 1) {
    const text = nextFile();
    const written = [];
    const imported = importReplay(text, { error: (...parts) => written.push(parts) });
    if (!imported.ok) {
      assert.equal(written.length, 1, text.slice(0, 200));
      const [message, detail] = written[0];
      const kind = typeof detail === 'string' ? detail.replace(/\d+/g, 'N') : message;
      refusals.set(kind, (refusals.get(kind) ?? 0) + 1);
    } else {
      assert.deepEqual(written, []);
      assertWrittenForm(imported.value);
      accepted += 1;
    }
  }
  // The generator must reach both outcomes and the deeper checks, or the run proves little.
  assert.ok(accepted >= CASES / 10, `only ${accepted} accepted`);
  assert.ok(refusals.has(IMPORT_MESSAGE.PARSE_FAILED) && refusals.has(IMPORT_MESSAGE.INVALID_FORMAT));
  assert.ok(refusals.size >= 10, `only ${refusals.size} kinds of refusal: ${[...refusals.keys()].join('; ')}`);
});
