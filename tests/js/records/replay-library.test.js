import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { englishText } from '../../../game/message.js';
import { FAILURE } from '../../../records/outcome.js';
import { buildReplayRecord } from '../../../records/replay-record.js';
import { EMPTY_LIBRARY_TEXT, loadReplays, replayRowText } from '../../../records/replay-rows.js';
import { deleteReplay, replayAt, saveReplay } from '../../../records/replays.js';
import { createFakeStore, createFullStore } from './fake-store.js';
import { MIXED_MOVES, clockAt, finishedMatch } from './fixtures.js';

function savedAt(store, instant, overrides = {}) {
  const result = saveReplay(store, finishedMatch(overrides), clockAt(instant));
  assert.equal(result.ok, true);
  return result.value;
}

function timestampsOf(store) {
  return loadReplays(store).value.map(({ record }) => record.timestamp);
}

describe('the replay library', () => {
  test('with nothing stored is empty', () => {
    assert.deepEqual(loadReplays(createFakeStore()), { ok: true, value: [] });
    assert.deepEqual(loadReplays(createFakeStore({ zorvaneReplays: '' })), { ok: true, value: [] });
    assert.equal(EMPTY_LIBRARY_TEXT, 'No saved replays yet.');
  });

  test('lists the newest first: each save goes above every older one', () => {
    const store = createFakeStore();
    savedAt(store, 1000);
    savedAt(store, 2000);
    assert.deepEqual(timestampsOf(store), ['1970-01-01T00:00:02.000Z', '1970-01-01T00:00:01.000Z']);
    savedAt(store, 3000);
    assert.deepEqual(timestampsOf(store), [
      '1970-01-01T00:00:03.000Z',
      '1970-01-01T00:00:02.000Z',
      '1970-01-01T00:00:01.000Z',
    ]);
  });

  test('gives back a saved record exactly, mixed index forms included', () => {
    const store = createFakeStore();
    const record = savedAt(store, 0, { gameMode: 'pva', aiDifficulty: 'hard', moveHistory: MIXED_MOVES });
    assert.deepEqual(loadReplays(store).value, [{ position: 0, record }]);
    assert.deepEqual(replayAt(store, 0), record);
  });

  test('finds nothing at a position without a record', () => {
    const store = createFakeStore();
    savedAt(store, 0);
    for (const position of [1, -1, 0.5, '0', Number.NaN]) assert.equal(replayAt(store, position), null);
  });

  test('deleting removes the one record at its position and keeps the order of the rest', () => {
    const store = createFakeStore();
    [1000, 2000, 3000].forEach((instant) => savedAt(store, instant));
    assert.deepEqual(deleteReplay(store, 1), { ok: true, value: true });
    assert.deepEqual(timestampsOf(store), ['1970-01-01T00:00:03.000Z', '1970-01-01T00:00:01.000Z']);
    assert.deepEqual(
      loadReplays(store).value.map(({ position }) => position),
      [0, 1],
    );
  });

  test('deleting the only record leaves an empty library', () => {
    const store = createFakeStore();
    savedAt(store, 0);
    deleteReplay(store, 0);
    assert.deepEqual(loadReplays(store), { ok: true, value: [] });
  });

  test('deleting past the end removes and writes nothing', () => {
    const store = createFakeStore();
    savedAt(store, 0);
    const before = store.snapshot();
    assert.deepEqual(deleteReplay(store, 1), { ok: true, value: false });
    assert.deepEqual(store.snapshot(), before);
    assert.deepEqual(deleteReplay(createFakeStore(), 0), { ok: true, value: false });
  });

  test('hides stored entries that fail the replay check but keeps them, at their positions', () => {
    const store = createFakeStore();
    savedAt(store, 1000);
    const list = JSON.parse(store.getItem('zorvaneReplays'));
    const foreign = { note: 'not a replay' };
    const incomplete = { ...list[0] };
    delete incomplete.timestamp;
    store.setItem('zorvaneReplays', JSON.stringify([list[0], foreign, incomplete, list[0]]));

    assert.deepEqual(loadReplays(store).value.map(({ position }) => position), [0, 3]);
    assert.equal(replayAt(store, 1), null);
    assert.equal(replayAt(store, 2), null);

    savedAt(store, 2000);
    deleteReplay(store, 4);
    assert.deepEqual(JSON.parse(store.getItem('zorvaneReplays')).slice(1), [list[0], foreign, incomplete]);
  });

  test('rows give the names as plain values, again as one text with each isolated, and the local date form of the timestamp', () => {
    const record = buildReplayRecord(finishedMatch({ seats: 4, username: 'A&<b>\u00A0' }), clockAt(Date.UTC(2024, 4, 6, 7, 8)));
    const formatDateTime = (moment) => `local:${moment.toISOString()}`;
    assert.deepEqual(replayRowText(record, formatDateTime, englishText), {
      names: ['A&<b>\u00A0', 'P2', 'P3', 'P4'],
      namesText: '\u2068A&<b>\u00A0\u2069 vs \u2068P2\u2069 vs \u2068P3\u2069 vs \u2068P4\u2069',
      dateText: 'local:2024-05-06T07:08:00.000Z',
    });
  });

  test("a computer's name the game gave it is shown as every screen shows that computer; any other name as the file has it", () => {
    const formatDateTime = () => '';
    const worded = (shown) => `<${englishText(shown)}>`;
    const rows = [
      [{ gameMode: 'pva', aiDifficulty: 'hard', playerNames: ['Ann', 'AI (HARD)'] }, ['Ann', '<Hard AI>']],
      [{ gameMode: 'pva', aiDifficulty: 'easy', playerNames: ['Ann', 'AI (HARD)'] }, ['Ann', 'AI (HARD)']],
      [{ gameMode: 'pvp', aiDifficulty: 'hard', playerNames: ['Ann', 'AI (HARD)'] }, ['Ann', 'AI (HARD)']],
      [{ gameMode: 'pvp', playerNames: ['Ann', 'P2 \u00B7 Easy AI', 'P3'], seatLevels: [null, 'easy', null] },
        ['Ann', '<P2 \u00B7 Easy AI>', 'P3']],
      [{ gameMode: 'pvp', playerNames: ['Ann', 'P2 \u00B7 Easy AI', 'P3'] }, ['Ann', 'P2 \u00B7 Easy AI', 'P3']],
    ];
    for (const [record, names] of rows) {
      assert.deepEqual(replayRowText({ ...record, timestamp: '2024-05-06T07:08:00.000Z' }, formatDateTime, worded).names, names);
    }
  });
});

describe('a stored replay list that cannot be read', () => {
  const unreadable = [
    ['text that is not JSON', 'oops'],
    ['a truncated list', '[{"timestamp":"2024-01-01T00:00:00.000Z","moveHis'],
    ['an object instead of a list', '{"0":{}}'],
    ['null', 'null'],
  ];
  for (const [what, text] of unreadable) {
    test(`(${what}) loads as an empty library, and save and delete refuse to overwrite it`, () => {
      const store = createFakeStore({ zorvaneReplays: text });
      assert.deepEqual(loadReplays(store), { ok: false, reason: FAILURE.UNREADABLE_LIST });
      assert.equal(replayAt(store, 0), null);
      assert.deepEqual(saveReplay(store, finishedMatch(), clockAt(0)), { ok: false, reason: FAILURE.UNREADABLE_LIST });
      assert.deepEqual(deleteReplay(store, 0), { ok: false, reason: FAILURE.UNREADABLE_LIST });
      assert.deepEqual(store.snapshot(), { zorvaneReplays: text });
    });
  }

  test('a list nested too deeply to write back is left as it was', () => {
    const depth = 100000;
    const text = `[${'['.repeat(depth)}${']'.repeat(depth)}]`;
    const store = createFakeStore({ zorvaneReplays: text });
    assert.deepEqual(saveReplay(store, finishedMatch(), clockAt(0)), { ok: false, reason: FAILURE.UNREADABLE_LIST });
    assert.equal(store.getItem('zorvaneReplays'), text);
  });
});

describe('a full store', () => {
  test('refuses a save and keeps the stored list', () => {
    const store = createFakeStore();
    savedAt(store, 0);
    const stored = store.snapshot();
    const full = createFullStore(stored);
    assert.deepEqual(saveReplay(full, finishedMatch(), clockAt(1)), { ok: false, reason: FAILURE.STORE_REFUSED });
    assert.deepEqual(deleteReplay(full, 0), { ok: false, reason: FAILURE.STORE_REFUSED });
    assert.deepEqual(full.snapshot(), stored);
  });

  test('takes saves until the quota is reached, then keeps every earlier one', () => {
    const store = createFakeStore({}, { quota: 3000 });
    const outcomes = [];
    for (let instant = 0; instant < 10; instant += 1) {
      outcomes.push(saveReplay(store, finishedMatch(), clockAt(instant)).ok);
    }
    const kept = outcomes.filter(Boolean).length;
    assert.ok(kept > 0 && kept < outcomes.length);
    assert.deepEqual(outcomes, outcomes.map((_, at) => at < kept));
    assert.equal(loadReplays(store).value.length, kept);
  });
});
