/**
 * The game's view in this page: draws the screens from a match snapshot,
 * tells a screen reader what changed, and turns board clicks and keys into
 * cell choices. It judges no move and calls no rule of the game: what a
 * review offers next comes in the snapshot. It remembers only what it last
 * drew, so that a snapshot redraws just what changed and a shape already on
 * the board does not draw itself again. A review's bar and analysis are
 * drawn by review-drawing.js.
 */

import { wording } from '../game/message.js';
import { createMarksWait } from './after-marks-drawn.js';
import { createAnnouncements, hintWords } from './announcements.js';
import * as drawing from './board-drawing.js';
import * as scoreboard from './scoreboard-drawing.js';
import { cellAfterKey, isNavigationKey } from './board-navigation.js';
import { setShown } from './elements.js';
import { writeOutcome } from './game-over-dialog.js';
import { markLastMoves } from './move-marks.js';
import { reviewStepOfKey } from './review-keys.js';
import { drawReview } from './review-drawing.js';
import { createWinCelebration } from './win-celebration.js';
import { seatColor } from './seat-looks.js';
import { currentLanguage, t } from './translation.js';

const CELL_SELECTOR = '.cell';
const CHOOSE_KEYS = Object.freeze(['Enter', ' ']);
/** A utility class: the board takes no pointer input, so neither clicks nor hover reach its cells. */
const BOARD_LOCK_CLASS = 'pointer-events-none';
/** Why undo or hint would do nothing now, told in its tooltip; offered, the tooltip names its key. */
const TOOL_TIPS = Object.freeze({
  undo: {
    offered: wording('Undo move (Ctrl+Z)'),
    matchOver: wording('Undo move: the match is over'),
    nothingYet: wording('Undo move: nothing to take back yet'),
  },
  hint: {
    offered: wording('Hint (Ctrl+H)'),
    computerToMove: wording('Hint: not while a computer is to move'),
    matchOver: wording('Hint: the match is over'),
  },
});

/**
 * @param {object} deps
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} deps.elements
 * @param {(text: string) => void} deps.announce says a sentence to a screen reader
 * @param {(index: number) => void} deps.onCellChosen the cell a click or key chose: its data-index, read
 *   as a number here, the one place the page turns the attribute's text into a cell
 * @param {(snapshot: import('../game/game-manager.js').MatchSnapshot) => void} deps.showGameOver opens
 *   the game-over dialog, which the view leaves to its owner
 * @param {(step: string) => void} deps.onReviewStep the step a key on the board takes in a review
 * @returns {import('../game/game-manager.js').GameView & { hear: (event: import('../game/game-manager.js').MatchEvent) => void }}
 *   hear: to be told every event of the match, which the next snapshot drawn announces
 */
export function createGameView({ elements, announce, onCellChosen, showGameOver, onReviewStep }) {
  let drawn = null;
  const announcements = createAnnouncements();
  const afterMarksDrawn = createMarksWait(elements.gameBoard);
  const celebration = createWinCelebration(elements.gameBoard);
  const onBoardClick = (event) => {
    const cell = event.target instanceof Element ? event.target.closest(CELL_SELECTOR) : null;
    if (cell && elements.gameBoard.contains(cell)) onCellChosen(Number(cell.dataset.index));
  };
  elements.gameBoard.addEventListener('keydown', (event) => {
    const step = drawn?.review ? reviewStepOfKey(event) : null;
    if (step === null) {
      handleBoardKey(event, elements, onCellChosen);
    } else {
      event.preventDefault();
      onReviewStep(step);
    }
  });
  /* The board's side follows the window, and the line must stay on its cells. */
  new ResizeObserver(() => {
    if (drawn && lineShown(drawn) !== null) drawing.placeWinningLine(shownOutcome(drawn).combination);
  }).observe(elements.gameBoard);
  return {
    draw(snapshot) {
      drawScreens(elements, snapshot);
      /* Before the first match there is no game screen to draw. */
      if (snapshot.gridSize === null) return;
      drawScoreCards(drawn, snapshot);
      drawBoard(elements, drawn, snapshot, onBoardClick);
      markLastMoves(snapshot.lastMoves, snapshot.board, snapshot.gridSize);
      drawHint(elements, drawn, snapshot);
      drawMatchTools(elements, snapshot);
      afterMarksDrawn(() => {
        drawTurn(elements, snapshot);
        drawResultReason(elements, snapshot);
      });
      drawWinningLine(drawn, snapshot, celebration);
      drawReview(elements, snapshot);
      drawOutcome(elements, snapshot);
      announceChange(announce, announcements, snapshot);
      drawn = snapshot;
    },
    showGameOver,
    hear: announcements.hear,
  };
}

/**
 * Arrows move the focus between cells; Enter and Space choose the focused
 * cell, which the game accepts or refuses exactly as it does a click.
 * @param {KeyboardEvent} event
 */
function handleBoardKey(event, elements, onCellChosen) {
  const cell = event.target instanceof Element ? event.target.closest(CELL_SELECTOR) : null;
  if (!cell || event.altKey || event.metaKey) return;
  const index = Number(cell.dataset.index);
  if (isNavigationKey(event.key)) {
    event.preventDefault();
    const gridSize = Number(elements.gameBoard.dataset.gridSize);
    drawing.rovingFocusTo(cellAfterKey(index, gridSize, event), true);
  } else if (CHOOSE_KEYS.includes(event.key) && !event.ctrlKey) {
    /* Space would otherwise scroll the page. */
    event.preventDefault();
    onCellChosen(index);
  }
}

function drawScreens(elements, { isMatchOpen }) {
  setShown(elements.mainMenu, !isMatchOpen);
  setShown(elements.gameScreen, isMatchOpen);
}

/** What a score card shows of its seat, whose symbol and colour follow from its place, in the language shown; the cards are rebuilt only when that changes. */
function cardFaces(players) {
  return JSON.stringify([currentLanguage(), ...players.map(({ card }) => [card.name, card.tag])]);
}

function drawScoreCards(drawn, { players, scores, ties }) {
  if (!drawn || cardFaces(drawn.players) !== cardFaces(players)) {
    scoreboard.createScoreboard(players, players.map(({ card }) => card.name), players.map(({ card }) => card.tag));
  }
  scoreboard.updateSessionScores(scores, ties);
}

/**
 * A new board size builds a new board; otherwise only cells that changed are
 * drawn. A cell that lost its shape (a new match, a step back in review) or
 * a change into or out of review redraws every cell.
 */
function drawBoard(elements, drawn, { gridSize, board, review, isBoardLocked }, onBoardClick) {
  const isReview = review !== null;
  const isNewBoard = !drawn || drawn.gridSize !== gridSize;
  if (isNewBoard) {
    const hadFocus = elements.gameBoard.contains(document.activeElement);
    drawing.createBoard(gridSize, onBoardClick);
    if (hadFocus) drawing.rovingCell()?.focus();
  } else if (!drawn.isMatchOpen) {
    /* A board shown again from the menu starts from its first cell, as a new one does. */
    drawing.rovingFocusTo(0, false);
  }
  const before = isNewBoard ? [] : drawn.board;
  const isRedraw = isNewBoard || (drawn.review !== null) !== isReview
    || before.some((seat, cell) => seat !== null && seat !== board[cell]);
  if (isRedraw) drawing.clearCells(isReview);
  board.forEach((seat, cell) => {
    if (seat !== null && (isRedraw || before[cell] !== seat)) drawing.showSeatInCell(cell, seat);
  });
  elements.gameBoard.classList.toggle(BOARD_LOCK_CLASS, isBoardLocked);
}

/**
 * The hint's mark goes on or off only when the hint changes; a board redrawn
 * under it has no mark to keep. Its words beside the turn line stay as long.
 */
function drawHint(elements, drawn, { hint, gridSize, review }) {
  const isShown = hint !== null && hint.cell !== null;
  setShown(elements.hintWords, review === null);
  elements.hintWords.textContent = isShown ? hintWords(hint.cell, gridSize) : '';
  if (drawn && drawn.hint?.cell === hint?.cell && drawn.hint?.seat === hint?.seat) return;
  drawing.markHintCell(isShown ? hint.cell : null, isShown ? hint.seat : null);
}

/**
 * Why a tool is not offered now, its tooltip from TOOL_TIPS. Undo still acts while a computer is to move
 * (it takes back the person's move and drops the answer to come), so only hint waits then.
 */
function toolRefusal(tips, { isGameActive, turn }) {
  if (!isGameActive) return tips.matchOver;
  if (turn?.isComputer && tips.computerToMove) return tips.computerToMove;
  return tips.nothingYet ?? tips.offered;
}

/**
 * Shown as off (aria-disabled, so the focus can still reach them and hear
 * why) when the match would refuse them, the reason in the tooltip. A
 * control that turns off under the focus hands it to the board, where play
 * goes on.
 */
function drawMatchTools(elements, snapshot) {
  const tools = [[elements.undoBtn, snapshot.canUndo, TOOL_TIPS.undo], [elements.hintBtn, snapshot.canHint, TOOL_TIPS.hint]];
  for (const [button, isOffered, tips] of tools) {
    const isTurningOff = !isOffered && !isOff(button) && document.activeElement === button;
    button.setAttribute('aria-disabled', String(!isOffered));
    /* Hint has nothing to wait for on a person's turn; a review, the one other such state, hides both. */
    button.title = t(isOffered ? tips.offered : toolRefusal(tips, snapshot));
    if (isTurningOff) drawing.rovingCell()?.focus();
  }
}

/** @param {Element} button */
function isOff(button) {
  return button.getAttribute('aria-disabled') === 'true';
}

/** Once the match is over, the turn line tells how it ended instead of claiming a turn. */
function drawTurn(elements, { turn, outcome }) {
  if (turn) {
    scoreboard.updateTurnIndicator(turn.seat, turn, seatColor(turn.seat));
  } else if (outcome) {
    scoreboard.updateTurnIndicator(null, outcome, seatColor(outcome.seat));
  } else {
    scoreboard.highlightCard(null);
  }
}

/** How the match shown ended: in review, only once its last move is shown. */
function shownOutcome({ review, outcome, reviewOutcome }) {
  return review === null ? outcome : reviewOutcome;
}

/** The line a snapshot strikes through, as text to compare; null when it shows none. */
function lineShown(snapshot) {
  const combination = snapshot.isMatchOpen ? shownOutcome(snapshot)?.combination : null;
  return combination ? combination.join() : null;
}

/** The line grows once, when it first appears, and its cells celebrate after it; any other change leaves both or ends them. */
function drawWinningLine(drawn, snapshot, celebration) {
  const line = lineShown(snapshot);
  if (line === (drawn && lineShown(drawn))) return;
  if (line === null) {
    drawing.hideWinningLine();
    celebration.stop();
  } else {
    const { combination } = shownOutcome(snapshot);
    drawing.drawWinningLine(combination);
    celebration.celebrate(combination);
  }
}

/** Something is said only when something a player follows has changed. */
function announceChange(announce, announcements, snapshot) {
  const text = announcements.told(snapshot);
  if (text !== null) announce(text);
}

/** The game-over dialog's text is set when the match ends, before the dialog opens. */
function drawOutcome(elements, { outcome }) {
  if (outcome) writeOutcome(elements, outcome);
}

/** Why a tie was called early stands under the turn line's result, and shows with it. */
function drawResultReason(elements, { outcome, review }) {
  const reason = review === null ? outcome?.reason ?? null : null;
  elements.resultReason.textContent = reason ? t(reason) : '';
  setShown(elements.resultReason, reason !== null);
}
