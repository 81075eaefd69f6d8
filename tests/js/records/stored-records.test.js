import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { FAILURE } from '../../../records/outcome.js';
import {
  deleteAllRecords,
  keepScoresAside,
  leaderboardRow,
  loadScores,
  loadUsername,
  saveScores,
  saveUsername,
  trimWhiteSpace,
} from '../../../records/stored-records.js';
import { DEFAULT_USERNAME } from '../../../game/vocabulary.js';
import { LEADERBOARD_KEY, REPLAYS_KEY, USERNAME_KEY } from '../../../records/storage.js';
import { createFakeStore, createFullStore } from './fake-store.js';

describe('storage keys', () => {
  test('are the names earlier builds wrote under', () => {
    assert.deepEqual(
      [USERNAME_KEY, LEADERBOARD_KEY, REPLAYS_KEY],
      ['zorvaneUsername', 'zorvaneLeaderboard', 'zorvaneReplays'],
    );
  });
});

describe('trimWhiteSpace', () => {
  const cases = [
    ['  Ann  ', 'Ann'],
    ['\tAnn\r\n', 'Ann'],
    ['\u00A0Ann\u00A0', 'Ann'],
    ['\u3000Ann\u3000', 'Ann'],
    ['\u2003\u2028Ann\u2029\u202F', 'Ann'],
    ['\u0085Ann\u1680', 'Ann'],
    ['Ann \u00A0 Lee', 'Ann \u00A0 Lee'],
    ['\u200BAnn', '\u200BAnn'],
    [' \u00A0\u3000\t\n', ''],
  ];
  for (const [typed, trimmed] of cases) {
    test(`trims ${JSON.stringify(typed)}`, () => assert.equal(trimWhiteSpace(typed), trimmed));
  }
});

describe('username', () => {
  test('reads "Player" when absent or empty, and the stored text unchanged otherwise', () => {
    assert.equal(loadUsername(createFakeStore()), DEFAULT_USERNAME);
    assert.equal(loadUsername(createFakeStore({ zorvaneUsername: '' })), 'Player');
    assert.equal(loadUsername(createFakeStore({ zorvaneUsername: ' A&<b> ' })), ' A&<b> ');
  });

  test('is stored trimmed and unescaped, and reads back the same', () => {
    const store = createFakeStore();
    assert.deepEqual(saveUsername(store, '\u3000 Tom & <Jerry>\u00A0'), { ok: true, value: 'Tom & <Jerry>' });
    assert.deepEqual(store.snapshot(), { zorvaneUsername: 'Tom & <Jerry>' });
    assert.equal(loadUsername(store), 'Tom & <Jerry>');
  });

  test('is cut to 32 characters when saved and when read', () => {
    const long = 'W'.repeat(40);
    const store = createFakeStore();
    assert.deepEqual(saveUsername(store, ` ${long} `), { ok: true, value: 'W'.repeat(32) });
    assert.equal(loadUsername(createFakeStore({ zorvaneUsername: long.repeat(100) })), 'W'.repeat(32));
  });

  test('an all-space name writes nothing and keeps the stored name', () => {
    const store = createFakeStore({ zorvaneUsername: 'Ann' });
    assert.deepEqual(saveUsername(store, ' \u00A0\u3000\t'), { ok: false, reason: FAILURE.BLANK_NAME });
    assert.deepEqual(store.snapshot(), { zorvaneUsername: 'Ann' });
  });
});

describe('leaderboard', () => {
  test('is written as compact JSON in the order x, o, ties whatever the order in memory', () => {
    const store = createFakeStore();
    assert.deepEqual(saveScores(store, { ties: 2, o: 10, x: 3 }), { ok: true, value: undefined });
    assert.equal(store.getItem('zorvaneLeaderboard'), '{"x":3,"o":10,"ties":2}');
    assert.deepEqual(loadScores(store), { ok: true, value: { x: 3, o: 10, ties: 2 } });
  });

  const readable = [
    ['absent', undefined, { x: 0, o: 0, ties: 0 }],
    ['empty', '', { x: 0, o: 0, ties: 0 }],
    ['every counter zero', '{"x":0,"o":0,"ties":0}', { x: 0, o: 0, ties: 0 }],
  ];
  for (const [what, text, scores] of readable) {
    test(`a stored value that is ${what} reads as its counts`, () => {
      const store = createFakeStore(text === undefined ? {} : { zorvaneLeaderboard: text });
      assert.deepEqual(loadScores(store), { ok: true, value: scores });
    });
  }

  const unreadable = [
    ['not JSON', 'x=1'],
    ['null', 'null'],
    ['an array', '[1,2,3]'],
    ['a member missing', '{"x":1,"o":2}'],
    ['a foreign member', '{"x":1,"o":2,"ties":3,"extra":4}'],
    ['a prototype key', '{"x":1,"o":2,"ties":3,"__proto__":{"x":9}}'],
    ['a negative count', '{"x":-1,"o":2,"ties":3}'],
    ['a fraction', '{"x":1.5,"o":2,"ties":3}'],
    ['a count as text', '{"x":"1","o":2,"ties":3}'],
    ['an overflowing count', '{"x":1e400,"o":2,"ties":3}'],
  ];
  for (const [what, text] of unreadable) {
    test(`a stored value with ${what} is unreadable, never zeros, and its text is given back exactly`, () => {
      assert.deepEqual(loadScores(createFakeStore({ zorvaneLeaderboard: text })),
        { ok: false, reason: FAILURE.UNREADABLE_SCORES, text });
    });
  }

  const withZeros = [
    ['{"x":0,"o":5,"ties":7}', { x: 0, o: 5, ties: 7 }],
    ['{"x":50,"o":0,"ties":9}', { x: 50, o: 0, ties: 9 }],
    ['{"x":3,"o":2,"ties":0}', { x: 3, o: 2, ties: 0 }],
  ];
  for (const [text, scores] of withZeros) {
    test(`a stored ${text} reads as it is: a zero is a count`, () => {
      assert.deepEqual(loadScores(createFakeStore({ zorvaneLeaderboard: text })), { ok: true, value: scores });
    });
  }

  test('members in another order still read', () => {
    const store = createFakeStore({ zorvaneLeaderboard: '{"ties":3,"o":2,"x":1}' });
    assert.deepEqual(loadScores(store), { ok: true, value: { x: 1, o: 2, ties: 3 } });
  });

  test('a store that fails to read is unreadable, with no text to keep', () => {
    const store = { ...createFakeStore(), getItem: () => { throw new DOMException('denied', 'SecurityError'); } };
    assert.deepEqual(loadScores(store), { ok: false, reason: FAILURE.UNREADABLE_SCORES, text: null });
  });

  test('an unreadable value is kept aside exactly, under a key of its own, before new counters go in', () => {
    const text = '{"x":50,"o":7,"ties":"9"}';
    const moment = Date.UTC(2031, 2, 4, 5, 6, 7, 8);
    const store = createFakeStore({ zorvaneLeaderboard: text, 'zorvaneLeaderboard.unreadable-2031-03-04T05:06:07.008Z': 'older' });
    assert.deepEqual(keepScoresAside(store, text, () => moment),
      { ok: true, value: 'zorvaneLeaderboard.unreadable-2031-03-04T05:06:07.008Z-2' });
    assert.equal(saveScores(store, { x: 1, o: 0, ties: 0 }).ok, true);
    assert.deepEqual(store.snapshot(), {
      zorvaneLeaderboard: '{"x":1,"o":0,"ties":0}',
      'zorvaneLeaderboard.unreadable-2031-03-04T05:06:07.008Z': 'older',
      'zorvaneLeaderboard.unreadable-2031-03-04T05:06:07.008Z-2': text,
    });
  });

  test('with no room for the copy, keeping aside is refused and the stored value stays', () => {
    const store = createFullStore({ zorvaneLeaderboard: 'x=1' });
    assert.deepEqual(keepScoresAside(store, 'x=1', () => 0), { ok: false, reason: FAILURE.STORE_REFUSED });
    assert.deepEqual(store.snapshot(), { zorvaneLeaderboard: 'x=1' });
  });

  test('the table carries the current name beside the counts, as plain text', () => {
    assert.deepEqual(leaderboardRow('<i>Ann</i>', { x: 7, o: 0, ties: 12 }), { name: '<i>Ann</i>', x: '7', o: '0', ties: '12' });
  });
});

describe('the name bound, in characters as a reader counts them', () => {
  const family = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}';
  const flag = '\u{1F1EB}\u{1F1F7}';
  const thumbsUpDark = '\u{1F44D}\u{1F3FF}';
  const scotland = '\u{1F3F4}\u{E0067}\u{E0062}\u{E0073}\u{E0063}\u{E0074}\u{E007F}';
  const accented = 'e\u0301';
  const devanagari = '\u0915\u094D\u0937\u093F';
  const smile = '\u{1F600}';
  const cases = [
    ['32 family emoji are kept whole', family.repeat(32), family.repeat(32)],
    ['the 33rd family emoji is dropped whole', family.repeat(33), family.repeat(32)],
    ['32 flags are kept, a 33rd dropped', flag.repeat(33), flag.repeat(32)],
    ['a flag after 31 letters stays whole', `${'a'.repeat(31)}${flag}${flag}`, `${'a'.repeat(31)}${flag}`],
    ['a family after 31 letters stays whole', `${'a'.repeat(31)}${family}`, `${'a'.repeat(31)}${family}`],
    ['a skin tone stays with its hand', `${'a'.repeat(31)}${thumbsUpDark}b`, `${'a'.repeat(31)}${thumbsUpDark}`],
    ['a tag sequence flag counts as one', scotland.repeat(40), scotland.repeat(32)],
    ['a combining accent stays with its letter', accented.repeat(33), accented.repeat(32)],
    ['a conjunct of four code points counts as one', devanagari.repeat(33), devanagari.repeat(32)],
    ['an emoji outside the basic plane counts as one', smile.repeat(33), smile.repeat(32)],
    ['a name of exactly 32 letters is unchanged', 'b'.repeat(32), 'b'.repeat(32)],
    ['a short name is unchanged', `Ann ${family}`, `Ann ${family}`],
  ];
  for (const [what, stored, shown] of cases) {
    test(`${what}, when read and when saved`, () => {
      assert.equal(loadUsername(createFakeStore({ zorvaneUsername: stored })), shown);
      const store = createFakeStore();
      assert.deepEqual(saveUsername(store, stored), { ok: true, value: shown });
      assert.deepEqual(store.snapshot(), { zorvaneUsername: shown });
    });
  }
});

describe('a store that refuses writes', () => {
  const stored = { zorvaneUsername: 'Ann', zorvaneLeaderboard: '{"x":1,"o":2,"ties":3}' };
  const writes = [
    ['saveUsername', (store) => saveUsername(store, 'Bob')],
    ['saveScores', (store) => saveScores(store, { x: 9, o: 9, ties: 9 })],
  ];
  for (const [name, write] of writes) {
    test(`${name} reports the refusal and leaves the stored values as they were`, () => {
      const store = createFullStore(stored);
      assert.deepEqual(write(store), { ok: false, reason: FAILURE.STORE_REFUSED });
      assert.deepEqual(store.snapshot(), stored);
    });
  }

  test('a write that would pass the quota is refused while a smaller one is taken', () => {
    const store = createFakeStore({ zorvaneUsername: 'Ann' }, { quota: 40 });
    assert.equal(saveUsername(store, 'x'.repeat(30)).ok, false);
    assert.equal(loadUsername(store), 'Ann');
    assert.equal(saveUsername(store, 'Bob').ok, true);
    assert.equal(loadUsername(store), 'Bob');
  });
});

describe('Delete', () => {
  test('erases every key, foreign ones included, and gives the reset state', () => {
    const store = createFakeStore({
      zorvaneUsername: 'Ann',
      zorvaneLeaderboard: '{"x":1,"o":2,"ties":3}',
      zorvaneReplays: '[]',
      somethingElse: 'kept by another page',
    });
    assert.deepEqual(deleteAllRecords(store), {
      username: 'Player', leaderboardScores: { x: 0, o: 0, ties: 0 },
      boardCounts: { 3: { wins: [0, 0, 0], ties: 0 }, 4: { wins: [0, 0, 0, 0], ties: 0 } },
    });
    assert.deepEqual(store.snapshot(), {});
    assert.equal(loadUsername(store), 'Player');
    assert.deepEqual(loadScores(store), { ok: true, value: { x: 0, o: 0, ties: 0 } });
  });
});
