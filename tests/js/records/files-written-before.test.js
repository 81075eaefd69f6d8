/**
 * Replay files and a stored list written by an earlier build of this
 * program (files-written-before/, made with that build and never edited):
 * each must import and export again byte for byte, whatever the page now
 * draws. Two to four seats, clicked cells written as text, the computer's
 * as integers, names with markup, accents, a right-to-left script and an
 * emoji; a 6×6 match with computers in two of its seats, written by the
 * first build that named them; and a 3×3 and a 6×6 match played on to a full
 * board after no line could be completed any more, written by the last build
 * that went on to the full board.
 */

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { GameManager } from '../../../game/game-manager.js';
import { englishText } from '../../../game/message.js';
import { buildReplayRecord, readReplayFile, replayFileText } from '../../../records/replay-record.js';
import { replayRowsFrom } from '../../../records/replay-rows.js';
import { finishedMatchRecord } from '../../support/finished-match.js';
import { FakeScheduler, SEAT_SYMBOLS } from '../game/fakes.js';
import { createFakeStore } from './fake-store.js';

const WRITTEN_BEFORE = new URL('./files-written-before/', import.meta.url);
const REPLAYS_KEY = 'zorvaneReplays';
/** The stored list holds the files' records, newest first, as they were saved one after another. */
const FILES_NEWEST_FIRST = ['computer-opens.json', 'four-seats.json', 'three-seats.json', 'two-seats.json'];
const COMPUTER_SEATS_FILE = 'computer-seats.json';
/** Each file's move after which no line was open, counted from 1, and its moves in all. */
const PAST_DEAD_FILES = Object.freeze({
  'past-dead-three.json': { deadAfter: 8, moveCount: 9 },
  'past-dead-six.json': { deadAfter: 21, moveCount: 36 },
});
const EVERY_FILE = [...FILES_NEWEST_FIRST, COMPUTER_SEATS_FILE, ...Object.keys(PAST_DEAD_FILES)];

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

/** The file's record reviewed through the game, as the library opens it: the snapshot at every step to the end. */
function reviewedToTheEnd(record) {
  const manager = new GameManager({ view: { draw() {}, showGameOver() {} }, scheduler: new FakeScheduler(), seatSymbols: SEAT_SYMBOLS });
  manager.enterReview(record);
  const shown = [manager.snapshot()];
  for (let step = 0; step < record.moveHistory.length; step += 1) {
    manager.stepReview('next');
    shown.push(manager.snapshot());
  }
  return shown;
}

const shownText = (part) => (part === null ? null : englishText(part));

describe('a file that played on past the move that left no line open', () => {
  for (const [name, { deadAfter, moveCount }] of Object.entries(PAST_DEAD_FILES)) {
    test(`${name} reviews every move it holds, to the full board, with no end told before its last`, () => {
      const imported = readReplayFile(writtenBefore(name));
      assert.equal(imported.ok, true);
      const shown = reviewedToTheEnd(imported.value);
      const last = shown.at(-1);
      assert.deepEqual(last.review, { position: moveCount - 1, moveCount });
      assert.equal(last.board.includes(null), false, 'the last step shows the full board');
      assert.ok(shown.every(({ outcome, isGameActive }) => outcome === null && !isGameActive), 'a record is shown, not played');
      assert.ok(shown[deadAfter].board.includes(null), 'cells were free when no line was open any more');
    });
  }

  test('past-dead-three.json keeps judging the moves after that one, and ends in a draw only at the full board', () => {
    const shown = reviewedToTheEnd(readReplayFile(writtenBefore('past-dead-three.json')).value);
    const told = shown.slice(-3).map(({ reviewAnalysis: { value, judgement } }) => [shownText(value), shownText(judgement)]);
    assert.deepEqual(told, [
      ['Draw with best play', 'Mistake: let a won game go to a draw'],
      ['Draw with best play', 'Best move'],
      ['Ended in a draw', 'Best move'],
    ]);
  });
});
