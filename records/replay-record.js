/**
 * The ReplayRecord: built from a finished match, written as a replay file,
 * and read back from a file. The stored form and the file form are the same
 * JSON object, so a file this program exports imports again unchanged.
 */

import { FAILURE, failure } from './outcome.js';
import { readReplayRecord } from './replay-check.js';
import { replayPlayers } from './replay-players.js';

const REPLAY_FILE_PREFIX = 'zorvane-replay-';
const REPLAY_FILE_SUFFIX = '.json';
const REPLAY_DATA_PREFIX = 'data:text/json;charset=utf-8,';
const FILE_INDENT = 2;
/** "YYYY-MM-DD" leads every timestamp this program writes. */
const UTC_DATE_LENGTH = 10;

/** The largest replay a match writes is a few kilobytes; anything near this is not a replay. */
export const MAX_REPLAY_FILE_BYTES = 64 * 1024;

/** What the console says of a refused file, before what it logs after. */
export const IMPORT_MESSAGE = Object.freeze({
  READ_FAILED: 'Error reading file.',
  TOO_LARGE: 'Replay file too large.',
  PARSE_FAILED: 'Error parsing replay file:',
  INVALID_FORMAT: 'Invalid replay file format.',
});
const CONSOLE_MESSAGES = Object.freeze({
  [FAILURE.FILE_UNREADABLE]: IMPORT_MESSAGE.READ_FAILED,
  [FAILURE.FILE_TOO_LARGE]: IMPORT_MESSAGE.TOO_LARGE,
  [FAILURE.NOT_JSON]: IMPORT_MESSAGE.PARSE_FAILED,
  [FAILURE.NOT_A_REPLAY]: IMPORT_MESSAGE.INVALID_FORMAT,
});

const BYTE_ORDER_MARK = '\uFEFF';

/**
 * @typedef {{ index: string | number, playerIdx: number }} MoveRecord
 * @typedef {import('./replay-players.js').ReplayPlayer} ReplayPlayer
 * @typedef {object} ReplayRecord
 * @property {string} timestamp
 * @property {MoveRecord[]} moveHistory
 * @property {ReplayPlayer[]} players
 * @property {number} gridSize
 * @property {number} winCondition
 * @property {string} gameMode
 * @property {string | null} aiDifficulty
 * @property {string[]} playerNames
 * @property {(string | null)[]} [seatLevels] each seat's computer level, null for a person's; only in a
 *   record of a match with computers in the seats of a larger board
 */

/**
 * The replay of the match just ended, from its finished-match record,
 * members in their written order; the seats keep the names the match gave
 * them. A
 * person's cell is written as text and a computer's as an integer, the form
 * replay files have always had. The seats are written from the file's own
 * seat table, so a file says what files have always said whatever the page
 * draws. Computers in the seats of a larger board are named in playerNames,
 * which every reader shows, and listed by level in a last member,
 * seatLevels, which a reader that does not know it leaves out; a record
 * without such computers has no seatLevels, so it is written as before.
 * @param {{ moveHistory: ReadonlyArray<MoveRecord>, players: readonly unknown[], gridSize: number,
 *   winCondition: number, gameMode: string, aiDifficulty?: string | null, playerNames: ReadonlyArray<string>,
 *   seatLevels?: ReadonlyArray<string | null>, computerSeats: ReadonlyArray<boolean> }} match see
 *   game/finished-match.js
 * @param {() => number} now the clock, in milliseconds since the epoch
 * @returns {ReplayRecord}
 */
export function buildReplayRecord(match, now) {
  const aiDifficulty = match.aiDifficulty ?? null;
  const seatLevels = computerSeatLevels(match);
  const record = {
    timestamp: new Date(now()).toISOString(),
    moveHistory: match.moveHistory.map((move) => ({ index: fileIndex(match, move), playerIdx: move.playerIdx })),
    players: replayPlayers(match.players.length),
    gridSize: match.gridSize,
    winCondition: match.winCondition,
    gameMode: match.gameMode,
    aiDifficulty,
    playerNames: [...match.playerNames],
  };
  if (seatLevels !== null) record.seatLevels = seatLevels;
  return record;
}

/**
 * Each seat's level when a computer holds any seat of a match between
 * seats, or null. @param {{ players: readonly unknown[], seatLevels?: ReadonlyArray<string | null> }} match
 */
function computerSeatLevels({ players, seatLevels = [] }) {
  const levels = players.map((_, seat) => seatLevels[seat] ?? null);
  return levels.some((level) => level !== null) ? levels : null;
}

/** @param {{ computerSeats: ReadonlyArray<boolean> }} match @param {MoveRecord} move */
function fileIndex({ computerSeats }, { index, playerIdx }) {
  return computerSeats[playerIdx] ? index : String(index);
}

/**
 * The replay file's text: two-space indentation, every character but the
 * ones JSON must escape written as itself, no line feed at the end.
 * @param {ReplayRecord} record
 */
export function replayFileText(record) {
  return JSON.stringify(record, null, FILE_INDENT);
}

/**
 * "zorvane-replay-YYYY-MM-DD.json" with the record's UTC date, whatever the
 * local zone: the timestamp is written in UTC.
 * @param {ReplayRecord} record
 */
export function replayFileName(record) {
  return REPLAY_FILE_PREFIX + record.timestamp.slice(0, UTC_DATE_LENGTH) + REPLAY_FILE_SUFFIX;
}

/**
 * A data address for the file text. encodeURIComponent leaves exactly the
 * letters, digits and - _ . ! ~ * ' ( ) as they are; the file text never
 * holds an unpaired surrogate (JSON escapes those), so it cannot throw.
 * @param {string} fileText
 */
export function replayDataAddress(fileText) {
  return REPLAY_DATA_PREFIX + encodeURIComponent(fileText);
}

/**
 * The address with the file name in its fragment, which is no part of the
 * data. The window's host downloads from the address alone, which knows
 * nothing of the link's download name, so it reads the name from there.
 * @param {string} address @param {string} fileName
 */
export function withFileName(address, fileName) {
  return `${address}#${encodeURIComponent(fileName)}`;
}

/**
 * Everything the page needs to have the web view download a record.
 * @param {ReplayRecord} record
 */
export function replayDownload(record) {
  const fileName = replayFileName(record);
  return { fileName, href: withFileName(replayDataAddress(replayFileText(record)), fileName) };
}

/**
 * A refused file: reason one of the FAILURE kinds of a file, detail what the
 * console logs after its message (the parser's error, why the record was
 * refused, the size), absent when there is nothing more to say.
 * @typedef {{ ok: false, reason: string, detail?: unknown }} ImportRefusal
 */

/**
 * Parses and checks the text of a chosen file.
 * @param {string} text
 * @returns {{ ok: true, value: object } | ImportRefusal}
 */
export function readReplayFile(text) {
  const body = text.startsWith(BYTE_ORDER_MARK) ? text.slice(BYTE_ORDER_MARK.length) : text;
  let value;
  try {
    value = JSON.parse(body);
  } catch (error) {
    return { ...failure(FAILURE.NOT_JSON), detail: error };
  }
  return readReplayRecord(value);
}

/**
 * Writes a refusal to the console, its message and then its detail, and gives it back.
 * @param {{ error: (...parts: unknown[]) => void }} log the console @param {ImportRefusal} refusal
 */
export function logRefusal(log, refusal) {
  if ('detail' in refusal) log.error(CONSOLE_MESSAGES[refusal.reason], refusal.detail);
  else log.error(CONSOLE_MESSAGES[refusal.reason]);
  return refusal;
}

/**
 * The import after the file is read: the accepted record, or the refusal
 * once it has been written to the console.
 * @param {string} text
 * @param {{ error: (...parts: unknown[]) => void }} log the console
 * @returns {ReturnType<typeof readReplayFile>}
 */
export function importReplay(text, log) {
  const result = readReplayFile(text);
  return result.ok ? result : logRefusal(log, result);
}

/**
 * A chosen file is refused for its size alone, before it is read; the
 * refusal goes to the console with the limit.
 * @param {number} byteSize @param {{ error: (...parts: unknown[]) => void }} log
 * @returns {{ ok: true, value: number } | ImportRefusal}
 */
export function checkFileSize(byteSize, log) {
  if (byteSize <= MAX_REPLAY_FILE_BYTES) return { ok: true, value: byteSize };
  const detail = `${byteSize} bytes; a replay file has at most ${MAX_REPLAY_FILE_BYTES}`;
  return logRefusal(log, { ...failure(FAILURE.FILE_TOO_LARGE), detail });
}

/** A failed file read, written to the console. @param {{ error: (...parts: unknown[]) => void }} log */
export function reportReadFailure(log) {
  return logRefusal(log, failure(FAILURE.FILE_UNREADABLE));
}
