/**
 * Who sits at the table and on what board: the mode, level and opener
 * chosen, the seats of a new match from its seat count or those a saved
 * record brings (refused whole when the rules could not have produced it),
 * the match they sit down to, and the names the seats go by. Texts name a
 * seat by the symbol the page gives it.
 */

import { boardAfterMoves, InvalidMoveListError, toCellNumber } from './board.js';
import { Match } from './match.js';
import { outcomeOf, seatsWithNames, turnOf } from './match-snapshot.js';
import { COMPUTER_SEAT, FIRST_SEAT, PERSON_SEAT } from './players.js';
import { rulesForSeatCount } from './rules.js';
import { isClassicComputerSeat } from './seat-names.js';
import { AI_DIFFICULTIES, GAME_MODE_PVA, OPENER_AI } from './vocabulary.js';

/**
 * @typedef {object} Table
 * @property {number} numPlayers
 * @property {number} gridSize
 * @property {number} winCondition
 */

/**
 * A match as a saved record holds it; its cells may be numbers or their text.
 * Its players, one per seat, are read for their count: a seat looks as the page draws it.
 * @typedef {{ players: readonly unknown[], gridSize?: number, winCondition?: number,
 *   moveHistory: { index: number | string, playerIdx: number }[], playerNames?: string[],
 *   seatLevels?: (string | null)[], gameMode?: string, aiDifficulty?: string | null }} SavedMatch
 */

/** An override of a count counts only when present and not zero. */
function isCountOverride(value) {
  return value !== undefined && value !== null && value !== 0;
}

/**
 * The table for a match, or for a record under review, from the current one
 * and the overrides. A seat count without rules leaves board side and line
 * length as they were.
 * @param {Partial<Table>} current
 * @param {{ numPlayers?: number, gridSize?: number, winCondition?: number }} config
 * @returns {Table}
 */
function resolveSeats(current, config) {
  const numPlayers = isCountOverride(config.numPlayers) ? config.numPlayers : current.numPlayers;
  const rules = rulesForSeatCount(numPlayers);
  if (!rules) return { numPlayers, gridSize: current.gridSize, winCondition: current.winCondition };
  return {
    numPlayers,
    gridSize: isCountOverride(config.gridSize) ? config.gridSize : rules.gridSize,
    winCondition: isCountOverride(config.winCondition) ? config.winCondition : rules.winCondition,
  };
}

/**
 * A record's table, its seats' computer levels and its moves with their
 * cells as numbers, refusing what the match rules could not have produced:
 * RangeError for a seat count without rules, a board side that is no
 * positive integer or a level as levelsOfSeats refuses it,
 * InvalidMoveListError for its moves, also for a move of a seat it lacks.
 * @param {Partial<Table>} current
 * @param {SavedMatch} record
 * @returns {{ table: Table, levels: (string | null)[], moves: { index: number, playerIdx: number }[] }}
 */
function seatsOfRecord(current, record) {
  const table = resolveSeats(current, {
    numPlayers: record.players.length,
    gridSize: record.gridSize,
    winCondition: record.winCondition,
  });
  const { numPlayers, gridSize } = table;
  if (!rulesForSeatCount(numPlayers)) throw new RangeError(`a replay of ${numPlayers} seats has no rules`);
  const levels = levelsOfSeats(numPlayers, record.seatLevels ?? []);
  const { moveHistory } = record;
  boardAfterMoves(moveHistory, Array.isArray(moveHistory) ? moveHistory.length : 0, gridSize);
  const strangerMove = moveHistory.findIndex((move) => move.playerIdx >= numPlayers);
  if (strangerMove !== -1) {
    throw new InvalidMoveListError(`move ${strangerMove} is by a seat the replay does not have`, strangerMove);
  }
  const moves = moveHistory.map(({ index, playerIdx }) => ({ index: toCellNumber(index), playerIdx }));
  return { table, levels, moves };
}

/**
 * Each seat's computer level, null for a person's; the person at the
 * keyboard always holds the first seat.
 * @param {number} numPlayers @param {ReadonlyArray<string | null>} seatLevels
 * @returns {(string | null)[]}
 */
function levelsOfSeats(numPlayers, seatLevels) {
  const levels = Array.from({ length: numPlayers }, (_, seat) => seatLevels[seat] ?? null);
  if (levels[PERSON_SEAT] !== null) throw new RangeError('the first seat is the person\'s');
  const unknown = levels.find((level) => level !== null && !AI_DIFFICULTIES.includes(level));
  if (unknown !== undefined) throw new RangeError(`no computer level ${unknown}`);
  return levels;
}

export class Seating {
  #symbols;
  #gameMode = null;
  #aiDifficulty = null;
  #whoStarts = null;
  /** Computer seats chosen for a match between seats of their own, or those a reviewed record brought; see levelsOfSeats. */
  #seatLevels = [];
  /** @type {Table} */
  #table = { numPlayers: null, gridSize: null, winCondition: null };
  /** Names a reviewed record brought; null when the seats are named as in a live match. */
  #recordNames = null;
  /** The mode and level a reviewed record says it was played in, which its computers are named by; else null. */
  #recordMode = null;

  /** @param {ReadonlyArray<string>} seatSymbols each seat's symbol as the page shows it, which texts name the seat by */
  constructor(seatSymbols) {
    this.#symbols = [...seatSymbols];
  }

  get gameMode() { return this.#gameMode; }

  get aiDifficulty() { return this.#aiDifficulty; }

  get whoStarts() { return this.#whoStarts; }

  /** @returns {Table} */
  get table() { return this.#table; }

  /** Each seat's computer level, null for a person's (the classic computer's seat included). */
  get seatLevels() { return [...this.#seatLevels]; }

  /**
   * The choices of a new series; opener and level not given keep their last
   * value, so a match between people leaves the computer's level as it was.
   * seatLevels fills the seats of a match between seats with computers (see
   * levelsOfSeats); not given, every seat is a person's. Throws RangeError
   * before anything changes for a level that does not exist or a computer
   * in the first seat.
   * @param {{ gameMode: string, numPlayers: number, whoStarts?: string, aiDifficulty?: string,
   *   seatLevels?: ReadonlyArray<string | null> }} choices
   */
  choose({ gameMode, numPlayers, whoStarts = this.#whoStarts, aiDifficulty = this.#aiDifficulty, seatLevels = [] }) {
    const table = resolveSeats(this.#table, { numPlayers });
    this.#seatLevels = levelsOfSeats(table.numPlayers, gameMode === GAME_MODE_PVA ? [] : seatLevels);
    this.#gameMode = gameMode;
    this.#whoStarts = whoStarts;
    this.#aiDifficulty = aiDifficulty;
    this.#table = table;
    this.#recordNames = null;
    this.#recordMode = null;
  }

  /**
   * Seats a saved record, or throws (see seatsOfRecord) before anything changes.
   * @param {SavedMatch} record
   * @returns {Match} the record's match, as it was played, its cells as numbers
   */
  seatRecord(record) {
    const { table, levels, moves } = seatsOfRecord(this.#table, record);
    this.#table = table;
    this.#seatLevels = levels;
    this.#recordNames = record.playerNames ? [...record.playerNames] : null;
    /* A record that does not say its mode is named as a live match of the last one. */
    this.#recordMode = record.gameMode === undefined ? null : { gameMode: record.gameMode, aiDifficulty: record.aiDifficulty ?? null };
    const { numPlayers, gridSize, winCondition } = table;
    return Match.ofRecord({ seatCount: numPlayers, gridSize, winCondition, moves });
  }

  /** A match at this table, its first move the opener's. */
  newMatch() {
    const { numPlayers, gridSize, winCondition } = this.#table;
    return new Match({ seatCount: numPlayers, gridSize, winCondition, opener: this.opener });
  }

  get opener() {
    return this.#gameMode === GAME_MODE_PVA && this.#whoStarts === OPENER_AI ? COMPUTER_SEAT : FIRST_SEAT;
  }

  /** The levels of the computer seats, each once, so each can be readied before the first move. */
  get computerLevels() {
    return [...new Set(this.#seats().filter((seat) => this.isComputerSeat(seat)).map((seat) => this.levelOf(seat)))];
  }

  /**
   * What the computer in the seat is asked to move in.
   * @param {ReadonlyArray<number | null>} board @param {number} seat
   * @returns {import('./computer-player.js').ComputerPosition}
   */
  computerPosition(board, seat) {
    const { gridSize, winCondition, numPlayers } = this.#table;
    return { board, gridSize, winCondition, seatCount: numPlayers, mover: seat, level: this.levelOf(seat) };
  }

  /**
   * The one answer to whether a computer holds the seat: the classic
   * computer, or one chosen for a seat of a match between seats.
   * @param {number | null | undefined} seat
   */
  isComputerSeat(seat) {
    return isClassicComputerSeat(this.#gameMode, seat) || (this.#seatLevels[seat] ?? null) !== null;
  }

  /** The computer level of a seat, null for a person's. @param {number} seat */
  levelOf(seat) {
    if (isClassicComputerSeat(this.#gameMode, seat)) return this.#aiDifficulty;
    return this.#seatLevels[seat] ?? null;
  }

  /** The seats with the names their score cards show. @param {string} username */
  players(username) {
    const { gameMode, aiDifficulty } = this.#recordMode ?? { gameMode: this.#gameMode, aiDifficulty: this.#aiDifficulty };
    return seatsWithNames(this.#symbols.slice(0, this.#table.numPlayers ?? 0), this.#recordNames, {
      gameMode, aiDifficulty, username, seatLevels: this.#seatLevels,
    });
  }

  /** @param {number} seat the seat to move @param {string} username */
  turn(seat, username) {
    return turnOf(this.#symbols[seat], {
      gameMode: this.#gameMode, username, seat, level: this.levelOf(seat), isComputer: this.isComputerSeat(seat),
    });
  }

  /** @param {import('./match.js').MatchEnd} end @param {string} username */
  outcome({ isTie, seat, combination, isDeadDraw }, username) {
    return outcomeOf(isTie ? null : this.#symbols[seat], {
      gameMode: this.#gameMode, username, seat, level: isTie ? null : this.levelOf(seat), combination, isDeadDraw,
    });
  }

  /** Every seat at the table, in turn order. */
  #seats() {
    return Array.from({ length: this.#table.numPlayers ?? 0 }, (_, seat) => seat);
  }
}
