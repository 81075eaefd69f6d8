/**
 * What each control of the menus and dialogs does: records the choices a
 * match is set up from, opens and closes dialogs, and hands everything about
 * the match to the GameManager, which has the view draw it.
 */

import { GAME_MODE_PVA, GAME_MODE_PVP } from '../game/game-manager.js';
import { closeDialog, firstOpenDialog, openDialog } from './dialogs.js';
import { hide, isShown, show, toggleShown } from './elements.js';
import { saveUsername, updateLeaderboard } from './player-records.js';
import * as replayHooks from './replay-hooks.js';

/** @typedef {import('./replay-hooks.js').PageContext} PageContext */

const COMPUTER_MATCH_SEATS = 2;
const CELL_SELECTOR = '.cell';
const SAVED_TEXT = 'Saved!';
/** The arrow of "Manage Data" points up while the section is unfolded. */
const ARROW_UP_CLASS = 'rotate-180';

/**
 * Leaves the game screen, and the match with it: a pending computer move or
 * game-over dialog is dropped and the board unlocked.
 * @param {PageContext} context
 */
export function showMainMenu(context) {
  const { manager, elements } = context;
  closeDialog(elements.gameOverModal);
  closeDialog(elements.inGameMenuModal);
  manager.leaveMatch();
  hide(elements.gameScreen);
  show(elements.mainMenu);
  updateLeaderboard(context);
}

/** "Game Modes". @param {PageContext} context */
export function openModes({ elements }) {
  openDialog(elements.modesModal);
}

/** "Player vs AI": who opens is asked first. @param {PageContext} context */
export function openWhoStarts({ elements }) {
  openDialog(elements.whoStartsModal);
}

/** "2 Players", "3 Players" or "4 Players". @param {PageContext} context @param {number} numPlayers */
export function chooseMode({ manager, elements }, numPlayers) {
  manager.numPlayers = numPlayers;
  manager.gameMode = GAME_MODE_PVP;
  closeDialog(elements.modesModal);
  manager.startGame();
}

/** "Player Starts" or "AI Starts"; the level is asked next. @param {PageContext} context @param {string} whoStarts */
export function chooseStarter({ manager, elements }, whoStarts) {
  manager.whoStarts = whoStarts;
  closeDialog(elements.whoStartsModal);
  openDialog(elements.difficultyModal);
}

/** "Easy", "Medium" or "Hard (Unbeatable)". @param {PageContext} context @param {string} aiDifficulty */
export function chooseDifficulty({ manager, elements }, aiDifficulty) {
  manager.aiDifficulty = aiDifficulty;
  manager.numPlayers = COMPUTER_MATCH_SEATS;
  manager.gameMode = GAME_MODE_PVA;
  closeDialog(elements.difficultyModal);
  manager.startGame();
}

/** The pause menu is only a dialog: nothing of the match stops beneath it. @param {PageContext} context */
export function openPauseMenu({ elements }) {
  openDialog(elements.inGameMenuModal);
}

/** @param {PageContext} context */
export function resume({ elements }) {
  closeDialog(elements.inGameMenuModal);
}

/** A fresh board with the same seats, level and opener; the series counters carry over. @param {PageContext} context */
export function playAgain({ manager, elements }) {
  manager.resetGame();
  closeDialog(elements.gameOverModal);
}

/** A match is stored at most once from its dialog; a refused save leaves the button as it was. @param {PageContext} context */
export function saveReplayFromGameOver(context) {
  if (!replayHooks.saveReplay(context).ok) return;
  context.elements.saveReplayBtn.textContent = SAVED_TEXT;
  context.elements.saveReplayBtn.disabled = true;
}

/** @param {PageContext} context */
export function reviewGame(context) {
  replayHooks.startReviewMode(context);
}

/** @param {PageContext} context */
export function openReplays(context) {
  replayHooks.loadReplays(context);
  openDialog(context.elements.replaysModal);
}

/** @param {PageContext} context */
export function importReplay(context) {
  replayHooks.importReplay(context);
}

/** @param {PageContext} context */
export function openLeaderboard(context) {
  updateLeaderboard(context);
  openDialog(context.elements.leaderboardModal);
}

/**
 * Always opens folded. The name field is left as it is, so a name typed and
 * not saved is still there.
 * @param {PageContext} context
 */
export function openSettings({ elements }) {
  hide(elements.manageDataContent);
  elements.manageDataArrow.classList.remove(ARROW_UP_CLASS);
  openDialog(elements.settingsModal);
}

/** @param {PageContext} context */
export function toggleManageData({ elements }) {
  toggleShown(elements.manageDataContent);
  elements.manageDataArrow.classList.toggle(ARROW_UP_CLASS);
}

/** The dialog closes whether or not a name was stored. @param {PageContext} context */
export function saveAndCloseSettings(context) {
  saveUsername(context);
  closeDialog(context.elements.settingsModal);
}

/** @param {PageContext} context */
export function openDeleteConfirm({ elements }) {
  openDialog(elements.deleteConfirmModal);
}

/** @param {PageContext} context */
export function cancelDelete({ elements }) {
  closeDialog(elements.deleteConfirmModal);
}

/**
 * Escape closes the first open dialog in document order and only that one;
 * with none open on the game screen it opens the pause menu.
 * @param {PageContext} context
 */
export function handleEscape(context) {
  const dialog = firstOpenDialog(context.elements.dialogs);
  if (dialog) {
    closeDialog(dialog);
  } else if (isShown(context.elements.gameScreen)) {
    openPauseMenu(context);
  }
}

/**
 * A click on the board counts for the cell holding its target (a drawn
 * shape included); the manager decides whether the move stands.
 * @param {PageContext} context
 * @param {MouseEvent} event
 */
export function handleCellClick({ manager, elements }, event) {
  const cell = event.target instanceof Element ? event.target.closest(CELL_SELECTOR) : null;
  if (!cell || !elements.gameBoard.contains(cell)) return;
  manager.handleCellClick(cell.getAttribute('data-index'));
}
