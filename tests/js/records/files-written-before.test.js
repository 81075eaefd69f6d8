/**
 * Replay files and a stored list written by an earlier build of this
 * program (files-written-before/, made with that build and never edited):
 * each must import and export again byte for byte, whatever the page now
 * draws. Two to four seats, clicked cells written as text, the computer's
 * as integers, names with markup, accents, a right-to-left script and an
 * emoji; and a 6×6 match with computers in two of its seats, written by the
 * first build that named them.
 */

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { buildReplayRecord, readReplayFile, replayFileText } from '../../../records/replay-record.js';
import { replayRowsFrom } from '../../../records/replay-rows.js';
import { finishedMatchRecord } from '../../support/finished-match.js';
import { createFakeStore } from './fake-store.js';

const WRITTEN_BEFORE = new URL('./files-written-before/', import.meta.url);
const REPLAYS_KEY = 'zorvaneReplays';
/** The stored list holds the files' records, newest first, as they were saved one after another. */
const FILES_NEWEST_FIRST = ['computer-opens.json', 'four-seats.json', 'three-seats.json', 'two-seats.json'];
const COMPUTER_SEATS_FILE = 'computer-seats.json';
const EVERY_FILE = [...FILES_NEWEST_FIRST, COMPUTER_SEATS_FILE];

function writtenBefore(name) {
  return readFileSync(new URL(name, WRITTEN_BEFORE), 'utf8');
}

describe('a replay file written by an earlier build', () => {
  for (const name of EVERY_FILE) {
    test(`${name} imports and exports to the same bytes`, () => {
      const text = writtenBefore(name);
      const imported = readReplayFile(text);
      assert.equal(imported.ok, true);
      assert.equal(replayFileText(imported.value), text);
    });
  }
});

describe('the same match saved by this build', () => {
  for (const name of EVERY_FILE) {
    test(`writes ${name} again to the same bytes`, () => {
      const text = writtenBefore(name);
      const { timestamp, playerNames, players, ...rules } = JSON.parse(text);
      const match = finishedMatchRecord({ ...rules, seatCount: players.length, username: playerNames[0] });
      assert.equal(replayFileText(buildReplayRecord(match, () => Date.parse(timestamp))), text);
    });
  }
});

describe('a stored list written by an earlier build', () => {
  test('lists every entry, each exporting to the file written with it, and stores back to the same text', () => {
    const text = writtenBefore('stored-list.json');
    const rows = replayRowsFrom(createFakeStore({ [REPLAYS_KEY]: text }), 0, Infinity);
    const records = rows.value.entries.map((entry) => entry.record);
    assert.deepEqual(records.map(replayFileText), FILES_NEWEST_FIRST.map(writtenBefore));
    assert.equal(JSON.stringify(records), text);
  });
});

test('a stored list that holds a match with computer seats lists it, exports it to its file and stores back the same text', () => {
  const file = writtenBefore(COMPUTER_SEATS_FILE);
  const text = `[${JSON.stringify(JSON.parse(file))},${writtenBefore('stored-list.json').slice(1)}`;
  const rows = replayRowsFrom(createFakeStore({ [REPLAYS_KEY]: text }), 0, Infinity);
  const records = rows.value.entries.map((entry) => entry.record);
  assert.deepEqual(records.map(replayFileText), [COMPUTER_SEATS_FILE, ...FILES_NEWEST_FIRST].map(writtenBefore));
  assert.equal(JSON.stringify(records), text);
});
