/**
 * The one object the page talks to: it composes the seating, the match, the
 * computer's turn, the hint, the end of the match, the review session and
 * the series, tells its listeners what happened (see match-events.js), and
 * after every change hands the injected view a frozen snapshot to draw. The
 * view never sees the manager itself, so nothing it does can reach back into
 * a change still under way. Timers come from the injected scheduler, so a
 * match owns (and can drop) its pending computer move and game-over
 * dialog. Nothing the page hands in is called for an answer: the records
 * side learns of a match's end from the ended-match event.
 */

import { ComputerTurn } from './computer-turn.js';
import { finishedMatchOf } from './finished-match.js';
import { levelPlayer } from './computer-player.js';
import { GameOver } from './game-over.js';
import { HintDisplay } from './hint-display.js';
import { MATCH_EVENT, MatchEvents } from './match-events.js';
import { recordedEnd } from './review.js';
import { ReviewSession } from './review-session.js';
import { snapshotOf } from './match-snapshot.js';
import { computerAtSeat, personAtBoard } from './seat-players.js';
import { Seating } from './seating.js';
import { Series } from './series.js';

export { AI_MOVE_DELAY_MS } from './computer-turn.js';
export { GAME_OVER_DELAY_MS } from './game-over.js';
export { MATCH_EVENT } from './match-events.js';

/**
 * @typedef {import('./match-snapshot.js').MatchSnapshot} MatchSnapshot
 * @typedef {import('./match-snapshot.js').GameView} GameView
 * @typedef {import('./match-snapshot.js').Scheduler} Scheduler
 * @typedef {import('./match-events.js').MatchEvent} MatchEvent
 */

export class GameManager {
  #view;
  #computer;
  #review = new ReviewSession();
  #series = new Series();
  #seating;
  /** @type {Match | null} */
  #match = null;
  #isMatchOpen = false;
  #hint;
  #gameOver;
  #events = new MatchEvents();
  #person = personAtBoard();
  #computerSeat;
  /** Cancels the request of the seat asked to move; null while none is asked. */
  #cancelRequest = null;

  /**
   * @param {object} deps
   * @param {GameView} deps.view
   * @param {Scheduler} deps.scheduler
   * @param {() => number} [deps.random] uniform in [0, 1)
   * @param {() => number} [deps.now] milliseconds, the clock the computer's search keeps its time by
   * @param {import('./computer-player.js').ComputerPlayer} [deps.computer] the levels unless given
   * @param {ReadonlyArray<string>} deps.seatSymbols each seat's symbol as the page shows it, which texts name the seat by
   */
  constructor({ view, scheduler, random = Math.random, now, computer = levelPlayer(random, { now }), seatSymbols }) {
    this.#view = view;
    this.#seating = new Seating(seatSymbols);
    this.#computer = new ComputerTurn(scheduler, computer);
    this.#computerSeat = computerAtSeat(this.#computer);
    this.#hint = new HintDisplay(() => {
      this.#tellHint();
      this.#draw();
    }, computer);
    this.#gameOver = new GameOver(scheduler, () => view.showGameOver(this.snapshot()));
  }

  /**
   * @param {(event: MatchEvent) => void} listener told of what happens from now on, before the view draws it
   * @returns {() => void} ends the subscription
   */
  subscribe(listener) {
    return this.#events.subscribe(listener);
  }

  /**
   * A new series from the menus: the series counters start at zero. A choice
   * not given keeps its last value, and seatLevels puts computers in seats
   * (see Seating.choose).
   * @param {{ gameMode: string, numPlayers: number, whoStarts?: string, aiDifficulty?: string,
   *   seatLevels?: ReadonlyArray<string | null> }} choices
   */
  startMatch(choices) {
    this.#seating.choose(choices);
    for (const level of this.#seating.computerLevels) this.#computer.prepare(level);
    this.#series.restart(this.#seating.table.numPlayers);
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
   * @param {number} index
   */
  handleCellClick(index) {
    if (!this.#isInPlay() || !this.#match.isFree(index)) return;
    this.#person.choose(index);
  }

  /**
   * Takes back moves up to and including the last one a person made, so the
   * turn is that person's again: between people the last move; against
   * computers every computer move after it too, or during a computer's pause
   * its pending move instead.
   * Refused once the match has ended (its counters are already counted and
   * stored), in a review, and with no person's move on the board.
   */
  undoMove() {
    if (!this.#canUndo()) return;
    this.#dropPendingTimers();
    const moves = this.#match.takeBackThrough((seat) => this.#playerOf(seat).isPerson);
    this.#events.emit({ type: MATCH_EVENT.MOVES_TAKEN_BACK, moves });
    this.#requestMove();
    this.#draw();
  }

  /** Marks a cell for the seat to move until the next move or undo, placing nothing; refused when no person is to move. */
  showHint() {
    if (!this.#canHint()) return;
    this.#hint.show(this.#match);
    this.#tellHint();
    this.#draw();
  }

  /** The match is left for the main menu: it ends without a result and its timers are dropped. */
  leaveMatch() {
    this.#dropPendingTimers();
    this.#review.close();
    this.#isMatchOpen = false;
    this.#draw();
  }

  /** @param {string} username */
  setUsername(username) {
    this.#series.username = username;
    this.#draw();
  }

  /**
   * Puts a review on the game screen at the empty board: a saved record's
   * seats, board and moves, or without a record the match just ended as it
   * stands. A record that cannot be replayed is refused before anything
   * changes (see Seating.seatRecord).
   * @param {import('./seating.js').SavedMatch} [record]
   */
  enterReview(record) {
    if (record) this.#loadRecord(record);
    this.#dropPendingTimers();
    this.#isMatchOpen = true;
    /* A judgement names a seat as every screen does, a computer in the page's language. */
    const seats = this.#seating.players(this.#series.username).map(({ shownName, symbol }) => ({ name: shownName, symbol }));
    this.#review.open(this.#match, seats, this.#reviewedOutcome());
    this.#draw();
  }

  /** The match just ended as its end was told, or a record's end as its moves show it. */
  #reviewedOutcome() {
    if (this.#gameOver.outcome !== null) return this.#gameOver.outcome;
    const { moves, seatCount, gridSize, winCondition } = this.#match;
    const end = recordedEnd(moves, { seatCount, gridSize, winCondition });
    return end && this.#seating.outcome(end, this.#series.username);
  }

  /** @param {'first' | 'previous' | 'next' | 'last'} step anything else leaves the review where it is */
  stepReview(step) {
    if (this.#review.step(step)) this.#draw();
  }

  /** Shows the first mistaken move, remembering where the review was; refused when there is none to show. */
  jumpToFirstMistake() {
    if (this.#review.jumpToFirstMistake()) this.#draw();
  }

  /** Back to where the review was before the last jump to the first mistake. */
  jumpBack() {
    if (this.#review.jumpBack()) this.#draw();
  }

  /** Takes the review off; the reviewed seats stay until the next match starts. */
  exitReview() {
    this.#review.close();
    if (this.#isInPlay()) this.#requestMove();
    this.#draw();
  }

  /** @returns {Readonly<MatchSnapshot>} */
  snapshot() {
    return snapshotOf({
      isMatchOpen: this.#isMatchOpen, seating: this.#seating, series: this.#series, match: this.#match,
      review: this.#review, outcome: this.#gameOver.outcome,
      isBoardLocked: this.#computer.isThinking, canUndo: this.#canUndo(), canHint: this.#canHint(), hint: this.#hint.shown,
    });
  }

  #draw() {
    this.#view.draw(this.snapshot());
  }

  #beginMatch() {
    this.#dropPendingTimers();
    this.#show(this.#seating.newMatch());
    this.#review.close();
    this.#events.emit({ type: MATCH_EVENT.MATCH_STARTED });
    this.#requestMove();
  }

  /**
   * The one way a mark reaches the board: the answer of the seat asked to
   * move, whoever holds it; then the next seat is asked.
   * @param {number} index @param {number} playerIdx
   */
  #makeMove(index, playerIdx) {
    if (!this.#match.makeMove(index, playerIdx)) return;
    this.#hint.drop();
    this.#events.emit({ type: MATCH_EVENT.MOVE_MADE, move: { index, playerIdx } });
    if (!this.#match.isActive) this.#endGame();
    else this.#requestMove();
  }

  /** Counts the result and tells it with the finished match, then opens the game-over dialog after a pause. */
  #endGame() {
    const { end } = this.#match;
    this.#series.count(end);
    this.#gameOver.announce(this.#seating.outcome(end, this.#series.username));
    this.#events.emit({ type: MATCH_EVENT.MATCH_ENDED, match: finishedMatchOf(this.#seating, this.#match, this.#series.username) });
  }

  /** Asks the player of the seat to move for its cell, the same way whoever holds the seat. */
  #requestMove() {
    const seat = this.#match.seatToMove;
    const position = this.#seating.computerPosition(this.#match.board, seat);
    this.#cancelRequest = this.#playerOf(seat).requestMove(position, (cell) => {
      this.#cancelRequest = null;
      this.#makeMove(cell, seat);
      this.#draw();
    });
  }

  /** @param {number} seat @returns {import('./seat-players.js').SeatPlayer} */
  #playerOf(seat) {
    return this.#seating.isComputerSeat(seat) ? this.#computerSeat : this.#person;
  }

  /** A hint that has just come on the board, whether its answer came at once or later; its end tells nothing. */
  #tellHint() {
    const hint = this.#hint.shown;
    if (hint !== null) this.#events.emit({ type: MATCH_EVENT.HINT_SHOWN, hint });
  }

  #dropPendingTimers() {
    this.#gameOver.cancelDialog();
    this.#cancelRequest?.();
    this.#cancelRequest = null;
    this.#hint.drop();
  }

  /** Takes a record's seats, board and moves, refusing it whole before anything changes. */
  #loadRecord(record) {
    this.#show(this.#seating.seatRecord(record));
    this.#series.restart(this.#seating.table.numPlayers);
  }

  /** A match not yet ended, or a record: no outcome of its own. */
  #show(match) {
    this.#match = match;
    this.#gameOver.forget();
  }

  /** A match in play on screen, not a review and not one that has ended. */
  #isInPlay() {
    return this.#isMatchOpen && this.#match !== null && this.#match.isActive && !this.#review.isOpen;
  }

  #canUndo() {
    return this.#isInPlay() && this.#match.moves.some(({ playerIdx }) => this.#playerOf(playerIdx).isPerson);
  }

  /** Not during the computer's pause: its turn is no person's to be helped with. */
  #canHint() {
    return this.#isInPlay() && this.#playerOf(this.#match.seatToMove).isPerson;
  }
}
