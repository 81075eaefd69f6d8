/**
 * The match in play: its state and the operations that change it. Drawing is
 * the injected view's job; the manager only tells it what changed, in the
 * order the page must draw it. Timers come from the injected scheduler so
 * that a match owns (and can drop) its pending computer move and game-over
 * dialog.
 */

import { checkWin } from './line-detection.js';
import { getEasyAiMove, getHardAiMove, getMediumAiMove, prepareHardAi } from './ai.js';
import {
  boardAfterMoves, createEmptyBoard, EMPTY_CELL, InvalidMoveListError, isBoardFull, isCellFree, toCellNumber,
} from './board.js';
import { COMPUTER_SEAT, FIRST_SEAT, PERSON_SEAT, playersForSeatCount } from './players.js';
import { rulesForSeatCount } from './rules.js';

export const AI_MOVE_DELAY_MS = 600;
export const GAME_OVER_DELAY_MS = 500;

export const GAME_MODE_PVP = 'pvp';
export const GAME_MODE_PVA = 'pva';
export const DIFFICULTY_EASY = 'easy';
export const DIFFICULTY_MEDIUM = 'medium';
export const DIFFICULTY_HARD = 'hard';
export const OPENER_PLAYER = 'player';
export const OPENER_AI = 'ai';

export const DEFAULT_USERNAME = 'Player';
export const TIE_TEXT = "IT'S A TIE!";
const COMPUTER_WINNER_NAME = 'AI';
const OTHER_PERSON_WINNER_PREFIX = 'PLAYER ';
/** The computer's levels are defined for this board only; elsewhere it picks at random. */
const COMPUTER_GRID_SIZE = 3;

/**
 * What the page draws, called by the manager in this order during a match:
 * startGame: showGameScreen, createScoreboard, createBoard, then resetGame's calls;
 * resetGame: setBoardLocked(false) (only when it drops a pending computer move),
 *   exitReviewMode(false), clearBoard, updateTurnIndicator, and when the computer
 *   opens updateTurnIndicator again and setBoardLocked(true);
 * makeMove: showMove, then switchPlayer's updateTurnIndicator (and setBoardLocked(true)
 *   when the computer is next) or endGame's calls;
 * endGame: showWinner or showTie, drawWinningLine (a win with a line),
 *   updateSessionScores, and showGameOver after GAME_OVER_DELAY_MS;
 * computer's move: setBoardLocked(true), then after AI_MOVE_DELAY_MS makeMove's calls
 *   and setBoardLocked(false).
 * `state` is the manager itself, to be read only.
 * @typedef {object} GameView
 * @property {() => void} showGameScreen hide the main menu, show the game screen
 * @property {(state: GameManager) => void} createScoreboard one card per seat of `players`, named by mode, then the ties card
 * @property {(state: GameManager) => void} createBoard gridSize × gridSize cells and a fresh hidden winning line
 * @property {(returnToMenu: boolean) => void} exitReviewMode take the game screen out of review mode
 * @property {() => void} clearBoard hide the winning line; empty every cell and leave it only the class `cell`
 * @property {(state: GameManager) => void} updateTurnIndicator turn line and active card for `currentPlayerIndex`
 * @property {(cell: number, playerIdx: number, player: import('./players.js').PlayerEntry) => void} showMove
 *   mark cell `cell` with class p<playerIdx> and the seat's shape
 * @property {(winner: { text: string, color: string }) => void} showWinner set as plain text, in the seat's colour
 * @property {(text: string) => void} showTie set as plain text
 * @property {(combination: number[]) => void} drawWinningLine strike from the first cell to the last
 * @property {(state: GameManager) => void} updateSessionScores write `scores` and `ties` into the cards
 * @property {() => void} showGameOver open the game-over dialog with "Save Replay" enabled again
 * @property {(isLocked: boolean) => void} setBoardLocked while locked the board takes no pointer input
 */

/**
 * Timers as the window offers them; the page passes `window` itself, since
 * its timer functions refuse to run detached from it.
 * @typedef {object} Scheduler
 * @property {(callback: () => void, delayMs: number) => unknown} setTimeout
 * @property {(handle: unknown) => void} clearTimeout
 */

export class GameManager {
  /**
   * @param {object} deps
   * @param {GameView} deps.view
   * @param {Scheduler} deps.scheduler
   * @param {() => number} [deps.random] uniform in [0, 1)
   * @param {(leaderboardScores: { x: number, o: number, ties: number }) => void} deps.saveScores
   */
  constructor({ view, scheduler, random = Math.random, saveScores }) {
    this.view = view;
    this.scheduler = scheduler;
    this.random = random;
    this.saveScores = saveScores;

    this.gameMode = null;
    this.numPlayers = null;
    this.players = [];
    this.gridSize = null;
    this.winCondition = null;
    this.board = [];
    this.isGameActive = true;
    this.currentPlayerIndex = null;
    this.aiDifficulty = null;
    this.whoStarts = null;
    this.moveHistory = [];
    this.scores = [];
    this.ties = 0;
    this.username = DEFAULT_USERNAME;
    this.leaderboardScores = { x: 0, o: 0, ties: 0 };
    this.isReviewing = false;

    this.pendingAiMove = null;
    this.pendingGameOver = null;
  }

  /**
   * Seats and board for the next match, or for a replay under review.
   * @param {{ numPlayers?: number, players?: object[], gridSize?: number, winCondition?: number }} [config]
   */
  setupGameConfig(config) {
    Object.assign(this, resolveGameConfig(this, config ?? {}));
  }

  startGame() {
    this.setupGameConfig();
    /* Built once per run, here rather than inside the computer's first move. */
    if (this.isHardComputerMatch()) prepareHardAi();
    this.scores = new Array(this.numPlayers).fill(0);
    this.ties = 0;
    this.view.showGameScreen();
    this.view.createScoreboard(this);
    this.view.createBoard(this);
    this.resetGame();
  }

  /** A new match with the same seats, mode, level and opener; the series counters carry over. */
  resetGame() {
    this.dropPendingTimers();
    this.board = createEmptyBoard(this.gridSize);
    this.isGameActive = true;
    this.currentPlayerIndex = FIRST_SEAT;
    this.moveHistory = [];
    this.exitReview();
    this.view.exitReviewMode(false);
    this.view.clearBoard();
    this.view.updateTurnIndicator(this);
    if (this.isComputerOpening()) {
      this.currentPlayerIndex = COMPUTER_SEAT;
      this.view.updateTurnIndicator(this);
      this.aiMove();
    }
  }

  /**
   * A person's click on the cell whose data-index reads `indexText`.
   * @param {string} indexText
   */
  handleCellClick(indexText) {
    if (!this.isClickAccepted(indexText)) return;
    this.makeMove(indexText, this.currentPlayerIndex);
  }

  /** Refused: a taken cell (or none), an ended match, the computer's turn, a review on screen. */
  isClickAccepted(indexText) {
    return isCellFree(this.board, indexText)
      && this.isGameActive
      && !this.isComputersTurn()
      && !this.isReviewing;
  }

  /**
   * @param {string | number} index the cell, kept in the move record in the form it arrived
   * @param {number} playerIdx
   */
  makeMove(index, playerIdx) {
    if (!isCellFree(this.board, index) || !this.isGameActive || !this.players[playerIdx]) return;
    const cell = toCellNumber(index);
    const player = this.players[playerIdx];
    this.board[cell] = player.symbol;
    this.moveHistory.push({ index, playerIdx });
    this.view.showMove(cell, playerIdx, player);
    this.concludeMove(player.symbol);
  }

  /** The line test comes first, so a last-cell move that completes a line wins. */
  concludeMove(symbol) {
    const { result, combination } = checkWin(this.board, this.gridSize, this.winCondition, symbol);
    if (result) {
      this.endGame(false, combination);
    } else if (isBoardFull(this.board)) {
      this.endGame(true, null);
    } else {
      this.switchPlayer();
      if (this.isComputersTurn() && this.isGameActive) this.aiMove();
    }
  }

  switchPlayer() {
    this.currentPlayerIndex = (this.currentPlayerIndex + 1) % this.numPlayers;
    this.view.updateTurnIndicator(this);
  }

  /**
   * Ends the match; the winner of a win is the seat that made the last move.
   * @param {boolean} isTie
   * @param {number[] | null} combination the winning line's cells
   */
  endGame(isTie, combination) {
    this.isGameActive = false;
    if (isTie) {
      this.recordTie();
    } else {
      this.recordWin(combination);
    }
    this.view.updateSessionScores(this);
    this.saveScores(this.leaderboardScores);
    this.pendingGameOver = this.scheduler.setTimeout(() => {
      this.pendingGameOver = null;
      this.view.showGameOver();
    }, GAME_OVER_DELAY_MS);
  }

  recordTie() {
    this.view.showTie(TIE_TEXT);
    this.ties += 1;
    if (this.isLeaderboardMatch()) this.leaderboardScores.ties += 1;
  }

  recordWin(combination) {
    const seat = this.currentPlayerIndex;
    this.view.showWinner({ text: this.winnerText(seat), color: this.players[seat].color });
    this.scores[seat] += 1;
    if (this.isLeaderboardMatch()) raiseLeaderboardForWin(this.leaderboardScores, seat);
    if (combination) this.view.drawWinningLine(combination);
  }

  /** The computer's move, made after a pause during which the board is locked. */
  aiMove() {
    this.view.setBoardLocked(true);
    this.pendingAiMove = this.scheduler.setTimeout(() => {
      this.pendingAiMove = null;
      this.makeMove(this.chooseAiCell(), COMPUTER_SEAT);
      this.view.setBoardLocked(false);
    }, AI_MOVE_DELAY_MS);
  }

  /** @returns {number} */
  chooseAiCell() {
    const aiSymbol = this.players[COMPUTER_SEAT].symbol;
    const personSymbol = this.players[PERSON_SEAT].symbol;
    if (this.gridSize === COMPUTER_GRID_SIZE && this.aiDifficulty === DIFFICULTY_HARD) {
      return getHardAiMove(this.board, aiSymbol, personSymbol);
    }
    if (this.gridSize === COMPUTER_GRID_SIZE && this.aiDifficulty === DIFFICULTY_MEDIUM) {
      return getMediumAiMove(this.board, aiSymbol, personSymbol, this.random);
    }
    return getEasyAiMove(this.board, this.random);
  }

  /** The match is left for the main menu: it ends without a result and its timers are dropped. */
  leaveMatch() {
    this.dropPendingTimers();
  }

  dropPendingTimers() {
    if (this.pendingGameOver !== null) {
      this.scheduler.clearTimeout(this.pendingGameOver);
      this.pendingGameOver = null;
    }
    if (this.pendingAiMove !== null) {
      this.scheduler.clearTimeout(this.pendingAiMove);
      this.pendingAiMove = null;
      this.view.setBoardLocked(false);
    }
  }

  /** @param {number} seat */
  winnerName(seat) {
    if (seat === PERSON_SEAT) return this.username;
    if (this.gameMode === GAME_MODE_PVA && seat === COMPUTER_SEAT) return COMPUTER_WINNER_NAME;
    return `${OTHER_PERSON_WINNER_PREFIX}${seat + 1}`;
  }

  /** Plain text, never markup; only the name is upper-cased, not the symbol. */
  winnerText(seat = this.currentPlayerIndex) {
    return `${this.winnerName(seat).toUpperCase()} (${this.players[seat].symbol}) WINS!`;
  }

  /**
   * Puts a review on the game screen: a saved record's seats, board and moves,
   * or without a record the match just ended as it stands. A record that
   * cannot be replayed is refused before anything changes: RangeError for a
   * seat count without rules or a board side that is no positive integer,
   * InvalidMoveListError (from boardAfterMoves) for its moves, also for a
   * move of a seat the record does not have.
   * @param {{ players: object[], gridSize?: number, winCondition?: number, moveHistory: object[] }} [record]
   */
  enterReview(record) {
    if (record) this.loadRecord(record);
    this.dropPendingTimers();
    this.isReviewing = true;
  }

  exitReview() {
    this.isReviewing = false;
  }

  loadRecord(record) {
    const config = {
      numPlayers: record.players.length,
      players: record.players.map((entry) => ({ ...entry })),
      gridSize: record.gridSize,
      winCondition: record.winCondition,
    };
    const seats = seatsOfRecord(resolveGameConfig(this, config), record.moveHistory);
    this.setupGameConfig(config);
    this.moveHistory = record.moveHistory.map(({ index, playerIdx }) => ({ index, playerIdx }));
    this.board = seats.map((seat) => (seat === null ? EMPTY_CELL : this.players[seat].symbol));
    this.isGameActive = false;
  }

  isHardComputerMatch() {
    return this.gameMode === GAME_MODE_PVA && this.aiDifficulty === DIFFICULTY_HARD;
  }

  isComputerOpening() {
    return this.gameMode === GAME_MODE_PVA && this.whoStarts === OPENER_AI;
  }

  isComputersTurn() {
    return this.gameMode === GAME_MODE_PVA && this.currentPlayerIndex === COMPUTER_SEAT;
  }

  /** The all-time leaderboard counts two-seat matches only. */
  isLeaderboardMatch() {
    return this.numPlayers === 2;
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
 * Seats and board for a config, from the current values. A seat count
 * without rules leaves board side and line length as they were.
 */
function resolveGameConfig(current, config) {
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
