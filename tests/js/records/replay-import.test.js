import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { FAILURE } from '../../../records/outcome.js';
import {
  IMPORT_MESSAGE,
  MAX_REPLAY_FILE_BYTES,
  buildReplayRecord,
  checkFileSize,
  importReplay,
  readReplayFile,
  replayFileText,
  reportReadFailure,
} from '../../../records/replay-record.js';
import { replayPlayers } from '../../../records/replay-players.js';
import { createFakeConsole } from './fake-store.js';
import { MIXED_MOVES, clockAt, finishedMatch } from './fixtures.js';

const SAVED_AT = Date.UTC(2025, 0, 2, 3, 4, 5, 6);
const pvaRecord = buildReplayRecord(
  finishedMatch({ gameMode: 'pva', aiDifficulty: 'hard', moveHistory: MIXED_MOVES, username: 'Ann' }),
  clockAt(SAVED_AT),
);
const fourSeatRecord = buildReplayRecord(
  finishedMatch({
    seats: 4,
    moveHistory: [
      { index: '0', playerIdx: 0 },
      { index: '35', playerIdx: 1 },
      { index: '14', playerIdx: 2 },
      { index: '21', playerIdx: 3 },
    ],
  }),
  clockAt(SAVED_AT),
);

const computerSeatsRecord = buildReplayRecord(
  finishedMatch({
    seats: 3,
    username: 'Ann',
    seatLevels: [null, 'medium', 'easy'],
    moveHistory: [{ index: '12', playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: 24, playerIdx: 2 }],
  }),
  clockAt(SAVED_AT),
);

/** The computer-seat record as a file, after `edit` has changed a deep copy of it. */
function computerSeatsFileWith(edit) {
  const record = structuredClone(computerSeatsRecord);
  edit(record);
  return JSON.stringify(record);
}

/** The pva record as a file, after `edit` has changed a deep copy of it. */
function fileWith(edit) {
  const record = structuredClone(pvaRecord);
  edit(record);
  return JSON.stringify(record);
}

function recordWith(edit) {
  const record = structuredClone(pvaRecord);
  edit(record);
  return record;
}

describe('importing a replay file accepts', () => {
  const accepted = [
    ['an exported file, unchanged', replayFileText(pvaRecord), pvaRecord],
    ['a four-seat exported file', replayFileText(fourSeatRecord), fourSeatRecord],
    ['an exported file of a match with computer seats', replayFileText(computerSeatsRecord), computerSeatsRecord],
    ['compact JSON', JSON.stringify(pvaRecord), pvaRecord],
    ['a file starting with a byte-order mark', `\uFEFF${replayFileText(pvaRecord)}`, pvaRecord],
    [
      'an empty move list',
      fileWith((r) => { r.moveHistory = []; }),
      recordWith((r) => { r.moveHistory = []; }),
    ],
    [
      'a name of exactly 256 characters',
      fileWith((r) => { r.playerNames[0] = 'W'.repeat(256); }),
      recordWith((r) => { r.playerNames[0] = 'W'.repeat(256); }),
    ],
    [
      'the computer opening a two-seat match',
      fileWith((r) => { r.moveHistory = [{ index: 4, playerIdx: 1 }, { index: '0', playerIdx: 0 }]; }),
      recordWith((r) => { r.moveHistory = [{ index: 4, playerIdx: 1 }, { index: '0', playerIdx: 0 }]; }),
    ],
    [
      'a file without playerNames',
      fileWith((r) => { delete r.playerNames; }),
      recordWith((r) => { delete r.playerNames; }),
    ],
    [
      'playerNames as null, as if absent',
      fileWith((r) => { r.playerNames = null; }),
      recordWith((r) => { delete r.playerNames; }),
    ],
    [
      'only the four required members',
      JSON.stringify({ moveHistory: [], players: pvaRecord.players, gridSize: 3, winCondition: 3 }),
      { moveHistory: [], players: pvaRecord.players, gridSize: 3, winCondition: 3 },
    ],
    [
      'markup in names, kept as text',
      fileWith((r) => { r.playerNames[1] = '<script>&'; }),
      recordWith((r) => { r.playerNames[1] = '<script>&'; }),
    ],
    [
      'a seat with another seat\'s colour',
      fileWith((r) => { r.players[0].color = 'var(--square-color)'; }),
      recordWith((r) => { r.players[0].color = 'var(--square-color)'; }),
    ],
    [
      'unknown members, prototype keys and malformed unused members, all dropped',
      fileWith((r) => {
        r.extra = { deep: [1] };
        r.timestamp = 'yesterday';
        r.gameMode = 'chess';
        r.aiDifficulty = 'godlike';
        Object.defineProperty(r, '__proto__', { value: { polluted: true }, enumerable: true });
      }),
      recordWith((r) => { delete r.timestamp; delete r.gameMode; delete r.aiDifficulty; }),
    ],
    ...['2024-02-30T12:00:00.000Z', '2023-02-29T00:00:00.000Z', '2024-04-31T23:59:59.999Z', '2024-13-01T00:00:00.000Z'].map(
      (impossible) => [
        `a date the calendar does not have (${impossible}), dropped rather than rolled over`,
        fileWith((r) => { r.timestamp = impossible; }),
        recordWith((r) => { delete r.timestamp; }),
      ]),
  ];
  for (const [what, text, expected] of accepted) {
    test(what, () => {
      const result = readReplayFile(text);
      assert.equal(result.ok, true, result.detail);
      assert.deepEqual(result.value, expected);
      assert.deepEqual(Object.keys(result.value), Object.keys(expected));
    });
  }
});

describe('importing a replay file refuses', () => {
  const { NOT_JSON: PARSE_FAILED, NOT_A_REPLAY: INVALID_FORMAT } = FAILURE;
  const refused = [
    ['text that is not JSON', 'not json', PARSE_FAILED, SyntaxError],
    ['an empty file', '', PARSE_FAILED, SyntaxError],
    ['a truncated file', replayFileText(pvaRecord).slice(0, 100), PARSE_FAILED, SyntaxError],
    ['a top-level array', JSON.stringify([pvaRecord]), INVALID_FORMAT, undefined],
    ['a top-level null', 'null', INVALID_FORMAT, undefined],
    ['a top-level number', '42', INVALID_FORMAT, undefined],
    ['a file without winCondition', fileWith((r) => { delete r.winCondition; }), INVALID_FORMAT, undefined],
    ['winCondition 0', fileWith((r) => { r.winCondition = 0; }), INVALID_FORMAT, undefined],
    ['gridSize as empty text', fileWith((r) => { r.gridSize = ''; }), INVALID_FORMAT, undefined],
    ['players false', fileWith((r) => { r.players = false; }), INVALID_FORMAT, undefined],
    ['moveHistory null', fileWith((r) => { r.moveHistory = null; }), INVALID_FORMAT, undefined],
    ['players as text', fileWith((r) => { r.players = 'XO'; }), INVALID_FORMAT, 'players is not a list of seats'],
    ['one seat', fileWith((r) => { r.players.length = 1; }), INVALID_FORMAT, 'a match has 2, 3 or 4 seats, not 1'],
    [
      'five seats',
      fileWith((r) => { r.players = [...replayPlayers(4), ...replayPlayers(1)]; }),
      INVALID_FORMAT,
      'a match has 2, 3 or 4 seats, not 5',
    ],
    ['a seat that is no record', fileWith((r) => { r.players[1] = 'O'; }), INVALID_FORMAT, 'seat 1 is not a seat record of text symbol, color and svg'],
    ['a symbol that is no text', fileWith((r) => { r.players[0].symbol = 88; }), INVALID_FORMAT, 'seat 0 is not a seat record of text symbol, color and svg'],
    ['a seat without svg', fileWith((r) => { delete r.players[1].svg; }), INVALID_FORMAT, 'seat 1 is not a seat record of text symbol, color and svg'],
    ['a colour outside the seat colours', fileWith((r) => { r.players[1].color = 'red'; }), INVALID_FORMAT, 'seat 1 has a colour that is not a seat colour'],
    [
      'a colour carrying more style',
      fileWith((r) => { r.players[0].color = 'var(--x-color); background: url(x)'; }),
      INVALID_FORMAT,
      'seat 0 has a colour that is not a seat colour',
    ],
    ['the board of another seat count', fileWith((r) => { r.gridSize = 5; }), INVALID_FORMAT, 'the board side or line length does not fit 2 seats'],
    ['the line length of another seat count', fileWith((r) => { r.winCondition = 4; }), INVALID_FORMAT, 'the board side or line length does not fit 2 seats'],
    ['a board side as text', fileWith((r) => { r.gridSize = '3'; }), INVALID_FORMAT, 'the board side or line length does not fit 2 seats'],
    ['moveHistory as an object', fileWith((r) => { r.moveHistory = { 0: r.moveHistory[0] }; }), INVALID_FORMAT, 'moveHistory is not a list of moves'],
    ['a move that is no record', fileWith((r) => { r.moveHistory[2] = 8; }), INVALID_FORMAT, 'move 2 is not a move'],
    ['a move off the board', fileWith((r) => { r.moveHistory[1].index = 9; }), INVALID_FORMAT, 'move 1 names no cell of the board'],
    ['a move off the board, as text', fileWith((r) => { r.moveHistory[0].index = '9'; }), INVALID_FORMAT, 'move 0 names no cell of the board'],
    ['a cell in another spelling', fileWith((r) => { r.moveHistory[0].index = '04'; }), INVALID_FORMAT, 'move 0 names no cell of the board'],
    ['a negative cell', fileWith((r) => { r.moveHistory[1].index = -1; }), INVALID_FORMAT, 'move 1 names no cell of the board'],
    ['a fractional cell', fileWith((r) => { r.moveHistory[1].index = 1.5; }), INVALID_FORMAT, 'move 1 names no cell of the board'],
    ['a move without a cell', fileWith((r) => { delete r.moveHistory[3].index; }), INVALID_FORMAT, 'move 3 names no cell of the board'],
    ['a cell taken twice, in both forms', fileWith((r) => { r.moveHistory[1].index = 4; }), INVALID_FORMAT, 'move 1 takes cell 4, already taken'],
    ['a seat beyond the list', fileWith((r) => { r.moveHistory[3].playerIdx = 2; }), INVALID_FORMAT, 'move 3 names no seat of this match'],
    ['a seat as text', fileWith((r) => { r.moveHistory[0].playerIdx = '0'; }), INVALID_FORMAT, 'move 0 names no seat of this match'],
    ['a seat as an object', fileWith((r) => { r.moveHistory[0].playerIdx = { toString: 1, valueOf: 1 }; }), INVALID_FORMAT, 'move 0 names no seat of this match'],
    ['a symbol not the seat\'s own, so its card would read "(O)" over crosses', fileWith((r) => { r.players[0].symbol = 'O'; }), INVALID_FORMAT, 'seat 0 has a symbol or shape that is not its own'],
    ['markup as a symbol', fileWith((r) => { r.players[0].symbol = '<img src=x>'; }), INVALID_FORMAT, 'seat 0 has a symbol or shape that is not its own'],
    ['foreign shape markup', fileWith((r) => { r.players[1].svg = '<svg onload="alert(1)"></svg>'; }), INVALID_FORMAT, 'seat 1 has a symbol or shape that is not its own'],
    ['one seat moving twice in a row', fileWith((r) => { r.moveHistory[1].playerIdx = 0; }), INVALID_FORMAT, 'move 1 is seat 0\'s, out of turn'],
    [
      'a four-seat match opened by the second seat',
      JSON.stringify({ ...fourSeatRecord, moveHistory: [{ index: '0', playerIdx: 1 }, { index: '35', playerIdx: 2 }] }),
      INVALID_FORMAT,
      'move 0 is seat 1\'s, out of turn',
    ],
    [
      'a move after the line was complete',
      fileWith((r) => { r.moveHistory = [0, 3, 1, 4, 2, 5].map((index, turn) => ({ index, playerIdx: turn % 2 })); }),
      INVALID_FORMAT,
      'move 5 comes after the match was won',
    ],
    ['a name over 256 characters', fileWith((r) => { r.playerNames[0] = 'W'.repeat(257); }), INVALID_FORMAT, 'a name is longer than 256 characters'],
    ['too few names', fileWith((r) => { r.playerNames.pop(); }), INVALID_FORMAT, 'playerNames does not hold one text per seat'],
    ['too many names', fileWith((r) => { r.playerNames.push('P3'); }), INVALID_FORMAT, 'playerNames does not hold one text per seat'],
    ['a name that is no text', fileWith((r) => { r.playerNames[1] = 2; }), INVALID_FORMAT, 'playerNames does not hold one text per seat'],
    ['names as one text', fileWith((r) => { r.playerNames = 'Ann vs AI'; }), INVALID_FORMAT, 'playerNames does not hold one text per seat'],
    ...[
      ['seat levels as one text', (r) => { r.seatLevels = 'medium'; }, 'seatLevels does not hold one level or null per seat'],
      ['seat levels as null', (r) => { r.seatLevels = null; }, 'seatLevels does not hold one level or null per seat'],
      ['too few seat levels', (r) => { r.seatLevels.pop(); }, 'seatLevels does not hold one level or null per seat'],
      ['too many seat levels', (r) => { r.seatLevels.push(null); }, 'seatLevels does not hold one level or null per seat'],
      ['a seat level that does not exist', (r) => { r.seatLevels[2] = 'expert'; }, 'seatLevels does not hold one level or null per seat'],
      ['a seat level in capitals', (r) => { r.seatLevels[1] = 'MEDIUM'; }, 'seatLevels does not hold one level or null per seat'],
      ['a computer in the person\'s seat', (r) => { r.seatLevels[0] = 'hard'; }, 'seatLevels puts a computer in the person\'s seat'],
      ['seat levels naming no computer', (r) => { r.seatLevels = [null, null, null]; }, 'seatLevels names no computer'],
      ['seat levels in a game against the computer', (r) => { r.gameMode = 'pva'; }, 'seatLevels belongs to a match between three or four seats'],
      ['seat levels without a mode', (r) => { delete r.gameMode; }, 'seatLevels belongs to a match between three or four seats'],
    ].map(([what, edit, detail]) => [what, computerSeatsFileWith(edit), INVALID_FORMAT, detail]),
    [
      'seat levels in a two-seat match',
      fileWith((r) => { r.gameMode = 'pvp'; r.seatLevels = [null, 'hard']; }),
      INVALID_FORMAT,
      'seatLevels belongs to a match between three or four seats',
    ],
  ];
  for (const [what, text, reason, detail] of refused) {
    test(`${what} as "${reason}"`, () => {
      const result = readReplayFile(text);
      assert.equal(result.ok, false);
      assert.equal(result.reason, reason);
      if (typeof detail === 'function') assert.ok(result.detail instanceof detail);
      else assert.equal(result.detail, detail);
    });
  }
});

describe('the import writes refusals to the console', () => {
  const cases = [
    ['nothing for an accepted file', replayFileText(pvaRecord), []],
    ['the format message alone for a missing member', '{}', [[IMPORT_MESSAGE.INVALID_FORMAT]]],
    [
      'the format message and why for an extra refusal',
      fileWith((r) => { r.players[1].color = 'red'; }),
      [[IMPORT_MESSAGE.INVALID_FORMAT, 'seat 1 has a colour that is not a seat colour']],
    ],
  ];
  for (const [what, text, written] of cases) {
    test(what, () => {
      const log = createFakeConsole();
      const imported = importReplay(text, log);
      assert.deepEqual(log.errors, written);
      assert.equal(imported.ok, written.length === 0);
    });
  }

  test('a file over the size limit is refused by its size alone, with the limit', () => {
    const log = createFakeConsole();
    assert.deepEqual(checkFileSize(MAX_REPLAY_FILE_BYTES, log), { ok: true, value: MAX_REPLAY_FILE_BYTES });
    assert.equal(checkFileSize(MAX_REPLAY_FILE_BYTES + 1, log).reason, FAILURE.FILE_TOO_LARGE);
    assert.deepEqual(log.errors, [[IMPORT_MESSAGE.TOO_LARGE, `${MAX_REPLAY_FILE_BYTES + 1} bytes; a replay file has at most 65536`]]);
  });

  test('the parse message followed by the parser\'s error', () => {
    const log = createFakeConsole();
    assert.equal(importReplay('{"moveHistory": [', log).reason, FAILURE.NOT_JSON);
    assert.equal(log.errors.length, 1);
    const [message, error] = log.errors[0];
    assert.equal(message, 'Error parsing replay file:');
    assert.ok(error instanceof SyntaxError);
  });

  test('"Error reading file." for a failed read', () => {
    const log = createFakeConsole();
    assert.deepEqual(reportReadFailure(log), { ok: false, reason: FAILURE.FILE_UNREADABLE });
    assert.deepEqual(log.errors, [['Error reading file.']]);
  });
});
