import { describe, test } from 'node:test';
import { englishText } from '../../../game/message.js';
import assert from 'node:assert/strict';

import { FAILURE } from '../../../records/outcome.js';
import { buildReplayRecord } from '../../../records/replay-record.js';
import { leadingEntriesText } from '../../../records/replay-list-prefix.js';
import {
  loadReplays, newestReplayRows, replayRowsFrom, replayTotal, storedReplayCount,
} from '../../../records/replay-rows.js';
import { replayAt, saveReplay } from '../../../records/replays.js';
import { savedReplays, storedListText } from '../../support/stored-replays.js';
import { createFakeStore } from './fake-store.js';
import { clockAt, finishedMatch } from './fixtures.js';

const REPLAYS_KEY = 'zorvaneReplays';
const STORED = savedReplays(300);
const NOT_A_REPLAY = { moveHistory: [], players: 'none', gridSize: 3, winCondition: 3 };

/** A list as an older copy of the game wrote it, every character as it is. */
function storeOf(list) {
  return createFakeStore({ [REPLAYS_KEY]: JSON.stringify(list) });
}

describe('rows of a long replay list', () => {
  /* Entries that fail the check stand at positions 1 and 4. */
  const mixed = [STORED[0], NOT_A_REPLAY, STORED[1], STORED[2], { timestamp: 'later' }, STORED[3], STORED[4]];
  const cases = [
    { from: 0, count: 2, positions: [0, 2], hasMore: true },
    { from: 3, count: 2, positions: [3, 5], hasMore: true },
    { from: 4, count: 1, positions: [5], hasMore: true },
    { from: 6, count: 2, positions: [6], hasMore: false },
    { from: 7, count: 2, positions: [], hasMore: false },
    { from: 0, count: 5, positions: [0, 2, 3, 5, 6], hasMore: false },
    { from: 0, count: 10, positions: [0, 2, 3, 5, 6], hasMore: false },
  ];
  for (const { from, count, positions, hasMore } of cases) {
    test(`from ${from}, ${count} at most: positions ${positions.join(', ') || 'none'}`, () => {
      const rows = replayRowsFrom(storeOf(mixed), from, count).value;
      assert.deepEqual(rows.entries.map(({ position }) => position), positions);
      assert.deepEqual(rows.entries.map(({ record }) => record), positions.map((at) => mixed[at]));
      assert.equal(rows.hasMore, hasMore);
      assert.equal(rows.total, mixed.length, 'every stored entry counts');
    });
  }

  test('the total counts every stored entry, those not listed included, in English figures', () => {
    assert.equal(storedReplayCount(storeOf(mixed)), 7);
    assert.equal(storedReplayCount(createFakeStore({ [REPLAYS_KEY]: '{"not":"a list"}' })), 0);
    const texts = [[1, '1 saved replay'], [2, '2 saved replays'], [7000, '7,000 saved replays'],
      [1234567, '1,234,567 saved replays']];
    for (const [count, text] of texts) assert.equal(englishText(replayTotal(count)), text);
  });

  test('rows drawn from a list read earlier follow the store when it changes', () => {
    const store = storeOf(STORED);
    assert.equal(replayRowsFrom(store, 0, 1).value.entries[0].record.timestamp, STORED[0].timestamp);
    store.setItem(REPLAYS_KEY, JSON.stringify(STORED.slice(5)));
    assert.equal(replayRowsFrom(store, 0, 1).value.entries[0].record.timestamp, STORED[5].timestamp);
    assert.deepEqual(replayAt(store, 0), STORED[5]);
  });
});

describe('the newest rows of a list not read yet', () => {
  const texts = [
    { text: '[{"a":"x,]"},{"b":[1,{"c":2}]},3]', count: 2, leading: '[{"a":"x,]"},{"b":[1,{"c":2}]}]' },
    { text: '["a\\",b","c\\\\",1]', count: 1, leading: '["a\\",b"]' },
    { text: '["a\\",b","c\\\\",1]', count: 2, leading: '["a\\",b","c\\\\"]' },
    { text: ' \n[1,2,3]', count: 1, leading: '[1]' },
    { text: '[1,2]', count: 2, leading: null },
    { text: '[[1,2]]', count: 1, leading: null },
    { text: '[1,2', count: 2, leading: null },
    { text: '{"a":1,"b":2}', count: 1, leading: null },
    { text: 'x[1,2,3]', count: 1, leading: null },
    { text: '[1,2,3]', count: 0, leading: null },
  ];
  for (const { text, count, leading } of texts) {
    test(`the first ${count} of ${JSON.stringify(text)}`, () => {
      assert.equal(leadingEntriesText(text, count), leading);
    });
  }

  test('are the first rows of the list; the total waits for the whole list, read by any later operation', () => {
    const store = storeOf(STORED);
    const newest = newestReplayRows(store, 50);
    assert.deepEqual(newest, { ok: true, value: { total: null, entries: replayRowsFrom(storeOf(STORED), 0, 50).value.entries, hasMore: true } });
    assert.equal(replayRowsFrom(store, 0, 0).value.total, STORED.length);
    assert.deepEqual(newestReplayRows(store, 50), replayRowsFrom(store, 0, 50));
  });

  test('a list whose end is broken shows its newest rows until it is read whole, then is unreadable', () => {
    const text = `${JSON.stringify(STORED).slice(0, -1)},tru]`;
    const store = createFakeStore({ [REPLAYS_KEY]: text });
    assert.equal(newestReplayRows(store, 50).value.entries.length, 50);
    assert.equal(replayRowsFrom(store, 0, 0).ok, false);
    assert.equal(newestReplayRows(store, 50).ok, false);
    assert.deepEqual(saveReplay(store, finishedMatch(), clockAt(0)), { ok: false, reason: FAILURE.UNREADABLE_LIST });
    assert.equal(store.getItem(REPLAYS_KEY), text);
  });

  test('a list with an entry among its newest that is not a replay is read whole, for rows enough', () => {
    const store = storeOf([STORED[0], NOT_A_REPLAY, ...STORED.slice(1)]);
    const newest = newestReplayRows(store, 50).value;
    assert.equal(newest.total, STORED.length + 1);
    assert.deepEqual(newest.entries.map(({ position }) => position), [0, ...range(2, 51)]);
  });
});

function range(from, to) {
  return Array.from({ length: to - from }, (_, offset) => from + offset);
}

describe('saving into a long list', () => {
  function savedAt(store, instant) {
    const saved = saveReplay(store, finishedMatch(), clockAt(instant));
    assert.equal(saved.ok, true);
    return saved.value;
  }

  test('keeps the stored text exactly the compact list, newest first, save after save', () => {
    const store = storeOf(STORED);
    loadReplays(store);
    const first = savedAt(store, 1000);
    const second = savedAt(store, 2000);
    const third = savedAt(store, 3000);
    assert.equal(store.getItem(REPLAYS_KEY), storedListText([third, second, first, ...STORED]));
  });

  test('a list stored with spaces, as another program may write it, is written back compact', () => {
    const store = createFakeStore({ [REPLAYS_KEY]: JSON.stringify(STORED.slice(0, 3), null, 1) });
    const first = savedAt(store, 1000);
    const second = savedAt(store, 2000);
    assert.equal(store.getItem(REPLAYS_KEY), storedListText([second, first, ...STORED.slice(0, 3)]));
  });

  test('a list changed since the last save gets the new record in front of it as it is now', () => {
    const store = storeOf(STORED);
    savedAt(store, 1000);
    store.setItem(REPLAYS_KEY, JSON.stringify(STORED.slice(0, 2)));
    const second = savedAt(store, 2000);
    assert.equal(store.getItem(REPLAYS_KEY), storedListText([second, ...STORED.slice(0, 2)]));
  });

  const unreadable = ['[{"timestamp":"x"},', `${JSON.stringify(STORED)}]`, '{"zorvane":[]}', 'not json'];
  for (const text of unreadable) {
    test(`a list turned unreadable since the last save is never written over: ${text.slice(-12)}`, () => {
      const store = storeOf(STORED);
      savedAt(store, 1000);
      store.setItem(REPLAYS_KEY, text);
      assert.deepEqual(saveReplay(store, finishedMatch(), clockAt(2000)), { ok: false, reason: FAILURE.UNREADABLE_LIST });
      assert.equal(store.getItem(REPLAYS_KEY), text);
    });
  }

  test('a save the store refuses leaves the list and the next save sound', () => {
    const text = storedListText(STORED);
    const oneMore = JSON.stringify(buildReplayRecord(finishedMatch(), clockAt(1000))).length + 1;
    const store = createFakeStore({ [REPLAYS_KEY]: text }, { quota: REPLAYS_KEY.length + text.length + oneMore });
    const first = savedAt(store, 1000);
    assert.deepEqual(saveReplay(store, finishedMatch(), clockAt(2000)), { ok: false, reason: FAILURE.STORE_REFUSED });
    assert.equal(store.getItem(REPLAYS_KEY), storedListText([first, ...STORED]));
    store.setItem(REPLAYS_KEY, storedListText(STORED.slice(1)));
    const third = savedAt(store, 3000);
    assert.equal(store.getItem(REPLAYS_KEY), storedListText([third, ...STORED.slice(1)]));
  });
});
