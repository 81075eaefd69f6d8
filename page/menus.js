/**
 * What each control of the menus and dialogs does: opens and closes dialogs,
 * and hands everything about the match to the GameManager, which has the
 * view draw it. The one choice kept here is who opens a game against the
 * computer, asked before the level that starts it.
 */

import { GAME_MODE_PVA, GAME_MODE_PVP } from '../game/vocabulary.js';
import { firstOpenDialog, hide, isShown, show, toggleShown } from './elements.js';
import { applyTypedUsername, showLeaderboard } from './player-records.js';
import { chooseReplayFile, saveFinishedMatch, showReplayList } from './replay-library.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const COMPUTER_MATCH_SEATS = 2;
const SAVED_TEXT = 'Saved!';
/** The arrow of "Manage Data" points up while the section is unfolded. */
const ARROW_UP_CLASS = 'rotate-180';

/**
 * Leaves the game screen, and the match with it: a pending computer move or
 * game-over dialog is dropped and the board unlocked.
 * @param {PageContext} context
 */
export function showMainMenu(context) {
  hide(context.elements.gameOverModal);
  hide(context.elements.inGameMenuModal);
  context.manager.leaveMatch();
  showLeaderboard(context);
}

/** "Game Modes". @param {PageContext} context */
export function openModes({ elements }) {
  show(elements.modesModal);
}

/** "Player vs AI": who opens is asked first. @param {PageContext} context */
export function openWhoStarts({ elements }) {
  show(elements.whoStartsModal);
}

/** "2 Players", "3 Players" or "4 Players". @param {PageContext} context @param {number} numPlayers */
export function chooseMode({ manager, elements }, numPlayers) {
  hide(elements.modesModal);
  manager.startMatch({ gameMode: GAME_MODE_PVP, numPlayers });
}

/** "Player Starts" or "AI Starts"; the level is asked next. @param {PageContext} context @param {string} whoStarts */
export function chooseStarter({ choices, elements }, whoStarts) {
  choices.whoStarts = whoStarts;
  hide(elements.whoStartsModal);
  show(elements.difficultyModal);
}

/** "Easy", "Medium" or "Hard (Unbeatable)". @param {PageContext} context @param {string} aiDifficulty */
export function chooseDifficulty({ manager, elements, choices }, aiDifficulty) {
  hide(elements.difficultyModal);
  manager.startMatch({
    gameMode: GAME_MODE_PVA, numPlayers: COMPUTER_MATCH_SEATS, whoStarts: choices.whoStarts, aiDifficulty,
  });
}

/** The pause menu is only a dialog: nothing of the match stops beneath it. @param {PageContext} context */
export function openPauseMenu({ elements }) {
  show(elements.inGameMenuModal);
}

/** @param {PageContext} context */
export function resume({ elements }) {
  hide(elements.inGameMenuModal);
}

/** A fresh board with the same seats, level and opener; the series counters carry over. @param {PageContext} context */
export function playAgain({ manager, elements }) {
  manager.playAgain();
  hide(elements.gameOverModal);
}

/** A match is stored at most once from its dialog; a refused save leaves the button as it was. @param {PageContext} context */
export function saveReplayFromGameOver(context) {
  if (!saveFinishedMatch(context).ok) return;
  context.elements.saveReplayBtn.textContent = SAVED_TEXT;
  context.elements.saveReplayBtn.disabled = true;
}

/** "Review Game": the match just ended, from its empty board. @param {PageContext} context */
export function reviewGame({ manager, elements }) {
  hide(elements.gameOverModal);
  manager.enterReview();
}

/** @param {PageContext} context @param {string} step */
export function stepReview({ manager }, step) {
  manager.stepReview(step);
}

/** "Exit" under a review goes back to the main menu. @param {PageContext} context */
export function exitReview(context) {
  context.manager.exitReview();
  showMainMenu(context);
}

/** "Replays": the list is rebuilt from the store before the dialog opens. @param {PageContext} context */
export function openReplays(context) {
  showReplayList(context);
  show(context.elements.replaysModal);
}

/** "Open" in the replays dialog. @param {PageContext} context */
export function importReplay(context) {
  chooseReplayFile(context);
}

/** @param {PageContext} context */
export function openLeaderboard(context) {
  showLeaderboard(context);
  show(context.elements.leaderboardModal);
}

/**
 * Always opens folded. The name field is left as it is, so a name typed and
 * not saved is still there.
 * @param {PageContext} context
 */
export function openSettings({ elements }) {
  hide(elements.manageDataContent);
  elements.manageDataArrow.classList.remove(ARROW_UP_CLASS);
  show(elements.settingsModal);
}

/** @param {PageContext} context */
export function toggleManageData({ elements }) {
  toggleShown(elements.manageDataContent);
  elements.manageDataArrow.classList.toggle(ARROW_UP_CLASS);
}

/** The dialog closes whether or not a name was stored. @param {PageContext} context */
export function saveAndCloseSettings(context) {
  applyTypedUsername(context);
  hide(context.elements.settingsModal);
}

/** @param {PageContext} context */
export function openDeleteConfirm({ elements }) {
  show(elements.deleteConfirmModal);
}

/** @param {PageContext} context */
export function cancelDelete({ elements }) {
  hide(elements.deleteConfirmModal);
}

/**
 * Escape closes the first open dialog in document order and only that one;
 * with none open on the game screen it opens the pause menu.
 * @param {PageContext} context
 */
export function handleEscape(context) {
  const dialog = firstOpenDialog(context.elements.dialogs);
  if (dialog) {
    hide(dialog);
  } else if (isShown(context.elements.gameScreen)) {
    openPauseMenu(context);
  }
}

/** The manager decides whether the move stands. @param {PageContext} context @param {string} index */
export function chooseCell({ manager }, index) {
  manager.handleCellClick(index);
}
