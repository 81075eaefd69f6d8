/**
 * The match in play: its state, kept private, and the named operations that
 * change it. After every change the injected view is handed a frozen
 * snapshot to draw; the view never sees the manager itself, so nothing it
 * does can reach back into a change still under way. Timers come from the
 * injected scheduler so that a match owns (and can drop) its pending
 * computer move and game-over dialog.
 */

import { checkWin } from './line-detection.js';
import { getEasyAiMove, getHardAiMove, getMediumAiMove, prepareHardAi } from './ai.js';
import {
  boardAfterMoves, createEmptyBoard, EMPTY_CELL, InvalidMoveListError, isBoardFull, isCellFree, toCellNumber,
} from './board.js';
import { hintCell } from './hints.js';
import { COMPUTER_SEAT, FIRST_SEAT, PERSON_SEAT, playersForSeatCount } from './players.js';
import { rulesForSeatCount } from './rules.js';
import { isComputerSeat, seatNames, TIE_TEXT, turnLine, winnerLine } from './seat-names.js';
import {
  DEFAULT_USERNAME, DIFFICULTY_HARD, DIFFICULTY_MEDIUM, GAME_MODE_PVA, OPENER_AI,
} from './vocabulary.js';
import {
  disabledReviewJumps, REVIEW_JUMP, REVIEW_START_INDEX, reviewFrame, stepReviewIndex,
} from './review.js';
import { analyseMatch } from './review-analysis.js';

export const AI_MOVE_DELAY_MS = 600;
export const GAME_OVER_DELAY_MS = 500;
/** Long enough to find the marked cell, short enough not to stay as a move would. */
export const HINT_SHOWN_MS = 1500;

/** The computer's levels are defined for this board only; elsewhere it picks at random. */
const COMPUTER_GRID_SIZE = 3;
const LEADERBOARD_SEAT_COUNT = 2;

/**
 * What the game screen shows, as plain frozen data.
 * @typedef {object} MatchSnapshot
 * @property {boolean} isMatchOpen the game screen is up (a match or a review), not the main menu
 * @property {string | null} gameMode
 * @property {string | null} aiDifficulty the level chosen last; a match between people leaves it as it was
 * @property {string | null} whoStarts
 * @property {number | null} gridSize
 * @property {number | null} winCondition
 * @property {string} username
 * @property {{ x: number, o: number, ties: number }} leaderboardScores
 * @property {ReadonlyArray<{ symbol: string, color: string, svg: string, name: string }>} players
 *   the seats' looks and the names their score cards show
 * @property {ReadonlyArray<number | null>} board the seat shown in each cell, null for an empty one
 * @property {ReadonlyArray<{ index: string | number, playerIdx: number }>} moveHistory
 * @property {ReadonlyArray<number>} scores series wins per seat
 * @property {number} ties
 * @property {{ seat: number, name: string, text: string, color: string } | null} turn the seat to move
 *   and the line that says so, which opens with the name ('' when it names nobody); null once the
 *   match is over, since no seat moves then, and while a saved record is reviewed
 * @property {boolean} isGameActive
 * @property {boolean} isBoardLocked the computer is thinking: the board takes no pointer input
 * @property {boolean} canUndo a move of a person can be taken back
 * @property {boolean} canHint the seat to move is a person's, in a match in play
 * @property {{ cell: number, seat: number } | null} hint the cell suggested to the seat to move, while it shows
 * @property {{ isTie: boolean, name: string, text: string, color: string,
 *   combination: ReadonlyArray<number> | null } | null} outcome how the match shown ended; the text
 *   opens with the winner's name ('' for a tie)
 * @property {{ position: number, moveCount: number } | null} review the move the board shows
 *   (-1 for the empty board), while a review is on screen
 * @property {{ isCovered: boolean, value: string, judgement: string | null, isMistake: boolean,
 *   firstMistake: number | null, returnPosition: number | null } | null} reviewAnalysis what perfect play
 *   says of the position shown and of the move that led there, where the first mistake is, and where
 *   a jump to it was made from; null outside a review
 * @property {unknown} leaderboardSave what the injected saveScores returned when the match shown ended
 *   (the page's own answer, passed on as it is), so the page learns how the save went without
 *   reading the store again; null before the end and for a reviewed record
 */

/**
 * The page's drawing, fed snapshots only.
 * @typedef {object} GameView
 * @property {(snapshot: MatchSnapshot) => void} draw brings the screens in line with the snapshot
 * @property {(snapshot: MatchSnapshot) => void} showGameOver opens the game-over dialog
 */

/**
 * Timers as the window offers them; the page passes `window` itself, since
 * its timer functions refuse to run detached from it.
 * @typedef {object} Scheduler
 * @property {(callback: () => void, delayMs: number) => unknown} setTimeout
 * @property {(handle: unknown) => void} clearTimeout
 */

export class GameManager {
  #view;
  #scheduler;
  #random;
  #saveScores;

  #gameMode = null;
  #numPlayers = null;
  #players = [];
  #gridSize = null;
  #winCondition = null;
  #aiDifficulty = null;
  #whoStarts = null;
  #board = [];
  #isGameActive = true;
  #currentPlayerIndex = null;
  #moveHistory = [];
  #scores = [];
  #ties = 0;
  #outcome = null;
  #username = DEFAULT_USERNAME;
  #leaderboardScores = { x: 0, o: 0, ties: 0 };
  #isMatchOpen = false;
  /** Names a reviewed record brought; null when the seats are named as in a live match. */
  #recordNames = null;
  #reviewPosition = null;
  /** @type {import('./review-analysis.js').MatchAnalysis | null} */
  #reviewAnalysis = null;
  #reviewReturnPosition = null;
  #pendingAiMove = null;
  #pendingGameOver = null;
  #hint = null;
  #pendingHintEnd = null;
  /** What the injected save returned for the counters of the match that ended; null before its end. */
  #leaderboardSave = null;

  /**
   * @param {object} deps
   * @param {GameView} deps.view
   * @param {Scheduler} deps.scheduler
   * @param {() => number} [deps.random] uniform in [0, 1)
   * @param {(leaderboardScores: { x: number, o: number, ties: number }) => unknown} deps.saveScores its
   *   answer, whatever it is, reaches the page again as the snapshot's leaderboardSave
   */
  constructor({ view, scheduler, random = Math.random, saveScores }) {
    this.#view = view;
    this.#scheduler = scheduler;
    this.#random = random;
    this.#saveScores = saveScores;
  }

  /**
   * A new series from the menus: the series counters start at zero. A choice
   * not given keeps its last value, so a match between people leaves the
   * computer's level as it was.
   * @param {{ gameMode: string, numPlayers: number, whoStarts?: string, aiDifficulty?: string }} choices
   */
  startMatch({ gameMode, numPlayers, whoStarts = this.#whoStarts, aiDifficulty = this.#aiDifficulty }) {
    this.#gameMode = gameMode;
    this.#numPlayers = numPlayers;
    this.#whoStarts = whoStarts;
    this.#aiDifficulty = aiDifficulty;
    this.#useSeats(resolveSeats(this.#currentSeats(), { numPlayers }));
    /* Built once per run, here rather than inside the computer's first move. */
    if (this.#isHardComputerMatch()) prepareHardAi();
    this.#scores = new Array(this.#numPlayers).fill(0);
    this.#ties = 0;
    this.#recordNames = null;
    this.#isMatchOpen = true;
    this.#beginMatch();
    this.#draw();
  }

  /** A new match with the same seats, mode, level and opener; the series counters carry over. */
  playAgain() {
    this.#beginMatch();
    this.#draw();
  }

  /**
   * A person's choice of a cell; refused without a trace when the cell is
   * taken (or none), the match is over, it is the computer's turn or a
   * review is on screen.
   * @param {string | number} index
   */
  handleCellClick(index) {
    if (!this.#isClickAccepted(index)) return;
    this.#makeMove(index, this.#currentPlayerIndex);
    this.#draw();
  }

  /**
   * Takes back moves up to and including the last one a person made, so the
   * turn is that person's again: between people the last move; against the
   * computer its answer too, or during its pause its pending move instead.
   * Refused once the match has ended (its counters are already counted and
   * stored), in a review, and with no person's move on the board.
   */
  undoMove() {
    if (!this.#canUndo()) return;
    this.#dropPendingAiMove();
    this.#dropHint();
    let taken;
    do {
      taken = this.#takeBackLastMove();
    } while (isComputerSeat(this.#gameMode, taken.playerIdx));
    this.#currentPlayerIndex = taken.playerIdx;
    this.#draw();
  }

  /** Marks a cell for the seat to move for a while, placing nothing; refused when no person is to move. */
  showHint() {
    if (!this.#canHint()) return;
    const seats = boardAfterMoves(this.#moveHistory, this.#moveHistory.length, this.#gridSize);
    const cell = hintCell({
      seats, gridSize: this.#gridSize, winCondition: this.#winCondition, seatCount: this.#numPlayers,
      mover: this.#currentPlayerIndex,
    });
    this.#dropHint();
    this.#hint = { cell, seat: this.#currentPlayerIndex };
    this.#pendingHintEnd = this.#scheduler.setTimeout(() => {
      this.#pendingHintEnd = null;
      this.#hint = null;
      this.#draw();
    }, HINT_SHOWN_MS);
    this.#draw();
  }

  /** The match is left for the main menu: it ends without a result and its timers are dropped. */
  leaveMatch() {
    this.#dropPendingTimers();
    this.#reviewPosition = null;
    this.#isMatchOpen = false;
    this.#draw();
  }

  /** @param {string} username */
  setUsername(username) {
    this.#username = username;
    this.#draw();
  }

  /** @param {{ x: number, o: number, ties: number }} leaderboardScores */
  setLeaderboard(leaderboardScores) {
    this.#leaderboardScores = { x: leaderboardScores.x, o: leaderboardScores.o, ties: leaderboardScores.ties };
    this.#draw();
  }

  /**
   * Puts a review on the game screen at the empty board: a saved record's
   * seats, board and moves, or without a record the match just ended as it
   * stands. A record that cannot be replayed is refused before anything
   * changes: RangeError for a seat count without rules or a board side that
   * is no positive integer, InvalidMoveListError (from boardAfterMoves) for
   * its moves, also for a move of a seat the record does not have.
   * @param {{ players: object[], gridSize?: number, winCondition?: number, moveHistory: object[],
   *   playerNames?: string[] }} [record]
   */
  enterReview(record) {
    if (record) this.#loadRecord(record);
    this.#dropPendingTimers();
    this.#isMatchOpen = true;
    this.#reviewPosition = REVIEW_START_INDEX;
    this.#reviewReturnPosition = null;
    this.#reviewAnalysis = analyseMatch({
      moveHistory: this.#moveHistory, gridSize: this.#gridSize, winCondition: this.#winCondition,
      seatCount: this.#players.length,
    });
    this.#draw();
  }

  /** @param {'first' | 'previous' | 'next' | 'last'} step anything else leaves the review where it is */
  stepReview(step) {
    if (!this.#isReviewing()) return;
    this.#reviewPosition = stepReviewIndex(step, this.#reviewPosition, this.#moveHistory.length);
    this.#draw();
  }

  /** Shows the first mistaken move, remembering where the review was; refused when there is none to show. */
  jumpToFirstMistake() {
    if (this.#isJumpRefused(REVIEW_JUMP.TO_FIRST_MISTAKE)) return;
    this.#reviewReturnPosition = this.#reviewPosition;
    this.#reviewPosition = this.#reviewAnalysis.firstMistake;
    this.#draw();
  }

  /** Back to where the review was before the last jump to the first mistake. */
  jumpBack() {
    if (this.#isJumpRefused(REVIEW_JUMP.BACK)) return;
    this.#reviewPosition = this.#reviewReturnPosition;
    this.#reviewReturnPosition = null;
    this.#draw();
  }

  /** Takes the review off; the reviewed seats stay until the next match starts. */
  exitReview() {
    this.#reviewPosition = null;
    this.#draw();
  }

  /** @returns {Readonly<MatchSnapshot>} */
  snapshot() {
    return deepFreeze({
      isMatchOpen: this.#isMatchOpen,
      gameMode: this.#gameMode,
      aiDifficulty: this.#aiDifficulty,
      whoStarts: this.#whoStarts,
      gridSize: this.#gridSize,
      winCondition: this.#winCondition,
      username: this.#username,
      leaderboardScores: { ...this.#leaderboardScores },
      players: this.#playersWithNames(),
      board: this.#shownBoard(),
      moveHistory: this.#moveHistory.map(({ index, playerIdx }) => ({ index, playerIdx })),
      scores: [...this.#scores],
      ties: this.#ties,
      turn: this.#turn(),
      isGameActive: this.#isGameActive,
      isBoardLocked: this.#pendingAiMove !== null,
      canUndo: this.#canUndo(),
      canHint: this.#canHint(),
      hint: this.#hint && { ...this.#hint },
      outcome: this.#outcome && { ...this.#outcome },
      review: this.#isReviewing() ? { position: this.#reviewPosition, moveCount: this.#moveHistory.length } : null,
      reviewAnalysis: this.#isReviewing() ? this.#shownAnalysis() : null,
      leaderboardSave: this.#leaderboardSave,
    });
  }

  #draw() {
    this.#view.draw(this.snapshot());
  }

  #beginMatch() {
    this.#dropPendingTimers();
    this.#board = createEmptyBoard(this.#gridSize);
    this.#isGameActive = true;
    this.#currentPlayerIndex = FIRST_SEAT;
    this.#moveHistory = [];
    this.#outcome = null;
    this.#leaderboardSave = null;
    this.#reviewPosition = null;
    if (this.#isComputerOpening()) {
      this.#currentPlayerIndex = COMPUTER_SEAT;
      this.#aiMove();
    }
  }

  #isClickAccepted(index) {
    return isCellFree(this.#board, index)
      && this.#isGameActive
      && !this.#isComputersTurn()
      && !this.#isReviewing();
  }

  /**
   * @param {string | number} index the cell, kept in the move record in the form it arrived
   * @param {number} playerIdx
   */
  #makeMove(index, playerIdx) {
    if (!isCellFree(this.#board, index) || !this.#isGameActive || !this.#players[playerIdx]) return;
    this.#dropHint();
    const player = this.#players[playerIdx];
    this.#board[toCellNumber(index)] = player.symbol;
    this.#moveHistory.push({ index, playerIdx });
    this.#concludeMove(player.symbol);
  }

  /** The line test comes first, so a last-cell move that completes a line wins. */
  #concludeMove(symbol) {
    const { result, combination } = checkWin(this.#board, this.#gridSize, this.#winCondition, symbol);
    if (result) {
      this.#endGame(false, combination);
    } else if (isBoardFull(this.#board)) {
      this.#endGame(true, null);
    } else {
      this.#currentPlayerIndex = (this.#currentPlayerIndex + 1) % this.#numPlayers;
      if (this.#isComputersTurn()) this.#aiMove();
    }
  }

  /** Ends the match; the winner of a win is the seat that made the last move. */
  #endGame(isTie, combination) {
    this.#isGameActive = false;
    if (isTie) {
      this.#recordTie();
    } else {
      this.#recordWin(combination);
    }
    this.#leaderboardSave = this.#saveScores({ ...this.#leaderboardScores }) ?? null;
    this.#pendingGameOver = this.#scheduler.setTimeout(() => {
      this.#pendingGameOver = null;
      this.#view.showGameOver(this.snapshot());
    }, GAME_OVER_DELAY_MS);
  }

  #recordTie() {
    this.#outcome = { isTie: true, name: '', text: TIE_TEXT, color: '', combination: null };
    this.#ties += 1;
    if (this.#isLeaderboardMatch()) this.#leaderboardScores.ties += 1;
  }

  #recordWin(combination) {
    const seat = this.#currentPlayerIndex;
    const { symbol, color } = this.#players[seat];
    const { name, text } = winnerLine({ gameMode: this.#gameMode, username: this.#username, seat, symbol });
    this.#outcome = { isTie: false, name, text, color, combination: combination ?? null };
    this.#scores[seat] += 1;
    if (this.#isLeaderboardMatch()) raiseLeaderboardForWin(this.#leaderboardScores, seat);
  }

  /** The computer's move, made after a pause during which the board is locked. */
  #aiMove() {
    this.#pendingAiMove = this.#scheduler.setTimeout(() => {
      this.#pendingAiMove = null;
      this.#makeMove(this.#chooseAiCell(), COMPUTER_SEAT);
      this.#draw();
    }, AI_MOVE_DELAY_MS);
  }

  /** @returns {number} */
  #chooseAiCell() {
    const aiSymbol = this.#players[COMPUTER_SEAT].symbol;
    const personSymbol = this.#players[PERSON_SEAT].symbol;
    if (this.#gridSize === COMPUTER_GRID_SIZE && this.#aiDifficulty === DIFFICULTY_HARD) {
      return getHardAiMove(this.#board, aiSymbol, personSymbol);
    }
    if (this.#gridSize === COMPUTER_GRID_SIZE && this.#aiDifficulty === DIFFICULTY_MEDIUM) {
      return getMediumAiMove(this.#board, aiSymbol, personSymbol, this.#random);
    }
    return getEasyAiMove(this.#board, this.#random);
  }

  #dropPendingTimers() {
    if (this.#pendingGameOver !== null) {
      this.#scheduler.clearTimeout(this.#pendingGameOver);
      this.#pendingGameOver = null;
    }
    this.#dropPendingAiMove();
    this.#dropHint();
  }

  #dropPendingAiMove() {
    if (this.#pendingAiMove === null) return;
    this.#scheduler.clearTimeout(this.#pendingAiMove);
    this.#pendingAiMove = null;
  }

  #dropHint() {
    this.#hint = null;
    if (this.#pendingHintEnd === null) return;
    this.#scheduler.clearTimeout(this.#pendingHintEnd);
    this.#pendingHintEnd = null;
  }

  /** @returns {{ index: string | number, playerIdx: number }} the move taken off the board and the list */
  #takeBackLastMove() {
    const move = this.#moveHistory.pop();
    this.#board[toCellNumber(move.index)] = EMPTY_CELL;
    return move;
  }

  /** Takes a record's seats, board and moves, refusing it whole before anything changes. */
  #loadRecord(record) {
    const seats = resolveSeats(this.#currentSeats(), {
      numPlayers: record.players.length,
      players: record.players.map(({ symbol, color, svg }) => ({ symbol, color, svg })),
      gridSize: record.gridSize,
      winCondition: record.winCondition,
    });
    const cells = seatsOfRecord(seats, record.moveHistory);
    this.#useSeats(seats);
    this.#moveHistory = record.moveHistory.map(({ index, playerIdx }) => ({ index, playerIdx }));
    this.#board = cells.map((seat) => (seat === null ? '' : this.#players[seat].symbol));
    this.#isGameActive = false;
    this.#currentPlayerIndex = null;
    this.#outcome = null;
    this.#leaderboardSave = null;
    this.#scores = new Array(this.#players.length).fill(0);
    this.#ties = 0;
    this.#recordNames = record.playerNames ? [...record.playerNames] : null;
  }

  #currentSeats() {
    return {
      numPlayers: this.#numPlayers, players: this.#players, gridSize: this.#gridSize, winCondition: this.#winCondition,
    };
  }

  #useSeats({ numPlayers, players, gridSize, winCondition }) {
    this.#numPlayers = numPlayers;
    this.#players = players;
    this.#gridSize = gridSize;
    this.#winCondition = winCondition;
  }

  /** Names from a reviewed record, or those a live match of the last mode gives its seats. */
  #playersWithNames() {
    const names = this.#recordNames ?? seatNames({
      gameMode: this.#gameMode, aiDifficulty: this.#aiDifficulty, username: this.#username, seatCount: this.#players.length,
    });
    return this.#players.map(({ symbol, color, svg }, seat) => ({ symbol, color, svg, name: names[seat] }));
  }

  /** The live board, or in review the board after the moves up to the review position. */
  #shownBoard() {
    if (this.#gridSize === null) return [];
    if (this.#isReviewing()) return reviewFrame(this.#moveHistory, this.#reviewPosition, this.#gridSize);
    return boardAfterMoves(this.#moveHistory, this.#moveHistory.length, this.#gridSize);
  }

  #turn() {
    const seat = this.#currentPlayerIndex;
    if (!this.#isGameActive || seat === null || !this.#players[seat]) return null;
    const { symbol, color } = this.#players[seat];
    return { seat, color, ...turnLine({ gameMode: this.#gameMode, username: this.#username, seat, symbol }) };
  }

  #isReviewing() {
    return this.#reviewPosition !== null;
  }

  #isJumpRefused(jump) {
    if (!this.#isReviewing()) return true;
    const { firstMistake } = this.#reviewAnalysis;
    return disabledReviewJumps(this.#reviewPosition, firstMistake, this.#reviewReturnPosition)[jump];
  }

  /** The analysis of the position shown: positions count from the empty board, the review from -1. */
  #shownAnalysis() {
    const { isCovered, positions, firstMistake } = this.#reviewAnalysis;
    const shown = positions[this.#reviewPosition - REVIEW_START_INDEX];
    return { isCovered, ...shown, firstMistake, returnPosition: this.#reviewReturnPosition };
  }

  /** A match in play on screen, not a review and not one that has ended. */
  #isInPlay() {
    return this.#isMatchOpen && this.#isGameActive && !this.#isReviewing();
  }

  #canUndo() {
    return this.#isInPlay() && this.#moveHistory.some(({ playerIdx }) => !isComputerSeat(this.#gameMode, playerIdx));
  }

  /** Not during the computer's pause: its turn is no person's to be helped with. */
  #canHint() {
    return this.#isInPlay() && !this.#isComputersTurn();
  }

  #isHardComputerMatch() {
    return this.#gameMode === GAME_MODE_PVA && this.#aiDifficulty === DIFFICULTY_HARD;
  }

  #isComputerOpening() {
    return this.#gameMode === GAME_MODE_PVA && this.#whoStarts === OPENER_AI;
  }

  #isComputersTurn() {
    return this.#gameMode === GAME_MODE_PVA && this.#currentPlayerIndex === COMPUTER_SEAT;
  }

  /** The all-time leaderboard counts two-seat matches only. */
  #isLeaderboardMatch() {
    return this.#numPlayers === LEADERBOARD_SEAT_COUNT;
  }
}

function raiseLeaderboardForWin(leaderboardScores, seat) {
  if (seat === PERSON_SEAT) leaderboardScores.x += 1;
  if (seat === COMPUTER_SEAT) leaderboardScores.o += 1;
}

/** An override of a count counts only when present and not zero. */
function isCountOverride(value) {
  return value !== undefined && value !== null && value !== 0;
}

/**
 * Seats and board for a match, or for a record under review, from the
 * current ones and the overrides. A seat count without rules leaves board
 * side and line length as they were.
 */
function resolveSeats(current, config) {
  const numPlayers = isCountOverride(config.numPlayers) ? config.numPlayers : current.numPlayers;
  const players = config.players != null ? config.players : playersForSeatCount(numPlayers);
  const rules = rulesForSeatCount(numPlayers);
  if (!rules) return { numPlayers, players, gridSize: current.gridSize, winCondition: current.winCondition };
  return {
    numPlayers,
    players,
    gridSize: isCountOverride(config.gridSize) ? config.gridSize : rules.gridSize,
    winCondition: isCountOverride(config.winCondition) ? config.winCondition : rules.winCondition,
  };
}

/** The record's final position as seat indices, refusing what the match rules could not have produced. */
function seatsOfRecord({ numPlayers, gridSize }, moveHistory) {
  if (!rulesForSeatCount(numPlayers)) throw new RangeError(`a replay of ${numPlayers} seats has no rules`);
  const seats = boardAfterMoves(moveHistory, Array.isArray(moveHistory) ? moveHistory.length : 0, gridSize);
  const strangerMove = moveHistory.findIndex((move) => move.playerIdx >= numPlayers);
  if (strangerMove !== -1) {
    throw new InvalidMoveListError(`move ${strangerMove} is by a seat the replay does not have`, strangerMove);
  }
  return seats;
}

/** Freezes a plain-data tree, so no reader of a snapshot can change what another reads. */
function deepFreeze(value) {
  if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const member of Object.values(value)) deepFreeze(member);
  }
  return value;
}
