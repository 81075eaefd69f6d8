/**
 * What each control of the menus and dialogs does: opens and closes dialogs,
 * and hands everything about the match to the GameManager, which has the
 * view draw it. The choices kept here are who opens a game against the
 * computer, asked before the level that starts it, and the kind of match
 * last started, which Ctrl+N starts again.
 */

import { GAME_MODE_PVA, GAME_MODE_PVP } from '../game/vocabulary.js';
import { isShown } from './elements.js';
import { closeGameOver } from './game-over-dialog.js';
import { showLeaderboard } from './player-records.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const COMPUTER_MATCH_SEATS = 2;

/**
 * Leaves the game screen, and the match with it: a pending computer move or
 * game-over dialog is dropped and the board unlocked.
 * @param {PageContext} context
 */
export function showMainMenu(context) {
  const { dialogs, elements, manager } = context;
  closeGameOver(context);
  dialogs.close(elements.inGameMenuModal);
  manager.leaveMatch();
  showLeaderboard(context);
  dialogs.settleFocus();
}

/** "Game Modes". @param {PageContext} context */
export function openModes({ dialogs, elements }) {
  dialogs.open(elements.modesModal);
}

/** "Player vs AI": who opens is asked first. @param {PageContext} context */
export function openWhoStarts({ dialogs, elements }) {
  dialogs.open(elements.whoStartsModal);
}

/** "2 Players"; three or four seats are filled in the seats dialog first. @param {PageContext} context @param {number} numPlayers */
export function chooseMode(context, numPlayers) {
  context.dialogs.close(context.elements.modesModal);
  startNewSeries(context, { gameMode: GAME_MODE_PVP, numPlayers });
}

/**
 * Starts a series and keeps its kind, seats included, for Ctrl+N.
 * @param {PageContext} context
 * @param {{ gameMode: string, numPlayers: number, seatLevels?: ReadonlyArray<string | null> }} kind
 */
export function startNewSeries({ manager, choices }, kind) {
  choices.lastMatch = kind;
  manager.startMatch(kind);
}

/** "Player Starts" or "AI Starts"; the level is asked next. @param {PageContext} context @param {string} whoStarts */
export function chooseStarter({ choices, dialogs, elements }, whoStarts) {
  choices.whoStarts = whoStarts;
  dialogs.close(elements.whoStartsModal);
  dialogs.open(elements.difficultyModal);
}

/** "Easy", "Medium" or "Hard (Unbeatable)". @param {PageContext} context @param {string} aiDifficulty */
export function chooseDifficulty(context, aiDifficulty) {
  const { manager, dialogs, elements, choices } = context;
  dialogs.close(elements.difficultyModal);
  choices.lastMatch = { gameMode: GAME_MODE_PVA, numPlayers: COMPUTER_MATCH_SEATS };
  manager.startMatch({ ...choices.lastMatch, whoStarts: choices.whoStarts, aiDifficulty });
}

/** The pause menu is only a dialog: nothing of the match stops beneath it. @param {PageContext} context */
export function openPauseMenu({ dialogs, elements }) {
  dialogs.open(elements.inGameMenuModal);
}

/** @param {PageContext} context */
export function resume({ dialogs, elements }) {
  dialogs.close(elements.inGameMenuModal);
}

/** A fresh board with the same seats, level and opener; the series counters carry over. @param {PageContext} context */
export function playAgain(context) {
  context.manager.playAgain();
  closeGameOver(context);
}

/** "Review Game": the match just ended, from its empty board. @param {PageContext} context */
export function reviewGame(context) {
  closeGameOver(context, { isOpenerSkipped: true });
  context.manager.enterReview();
}

/** @param {PageContext} context @param {string} step */
export function stepReview({ manager }, step) {
  manager.stepReview(step);
}

/** "First mistake" in the review bar. @param {PageContext} context */
export function jumpToFirstMistake({ manager }) {
  manager.jumpToFirstMistake();
}

/** "Back to where you were" in the review bar. @param {PageContext} context */
export function jumpBack({ manager }) {
  manager.jumpBack();
}

/** "Exit" under a review goes back to the main menu. @param {PageContext} context */
export function exitReview(context) {
  context.manager.exitReview();
  showMainMenu(context);
}

/** @param {PageContext} context */
export function openLeaderboard(context) {
  showLeaderboard(context);
  context.dialogs.open(context.elements.leaderboardModal);
}

/**
 * Escape closes the dialog in front and only that one; with none open on
 * the game screen it opens the pause menu.
 * @param {PageContext} context
 */
export function handleEscape(context) {
  if (!context.dialogs.closeFront() && isShown(context.elements.gameScreen)) openPauseMenu(context);
}

/** F1 or Ctrl+?, and the pause menu's "Keyboard Shortcuts". @param {PageContext} context */
export function openShortcuts({ dialogs, elements }) {
  dialogs.open(elements.shortcutsModal);
}

/** "About Zorvane", in the settings dialog and the pause menu. @param {PageContext} context */
export function openAbout({ dialogs, elements }) {
  dialogs.open(elements.aboutModal);
}

/**
 * Ctrl+N: during a match a fresh board as "Play Again" gives it; elsewhere a
 * new series of the kind last started, if any was. A dialog that asks
 * something (settings, a choice, the library) keeps the key from acting, as
 * a modal dialog keeps a window's shortcuts.
 * @param {PageContext} context
 */
export function startNewMatchOfSameKind(context) {
  const { manager, dialogs, elements, choices } = context;
  const matchDialogs = [elements.gameOverModal, elements.inGameMenuModal];
  const isAsking = elements.dialogs.some((dialog) => isShown(dialog) && !matchDialogs.includes(dialog));
  if (isAsking) return;
  const { isMatchOpen, review } = manager.snapshot();
  if (isMatchOpen && review === null) {
    manager.playAgain();
  } else if (choices.lastMatch) {
    startNewSeries(context, choices.lastMatch);
  } else {
    return;
  }
  closeGameOver(context);
  dialogs.close(elements.inGameMenuModal);
  dialogs.settleFocus();
}

/**
 * Whether a key meant for the game screen may act: the screen is shown and
 * no dialog lies over it, as a modal dialog keeps a window's shortcuts.
 * @param {PageContext} context
 */
function isGameScreenInFront({ elements }) {
  return isShown(elements.gameScreen) && !elements.dialogs.some(isShown);
}

/** "Undo move", or Ctrl+Z over the game screen; the manager decides whether there is a move to take back. @param {PageContext} context */
export function undoMove(context) {
  if (isGameScreenInFront(context)) context.manager.undoMove();
}

/** "Hint", or Ctrl+H over the game screen; the manager decides whether a hint may be shown. @param {PageContext} context */
export function showHint(context) {
  if (isGameScreenInFront(context)) context.manager.showHint();
}

/** The manager decides whether the move stands. @param {PageContext} context @param {number} index */
export function chooseCell({ manager }, index) {
  manager.handleCellClick(index);
}
