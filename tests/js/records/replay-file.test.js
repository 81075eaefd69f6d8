import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  buildReplayRecord,
  replayDataAddress,
  replayDownload,
  replayFileName,
  replayFileText,
} from '../../../records/replay-record.js';
import { replayPlayers } from '../../../records/replay-players.js';
import { saveReplay } from '../../../records/replays.js';
import { createFakeStore } from './fake-store.js';
import { MIXED_MOVES, clockAt, finishedMatch } from './fixtures.js';

const [X_SVG, O_SVG, TRIANGLE_SVG] = replayPlayers(3).map((seat) => JSON.stringify(seat.svg));

describe('the stored replay list', () => {
  test('is compact JSON with members in written order, a person\'s cell as text and the computer\'s as a number', () => {
    const store = createFakeStore();
    const moveHistory = MIXED_MOVES.map(({ index, playerIdx }) => ({ index: Number(index), playerIdx }));
    const match = finishedMatch({ gameMode: 'pva', aiDifficulty: 'hard', moveHistory, username: 'Ann' });
    saveReplay(store, match, clockAt(Date.UTC(2025, 5, 1, 12, 0, 0, 5)));
    assert.equal(
      store.getItem('zorvaneReplays'),
      '[{"timestamp":"2025-06-01T12:00:00.005Z",' +
        '"moveHistory":[{"index":"4","playerIdx":0},{"index":0,"playerIdx":1},' +
        '{"index":"8","playerIdx":0},{"index":2,"playerIdx":1}],' +
        `"players":[{"symbol":"X","color":"var(--x-color)","svg":${X_SVG}},` +
        `{"symbol":"O","color":"var(--o-color)","svg":${O_SVG}}],` +
        '"gridSize":3,"winCondition":3,"gameMode":"pva","aiDifficulty":"hard","playerNames":["Ann","AI (HARD)"]}]',
    );
  });
});

test('a match between people writes every cell as text', () => {
  const moveHistory = [4, 0, 8].map((index, made) => ({ index, playerIdx: made % 2 }));
  const record = buildReplayRecord(finishedMatch({ gameMode: 'pvp', moveHistory }), clockAt(0));
  assert.deepEqual(record.moveHistory.map(({ index }) => index), ['4', '0', '8']);
});

test('a match with computers in its seats names them, writes their cells as integers and lists their levels last', () => {
  const moveHistory = [12, 0, 24, 6].map((index, made) => ({ index, playerIdx: made % 3 }));
  const match = finishedMatch({ seats: 3, moveHistory, username: 'Ann', aiDifficulty: 'easy', seatLevels: [null, 'hard', null] });
  const record = buildReplayRecord(match, clockAt(0));
  assert.deepEqual(record.playerNames, ['Ann', 'P2 \u00B7 Hard AI', 'P3']);
  assert.deepEqual(record.moveHistory.map(({ index }) => index), ['12', 0, '24', '6']);
  assert.deepEqual(Object.keys(record).slice(-2), ['playerNames', 'seatLevels']);
  assert.deepEqual(record.seatLevels, [null, 'hard', null]);
  const people = buildReplayRecord({ ...match, seatLevels: [null, null, null] }, clockAt(0));
  assert.equal('seatLevels' in people, false, 'a match of people alone is written as it always was');
});

describe('a replay record', () => {
  const cases = [
    ['pva at easy', { gameMode: 'pva', aiDifficulty: 'easy' }, 'easy', ['Ann', 'AI (EASY)']],
    ['pva at medium', { gameMode: 'pva', aiDifficulty: 'medium' }, 'medium', ['Ann', 'AI (MEDIUM)']],
    ['pvp before any difficulty was chosen', { gameMode: 'pvp' }, null, ['Ann', 'P2']],
    ['pvp after a game at medium', { gameMode: 'pvp', aiDifficulty: 'medium' }, 'medium', ['Ann', 'P2']],
    ['three people', { seats: 3 }, null, ['Ann', 'P2', 'P3']],
    ['four people', { seats: 4 }, null, ['Ann', 'P2', 'P3', 'P4']],
  ];
  for (const [what, overrides, aiDifficulty, playerNames] of cases) {
    test(`of ${what} carries difficulty ${aiDifficulty} and names ${playerNames.join(', ')}`, () => {
      const record = buildReplayRecord(finishedMatch({ ...overrides, username: 'Ann' }), clockAt(0));
      assert.equal(record.aiDifficulty, aiDifficulty);
      assert.deepEqual(record.playerNames, playerNames);
    });
  }

  test('keeps a username with markup characters exactly as typed', () => {
    const record = buildReplayRecord(finishedMatch({ username: '<b>&amp;' }), clockAt(0));
    assert.equal(record.playerNames[0], '<b>&amp;');
  });

  test('is a copy: later changes to the match do not reach it', () => {
    const match = finishedMatch({ moveHistory: [{ index: '4', playerIdx: 0 }] });
    const record = buildReplayRecord(match, clockAt(0));
    match.moveHistory[0].index = '5';
    match.players[0].symbol = 'Z';
    assert.equal(record.moveHistory[0].index, '4');
    assert.equal(record.players[0].symbol, 'X');
  });
});

describe('the replay file', () => {
  test('is two-space indented JSON with only JSON escapes and no final line feed', () => {
    const match = finishedMatch({ seats: 3, moveHistory: [{ index: '12', playerIdx: 0 }], username: 'Zoë "Z" \\\t' });
    const record = buildReplayRecord(match, clockAt(Date.UTC(2024, 1, 29, 8, 30)));
    const expected = [
      '{',
      '  "timestamp": "2024-02-29T08:30:00.000Z",',
      '  "moveHistory": [',
      '    {',
      '      "index": "12",',
      '      "playerIdx": 0',
      '    }',
      '  ],',
      '  "players": [',
      '    {',
      '      "symbol": "X",',
      '      "color": "var(--x-color)",',
      `      "svg": ${X_SVG}`,
      '    },',
      '    {',
      '      "symbol": "O",',
      '      "color": "var(--o-color)",',
      `      "svg": ${O_SVG}`,
      '    },',
      '    {',
      '      "symbol": "△",',
      '      "color": "var(--triangle-color)",',
      `      "svg": ${TRIANGLE_SVG}`,
      '    }',
      '  ],',
      '  "gridSize": 5,',
      '  "winCondition": 4,',
      '  "gameMode": "pvp",',
      '  "aiDifficulty": null,',
      '  "playerNames": [',
      '    "Zoë \\"Z\\" \\\\\\t",',
      '    "P2",',
      '    "P3"',
      '  ]',
      '}',
    ].join('\n');
    assert.equal(replayFileText(record), expected);
  });

  test('writes an empty move list as a bare pair of brackets and the square as itself', () => {
    const text = replayFileText(buildReplayRecord(finishedMatch({ seats: 4 }), clockAt(0)));
    assert.match(text, /\n {2}"moveHistory": \[\],\n/);
    assert.match(text, /\n {6}"symbol": "□",\n/);
    assert.equal(text.slice(-2), '\n}');
  });

  /* Each moment is read in the zone named beside it (POSIX signs: Etc/GMT-9 is UTC+9), where the local date differs. */
  const names = [
    ['just after local midnight east of UTC (UTC+9)', 'Etc/GMT-9', '2024-03-10T00:15:00+09:00', 'zorvane-replay-2024-03-09.json'],
    ['just before local midnight west of UTC (UTC-5)', 'Etc/GMT+5', '2024-03-09T23:45:00-05:00', 'zorvane-replay-2024-03-10.json'],
    ['at the last millisecond of a UTC year', 'Etc/GMT-9', '2024-12-31T23:59:59.999Z', 'zorvane-replay-2024-12-31.json'],
    ['at the first millisecond of a UTC year', 'Etc/GMT+5', '2025-01-01T00:00:00.000Z', 'zorvane-replay-2025-01-01.json'],
  ];
  for (const [when, zone, moment, fileName] of names) {
    test(`saved ${when} is named by its UTC date, read in ${zone}`, () => {
      const zoneBefore = process.env.TZ;
      process.env.TZ = zone;
      try {
        assert.notEqual(new Date(moment).getDate(), new Date(moment).getUTCDate(), 'the zone must move the local date');
        const record = buildReplayRecord(finishedMatch(), clockAt(Date.parse(moment)));
        assert.equal(replayFileName(record), fileName);
      } finally {
        if (zoneBefore === undefined) delete process.env.TZ;
        else process.env.TZ = zoneBefore;
      }
    });
  }

  test('two replays of one UTC day share a name', () => {
    const morning = buildReplayRecord(finishedMatch(), clockAt(Date.parse('2024-07-01T00:00:01Z')));
    const night = buildReplayRecord(finishedMatch(), clockAt(Date.parse('2024-07-01T23:59:59Z')));
    assert.equal(replayFileName(morning), replayFileName(night));
  });
});

describe('the download address', () => {
  test('percent-encodes every UTF-8 byte but letters, digits and - _ . ! ~ * \' ( )', () => {
    const text = `{\n  "a": "AZaz09-_.!~*'()"\n}#%&+/ △é`;
    assert.equal(
      replayDataAddress(text),
      "data:text/json;charset=utf-8,%7B%0A%20%20%22a%22%3A%20%22AZaz09-_.!~*'()%22%0A%7D%23%25%26%2B%2F%20%E2%96%B3%C3%A9",
    );
  });

  test('carries the file text whole, also a name with an unpaired surrogate', () => {
    const record = buildReplayRecord(finishedMatch({ seats: 3, username: 'half \uD800 pair' }), clockAt(0));
    const { fileName, href } = replayDownload(record);
    const prefix = 'data:text/json;charset=utf-8,';
    const fragment = '#zorvane-replay-1970-01-01.json';
    assert.equal(fileName, 'zorvane-replay-1970-01-01.json');
    assert.ok(href.startsWith(prefix));
    assert.ok(href.endsWith(fragment));
    const text = decodeURIComponent(href.slice(prefix.length, -fragment.length));
    assert.equal(text, replayFileText(record));
    assert.deepEqual(JSON.parse(text), record);
  });
});
