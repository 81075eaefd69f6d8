/**
 * Review mode on the game screen: a finished match or a saved replay, drawn
 * move by move from the empty board with the controls bar under it. Every
 * step is replayed through the match rules; nothing is played or stored.
 */

import { REVIEW_START_INDEX, reviewSetup, reviewView, stepReviewIndex } from '../records/review.js';
import * as actuator from './actuator.js';
import { closeDialog } from './dialogs.js';
import { hide, show } from './elements.js';
import { seatNamesOf } from './html-actuator.js';

/** @typedef {import('./replay-hooks.js').PageContext} PageContext */

const EXIT_BUTTON_ID = 'review-exit-btn';
const BUTTON_SELECTOR = 'button';

/** How many moves the board shows, less one: -1 is the empty board. */
let currentReviewIndex = REVIEW_START_INDEX;

/**
 * Enters review at the empty board: with a record, its seats, names, board
 * and moves; without one, the match just ended as it stands. The manager
 * takes the record first, so one it cannot replay changes nothing on screen.
 * @param {PageContext} context
 * @param {object} [record] a checked ReplayRecord
 */
export function startReviewMode(context, record) {
  const { manager, elements } = context;
  manager.enterReview(record);
  hide(elements.mainMenu);
  closeDialog(elements.gameOverModal);
  show(elements.gameScreen);
  show(elements.reviewControls);
  hide(elements.turnIndicatorContainer);
  actuator.hideWinningLine();
  if (record) showRecord(context, reviewSetup(record).playerNames);
  currentReviewIndex = REVIEW_START_INDEX;
  updateReviewUI(context);
}

/**
 * Fresh cards (all 0, none active) and an empty board for the record's
 * seats. A file without names gets those of a live match of the last mode.
 * @param {PageContext} context
 * @param {string[] | null} playerNames
 */
function showRecord({ manager, view }, playerNames) {
  const names = playerNames ?? seatNamesOf(manager);
  actuator.createScoreboard(manager.players, names);
  view.createBoard(manager);
}

/**
 * Redraws the whole board from the first move up to currentReviewIndex,
 * then the counter and which step buttons can be pressed.
 * @param {PageContext} context
 */
export function updateReviewUI({ manager, elements }) {
  const frame = reviewView(manager.moveHistory, currentReviewIndex, manager.gridSize);
  elements.reviewCounter.textContent = frame.counterText;
  actuator.clearCells(true);
  frame.cells.forEach((seat, cell) => {
    if (seat !== null) actuator.showSeatInCell(cell, seat);
  });
  for (const [buttonId, isDisabled] of Object.entries(frame.disabledButtons)) {
    elements.reviewControls.querySelector(`#${buttonId}`).disabled = isDisabled;
  }
}

/**
 * One handler for the whole bar. A click that is on no step button (the
 * counter, a gap) still redraws the same state.
 * @param {PageContext} context
 * @param {MouseEvent} event
 */
export function handleReviewControlsClick(context, event) {
  const button = event.target instanceof Element ? event.target.closest(BUTTON_SELECTOR) : null;
  if (button?.id === EXIT_BUTTON_ID) {
    exitReviewMode(context);
    return;
  }
  currentReviewIndex = stepReviewIndex(button?.id, currentReviewIndex, context.manager.moveHistory.length);
  updateReviewUI(context);
}

/**
 * Gives the game screen its turn line back. The cells keep their review
 * marks and the match state the reviewed seats until the next match start.
 * @param {PageContext} context
 * @param {boolean} [returnToMenu]
 */
export function exitReviewMode(context, returnToMenu = true) {
  const { manager, elements } = context;
  hide(elements.reviewControls);
  show(elements.turnIndicatorContainer);
  manager.exitReview();
  if (returnToMenu) context.showMainMenu();
}
