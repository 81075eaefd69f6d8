/**
 * The check every replay passes before it is reviewed, whether it comes from
 * a file or from the stored list. An accepted record is rebuilt member by
 * member, so it holds only what this program itself writes: the page can
 * only ever put its text into the document as text, its colours are the
 * seat colour references, and its shapes are the program's own.
 */

import { InvalidMoveListError, boardAfterMoves } from '../game/board.js';
import { checkWin } from '../game/line-detection.js';
import { COMPUTER_SEAT, FIRST_SEAT, MAX_SEATS, MIN_SEATS, PERSON_SEAT } from '../game/players.js';
import { rulesForSeatCount } from '../game/rules.js';
import { AI_DIFFICULTIES, GAME_MODE_PVP, GAME_MODES } from '../game/vocabulary.js';
import { FAILURE, failure, success } from './outcome.js';
import { REPLAY_SEAT_COLORS, replayPlayerOf } from './replay-players.js';

/** A file must at least have these, none of them null, false, 0 or "". */
const REQUIRED_MEMBERS = ['moveHistory', 'players', 'gridSize', 'winCondition'];
/** Far above any name a match writes, far below what would swamp the page. */
export const MAX_PLAYER_NAME_LENGTH = 256;
const ISO_TIMESTAMP = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;
/** The members every saved record has, in written order. */
const COMPLETE_RECORD_MEMBERS = [
  'timestamp', 'moveHistory', 'players', 'gridSize', 'winCondition', 'gameMode', 'aiDifficulty', 'playerNames',
];
/** Every member a record may have, in written order: computer seats come last, so older readers leave them out. */
const RECORD_MEMBERS = [...COMPLETE_RECORD_MEMBERS, 'seatLevels'];

class Refusal extends Error {}

/** Thrown only inside the check, from however deep it finds a fault; the check answers with a value. */
/**
 * @param {unknown} value a parsed JSON value
 * @returns {{ ok: true, value: object } | { ok: false, reason: string, detail?: string }}
 *   reason FAILURE.NOT_A_REPLAY; detail says why, and is absent when the required members are missing or empty
 */
export function readReplayRecord(value) {
  if (!hasRequiredMembers(value)) return failure(FAILURE.NOT_A_REPLAY);
  try {
    return success(rebuildRecord(value));
  } catch (error) {
    if (error instanceof Refusal) return { ...failure(FAILURE.NOT_A_REPLAY), detail: error.message };
    throw error;
  }
}

/**
 * Whether a checked record has every member a saved replay has; a stored
 * entry without them was not written by this program and is not listed.
 * @param {object} record
 */
export function isCompleteRecord(record) {
  return COMPLETE_RECORD_MEMBERS.every((member) => hasOwn(record, member));
}

function hasRequiredMembers(value) {
  return isPlainObject(value) && REQUIRED_MEMBERS.every((member) => Boolean(ownMember(value, member)));
}

function rebuildRecord(value) {
  const players = readPlayers(ownMember(value, 'players'));
  const rules = rulesForSeatCount(players.length);
  const gridSize = ownMember(value, 'gridSize');
  const winCondition = ownMember(value, 'winCondition');
  if (gridSize !== rules.gridSize || winCondition !== rules.winCondition) {
    throw new Refusal(`the board side or line length does not fit ${players.length} seats`);
  }
  const moveHistory = readMoves(ownMember(value, 'moveHistory'), players.length, gridSize);
  checkTurnOrder(moveHistory, players.length);
  checkNothingAfterTheEnd(moveHistory, gridSize, winCondition);
  const optional = readOptionalMembers(value, players.length);
  return orderedRecord({ ...optional, moveHistory, players, gridSize, winCondition });
}

function readPlayers(players) {
  if (!Array.isArray(players)) throw new Refusal('players is not a list of seats');
  if (players.length < MIN_SEATS || players.length > MAX_SEATS) {
    throw new Refusal(`a match has 2, 3 or 4 seats, not ${players.length}`);
  }
  return players.map(readSeat);
}

/**
 * A seat's symbol and shape are the file seat table's own for that seat, as every
 * match writes them: a file whose card would read "(O)" over crosses is refused.
 */
function readSeat(seat, seatNumber) {
  const symbol = ownMember(seat, 'symbol');
  const color = ownMember(seat, 'color');
  const svg = ownMember(seat, 'svg');
  if (!isPlainObject(seat) || typeof symbol !== 'string' || typeof svg !== 'string') {
    throw new Refusal(`seat ${seatNumber} is not a seat record of text symbol, color and svg`);
  }
  if (!REPLAY_SEAT_COLORS.includes(color)) throw new Refusal(`seat ${seatNumber} has a colour that is not a seat colour`);
  const own = replayPlayerOf(seatNumber);
  if (symbol !== own.symbol || svg !== own.svg) {
    throw new Refusal(`seat ${seatNumber} has a symbol or shape that is not its own`);
  }
  return { symbol, color, svg };
}

/** Replays the moves through the board's own rules, so a review can never meet a move it cannot draw. */
function readMoves(moveHistory, seatCount, gridSize) {
  if (!Array.isArray(moveHistory)) throw new Refusal('moveHistory is not a list of moves');
  const moves = moveHistory.map((move, moveNumber) => readMove(move, moveNumber, seatCount));
  try {
    boardAfterMoves(moves, 0, gridSize);
  } catch (error) {
    if (error instanceof InvalidMoveListError) throw new Refusal(error.message);
    throw error;
  }
  return moves;
}

/** Only a two-seat match can open with the second seat: the computer's, when it opens. */
function openingSeats(seatCount) {
  return seatCount === 2 ? [FIRST_SEAT, COMPUTER_SEAT] : [FIRST_SEAT];
}

/** Seats move in turn, each after the one before it. */
function checkTurnOrder(moves, seatCount) {
  moves.forEach(({ playerIdx }, moveNumber) => {
    const isInTurn = moveNumber === 0
      ? openingSeats(seatCount).includes(playerIdx)
      : playerIdx === (moves[moveNumber - 1].playerIdx + 1) % seatCount;
    if (!isInTurn) throw new Refusal(`move ${moveNumber} is seat ${playerIdx}'s, out of turn`);
  });
}

/** A match ends with its first completed line; a full board takes no move anyway. */
function checkNothingAfterTheEnd(moves, gridSize, winCondition) {
  for (let moveNumber = 0; moveNumber < moves.length - 1; moveNumber += 1) {
    const board = boardAfterMoves(moves, moveNumber + 1, gridSize);
    if (checkWin(board, gridSize, winCondition, moves[moveNumber].playerIdx).result) {
      throw new Refusal(`move ${moveNumber + 1} comes after the match was won`);
    }
  }
}

function readMove(move, moveNumber, seatCount) {
  if (!isPlainObject(move)) throw new Refusal(`move ${moveNumber} is not a move`);
  const playerIdx = ownMember(move, 'playerIdx');
  if (!Number.isInteger(playerIdx) || playerIdx < 0 || playerIdx >= seatCount) {
    throw new Refusal(`move ${moveNumber} names no seat of this match`);
  }
  return { index: ownMember(move, 'index'), playerIdx };
}

/** Members a review does not need: names are checked, the rest kept only in the form this program writes. */
function readOptionalMembers(value, seatCount) {
  const optional = {};
  const timestamp = ownMember(value, 'timestamp');
  if (isTimestamp(timestamp)) optional.timestamp = timestamp;
  const gameMode = ownMember(value, 'gameMode');
  if (GAME_MODES.includes(gameMode)) optional.gameMode = gameMode;
  const aiDifficulty = ownMember(value, 'aiDifficulty');
  if (aiDifficulty === null || AI_DIFFICULTIES.includes(aiDifficulty)) optional.aiDifficulty = aiDifficulty;
  const playerNames = ownMember(value, 'playerNames');
  if (playerNames !== undefined && playerNames !== null) optional.playerNames = readNames(playerNames, seatCount);
  if (hasOwn(value, 'seatLevels')) optional.seatLevels = readSeatLevels(value, seatCount);
  return optional;
}

/**
 * Computers in the seats of a larger board, as a match between seats writes
 * them: one entry per seat, null for a person's, the first seat the
 * person's, and at least one computer; a record without computers has no
 * such member at all.
 */
function readSeatLevels(value, seatCount) {
  const seatLevels = ownMember(value, 'seatLevels');
  if (ownMember(value, 'gameMode') !== GAME_MODE_PVP || seatCount === MIN_SEATS) {
    throw new Refusal('seatLevels belongs to a match between three or four seats');
  }
  const isLevelList =
    Array.isArray(seatLevels) &&
    seatLevels.length === seatCount &&
    seatLevels.every((level) => level === null || AI_DIFFICULTIES.includes(level));
  if (!isLevelList) throw new Refusal('seatLevels does not hold one level or null per seat');
  if (seatLevels[PERSON_SEAT] !== null) throw new Refusal('seatLevels puts a computer in the person\'s seat');
  if (seatLevels.every((level) => level === null)) throw new Refusal('seatLevels names no computer');
  return seatLevels.slice();
}

function readNames(playerNames, seatCount) {
  const isNameList =
    Array.isArray(playerNames) &&
    playerNames.length === seatCount &&
    playerNames.every((name) => typeof name === 'string');
  if (!isNameList) throw new Refusal('playerNames does not hold one text per seat');
  if (playerNames.some((name) => name.length > MAX_PLAYER_NAME_LENGTH)) {
    throw new Refusal(`a name is longer than ${MAX_PLAYER_NAME_LENGTH} characters`);
  }
  return playerNames.slice();
}

function isTimestamp(value) {
  if (typeof value !== 'string' || !ISO_TIMESTAMP.test(value)) return false;
  const moment = new Date(value);
  return !Number.isNaN(moment.getTime()) && moment.toISOString() === value;
}

function orderedRecord(members) {
  const record = {};
  for (const member of RECORD_MEMBERS) {
    if (hasOwn(members, member)) record[member] = members[member];
  }
  return record;
}

function isPlainObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Reads only the value's own members, so keys such as "__proto__" or "constructor" are plain data. */
function ownMember(value, member) {
  return isPlainObject(value) && hasOwn(value, member) ? value[member] : undefined;
}

function hasOwn(value, member) {
  return Object.prototype.hasOwnProperty.call(value, member);
}
