import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { englishText } from '../../../game/message.js';

import { FAILURE } from '../../../records/outcome.js';
import {
  cannotKeepText, replayNotSavedText,
} from '../../../records/record-notices.js';
import { loadReplays } from '../../../records/replay-rows.js';
import { saveReplay } from '../../../records/replays.js';
import { startNewReplayList, unreadableListDownload, unreadableReplayText } from '../../../records/unreadable-replays.js';
import { createFakeStore } from './fake-store.js';
import { clockAt, finishedMatch } from './fixtures.js';

const MOMENT = Date.UTC(2026, 11, 15, 21, 40, 5, 123);
const SET_ASIDE_KEY = 'zorvaneReplays.unreadable-2026-12-15T21:40:05.123Z';
const DATA_PREFIX = 'data:text/plain;charset=utf-8,';
const FILE_NAME = 'zorvane-replays-unreadable-2026-12-15.txt';

/** The text a data address carries, without the file name the fragment gives. */
function exportedText(href) {
  assert.ok(href.startsWith(DATA_PREFIX));
  assert.ok(href.endsWith(`#${FILE_NAME}`));
  return decodeURIComponent(href.slice(DATA_PREFIX.length, -`#${FILE_NAME}`.length));
}

/** Every kind of stored text that is not a list: none of it can be read as replays. */
const UNREADABLE = [
  ['text that is not JSON', 'oops, not a list'],
  ['a list cut short', '[{"timestamp":"2024-01-01T00:00:00.000Z","moveHis'],
  ['a JSON object', '{"replays":[]}'],
  ['a JSON string', '"[]"'],
  ['a JSON number', '42'],
  ['JSON null', 'null'],
  ['JSON true', 'true'],
];

/** Lists this program reads today, bad entries and all: they must still read, and saving onto them works. */
const READABLE = [
  ['an empty list', '[]'],
  ['a list of things that are not replays', '[1,"x",null,{"timestamp":5}]'],
  ['a list with one bad entry among replays', null],
];

function savedRecordText() {
  const store = createFakeStore();
  saveReplay(store, finishedMatch(), clockAt(0));
  return store.getItem('zorvaneReplays');
}

describe('a stored replay list that cannot be read', () => {
  for (const [what, text] of UNREADABLE) {
    test(`(${what}) is told apart, and starting a new list keeps it aside under a key of its own`, () => {
      const store = createFakeStore({ zorvaneReplays: text });
      assert.equal(unreadableReplayText(store), text);
      assert.deepEqual(saveReplay(store, finishedMatch(), clockAt(0)), { ok: false, reason: FAILURE.UNREADABLE_LIST });

      assert.deepEqual(startNewReplayList(store, clockAt(MOMENT)), { ok: true, value: SET_ASIDE_KEY });
      assert.deepEqual(store.snapshot(), { [SET_ASIDE_KEY]: text });
      assert.equal(unreadableReplayText(store), null);

      const saved = saveReplay(store, finishedMatch(), clockAt(MOMENT));
      assert.equal(saved.ok, true);
      assert.deepEqual(loadReplays(store).value, [{ position: 0, record: saved.value }]);
      assert.equal(store.getItem(SET_ASIDE_KEY), text);
    });

    test(`(${what}) exports as its exact text`, () => {
      const { fileName, href } = unreadableListDownload(text, clockAt(MOMENT));
      assert.equal(fileName, FILE_NAME);
      assert.equal(exportedText(href), text);
    });
  }

  test('a second unreadable list at the same moment never takes the key of the first', () => {
    const store = createFakeStore({ zorvaneReplays: 'first', [SET_ASIDE_KEY]: 'older' });
    assert.deepEqual(startNewReplayList(store, clockAt(MOMENT)), { ok: true, value: `${SET_ASIDE_KEY}-2` });
    store.setItem('zorvaneReplays', 'second');
    assert.deepEqual(startNewReplayList(store, clockAt(MOMENT)), { ok: true, value: `${SET_ASIDE_KEY}-3` });
    assert.deepEqual(store.snapshot(), {
      [SET_ASIDE_KEY]: 'older', [`${SET_ASIDE_KEY}-2`]: 'first', [`${SET_ASIDE_KEY}-3`]: 'second',
    });
  });

  test('a store with no room for the copy changes nothing: the list stays where it was', () => {
    const text = 'x'.repeat(100);
    const store = createFakeStore({ zorvaneReplays: text }, { quota: 150 });
    assert.deepEqual(startNewReplayList(store, clockAt(MOMENT)), { ok: false, reason: FAILURE.STORE_REFUSED });
    assert.deepEqual(store.snapshot(), { zorvaneReplays: text });
  });

  test('text with characters that need escaping, or none, exports exactly; a lone surrogate alone becomes U+FFFD', () => {
    const cases = [
      ['%20 #?&=+ / \u00E9 \u{1F600} \n\t"#x.txt', '%20 #?&=+ / \u00E9 \u{1F600} \n\t"#x.txt'],
      ['ab\uD800cd', 'ab\uFFFDcd'],
    ];
    for (const [text, exported] of cases) {
      assert.equal(exportedText(unreadableListDownload(text, clockAt(MOMENT)).href), exported);
    }
  });
});

describe('a stored replay list that reads', () => {
  for (const [what, given] of READABLE) {
    test(`(${what}) is not unreadable, and starting a new list leaves it alone`, () => {
      const text = given ?? savedRecordText().replace('[', '[{"bad":true},');
      const store = createFakeStore({ zorvaneReplays: text });
      assert.equal(unreadableReplayText(store), null);
      assert.deepEqual(startNewReplayList(store, clockAt(MOMENT)), { ok: true, value: null });
      assert.deepEqual(store.snapshot(), { zorvaneReplays: text });
      assert.equal(saveReplay(store, finishedMatch(), clockAt(MOMENT)).ok, true);
      assert.equal(JSON.parse(store.getItem('zorvaneReplays')).length, JSON.parse(text).length + 1);
    });
  }

  test('absent or empty, it reads as an empty list', () => {
    assert.equal(unreadableReplayText(createFakeStore()), null);
    assert.equal(unreadableReplayText(createFakeStore({ zorvaneReplays: '' })), null);
  });
});

describe('why a save did not happen', () => {
  test('is said in plain words', () => {
    assert.equal(englishText(cannotKeepText('the disk is full')), "Can't keep records right now: the disk is full.");
    assert.equal(englishText(replayNotSavedText(FAILURE.UNREADABLE_LIST)),
      "Your saved replays can't be read, so this match was not added. "
      + 'Open Replays from the main menu to export them or start a new list.');
    assert.equal(englishText(replayNotSavedText(FAILURE.STORE_REFUSED)),
      "Can't keep records right now: the storage for records is full.");
  });
});
