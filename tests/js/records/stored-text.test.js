// The text the store is given: no character above U+00FF, so the web view keeps it at one byte a
// character, and the same values for every reader of it.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { replayFileText } from '../../../records/replay-record.js';
import { loadReplays } from '../../../records/replay-rows.js';
import { deleteReplay, saveReplay } from '../../../records/replays.js';
import { REPLAYS_KEY } from '../../../records/storage.js';
import { createFakeStore } from './fake-store.js';
import { clockAt, finishedMatch } from './fixtures.js';

/** Names a person may type, each with what the stored text must hold for it, as written here. */
const NAMES = [
  { name: 'Zo\u00EB \u00BFs\u00ED?', stored: 'Zo\u00EB \u00BFs\u00ED?' },
  { name: '\u5C71\u7530\u592A\u90CE', stored: '\\u5c71\\u7530\\u592a\\u90ce' },
  { name: 'Ann \u{1F600}', stored: 'Ann \\ud83d\\ude00' },
  { name: '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}', stored: '\\ud83d\\udc68\\u200d\\ud83d\\udc69\\u200d\\ud83d\\udc67' },
  { name: '\u0633\u0627\u0631\u0627', stored: '\\u0633\\u0627\\u0631\\u0627' },
  { name: 'lone \uD800 half', stored: 'lone \\ud800 half' },
];

/** Seat counts, each with the symbols its replay carries as the stored text writes them. */
const SEATS = [
  { seats: 2, symbols: ['"X"', '"O"'] },
  { seats: 3, symbols: ['"\\u25b3"'] },
  { seats: 4, symbols: ['"\\u25b3"', '"\\u25a1"'] },
];

function widestUnit(text) {
  let widest = 0;
  for (let at = 0; at < text.length; at += 1) widest = Math.max(widest, text.charCodeAt(at));
  return widest;
}

function savedEvery(store) {
  const records = [];
  for (const { name } of NAMES) {
    for (const { seats } of SEATS) {
      const saved = saveReplay(store, finishedMatch({ seats, username: name }), clockAt(1000 * (records.length + 1)));
      assert.equal(saved.ok, true);
      records.unshift(saved.value);
    }
  }
  return records;
}

describe('the stored replay list', () => {
  test('holds no character above U+00FF, escapes each such unit, keeps the rest, and reads back the same', () => {
    const store = createFakeStore();
    const records = savedEvery(store);
    const text = store.getItem(REPLAYS_KEY);
    assert.ok(widestUnit(text) <= 0xff, `a unit of ${widestUnit(text).toString(16)} was stored`);
    for (const { name, stored } of NAMES) assert.ok(text.includes(`"${stored}"`), `${name} stored as ${stored}`);
    for (const { seats, symbols } of SEATS) {
      for (const symbol of symbols) assert.ok(text.includes(`"symbol":${symbol}`), `${seats} seats: ${symbol}`);
    }
    assert.deepEqual(JSON.parse(text), records, 'any JSON reader, an older copy of the game too, reads the same');
    assert.deepEqual(loadReplays(createFakeStore({ [REPLAYS_KEY]: text })).value.map(({ record }) => record), records);
  });

  test('is written in that form on every write: a list an older copy wrote, a save after it, a deletion', () => {
    const older = [finishedMatch({ seats: 4, username: '\u5C71\u7530 \u{1F600}' })]
      .map((match) => saveReplay(createFakeStore(), match, clockAt(5)).value);
    const store = createFakeStore({ [REPLAYS_KEY]: JSON.stringify(older) });
    const steps = [
      () => saveReplay(store, finishedMatch({ seats: 3, username: '\u03A9' }), clockAt(6)),
      () => saveReplay(store, finishedMatch({ seats: 4, username: '\u2603' }), clockAt(7)),
      () => deleteReplay(store, 1),
    ];
    for (const step of steps) {
      assert.equal(step().ok, true);
      assert.ok(widestUnit(store.getItem(REPLAYS_KEY)) <= 0xff);
    }
    const names = JSON.parse(store.getItem(REPLAYS_KEY)).map((record) => record.playerNames[0]);
    assert.deepEqual(names, ['\u2603', '\u5C71\u7530 \u{1F600}']);
  });

  test('leaves a replay file as it was: its characters as they are, not escaped', () => {
    const store = createFakeStore();
    saveReplay(store, finishedMatch({ seats: 4, username: '\u5C71\u7530' }), clockAt(5));
    const [{ record }] = loadReplays(store).value;
    const file = replayFileText(record);
    assert.ok(file.includes('"\u5C71\u7530"') && file.includes('"\u25B3"') && file.includes('"\u25A1"'));
    assert.ok(!file.includes('\\u'));
  });
});
