/**
 * Wires every control once, at start, after the templates are in place.
 * Each event becomes one intent of the menus; nothing is wired later except
 * the board's cells, which the game view wires with every board it builds.
 */

import { REVIEW_JUMP } from '../game/review.js';
import { REVIEW_BUTTON_IDS, REVIEW_JUMP_BUTTON_IDS } from './elements.js';
import { saveReplayFromGameOver } from './game-over-dialog.js';
import { wireKeyboard } from './keyboard.js';
import { chooseLanguage } from './language-setting.js';
import * as menus from './menus.js';
import { chooseReplayFile } from './replay-import.js';
import { clickReplayList, importReplayFile, openReplayLibrary } from './replay-library.js';
import * as seats from './seats-dialog.js';
import * as settings from './settings-dialog.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const CLOSE_CONTROL_SELECTOR = '.close-modal-btn';
const MODE_BUTTON_SELECTOR = '.mode-select-btn';
const STARTER_BUTTON_SELECTOR = '.starter-btn';
const DIFFICULTY_BUTTON_SELECTOR = '.difficulty-btn';
const DECIMAL = 10;
const REVIEW_EXIT_BUTTON_ID = 'review-exit-btn';
/** What each jump button of the review bar does, by the button's id. */
const REVIEW_JUMPS_BY_BUTTON = Object.freeze({
  [REVIEW_JUMP_BUTTON_IDS[REVIEW_JUMP.TO_FIRST_MISTAKE]]: menus.jumpToFirstMistake,
  [REVIEW_JUMP_BUTTON_IDS[REVIEW_JUMP.BACK]]: menus.jumpBack,
});
/** The step each review button takes, by the button's id. */
const REVIEW_STEPS_BY_BUTTON = Object.freeze(
  Object.fromEntries(Object.entries(REVIEW_BUTTON_IDS).map(([step, buttonId]) => [buttonId, step])),
);

/** Controls wired one by one, by their name among the looked-up elements. */
const DIRECT_CONTROLS = Object.freeze([
  ['modesBtn', menus.openModes],
  ['pvaBtn', menus.openWhoStarts],
  ['replaysBtn', openReplayLibrary],
  ['leaderboardBtn', menus.openLeaderboard],
  ['settingsBtn', settings.openSettings],
  ['hamburgerIcon', menus.openPauseMenu],
  ['undoBtn', menus.undoMove],
  ['hintBtn', menus.showHint],
  ['manageDataToggle', settings.toggleManageData],
  ['deleteDataBtn', settings.openDeleteConfirm],
  ['closeSettingsBtn', settings.saveAndCloseSettings],
  ['settingsAboutBtn', menus.openAbout],
  ['cancelDeleteBtn', settings.cancelDelete],
  ['confirmDeleteBtn', settings.confirmDelete],
  ['importReplayBtn', ({ elements }) => chooseReplayFile(elements)],
  ['seatsStartBtn', seats.startSeats],
]);

/** The one seat count "2 Players" starts at once; more seats are filled in first. */
const TWO_SEATS = 2;

/** Buttons of the template dialogs, by id; each dialog has one delegating handler. */
const GAME_OVER_BUTTONS = Object.freeze({
  'save-replay-btn': saveReplayFromGameOver,
  'review-btn': menus.reviewGame,
  'quit-btn': menus.showMainMenu,
  'play-again-btn': menus.playAgain,
});
const PAUSE_MENU_BUTTONS = Object.freeze({
  'resume-btn': menus.resume,
  'shortcuts-btn': menus.openShortcuts,
  'pause-about-btn': menus.openAbout,
  'quit-to-main-menu-btn': menus.showMainMenu,
});

/**
 * @param {Document} doc
 * @param {PageContext} context
 */
export function wireControls(doc, context) {
  wireDirectControls(context);
  wireChoiceButtons(doc, context);
  wireDifficultyDialog(context);
  wireButtonsById(context.elements.gameOverModal, GAME_OVER_BUTTONS, context);
  wireButtonsById(context.elements.inGameMenuModal, PAUSE_MENU_BUTTONS, context);
  wireCloseControls(doc, context);
  wireKeyboard(doc, context);
  wireNameField(context);
  wireLanguageChoice(context);
  suppressContextMenu(doc);
  wireReplayControls(context);
  wireReviewControls(context);
}

/** The name bound is kept as the name is typed, and once more when a composition is committed. */
function wireNameField(context) {
  for (const type of ['input', 'compositionend']) {
    context.elements.usernameInput.addEventListener(type, (event) => settings.boundTypedName(context, event));
  }
}

/** A language chosen shows at once, with no need to close Settings. @param {PageContext} context */
function wireLanguageChoice(context) {
  context.elements.languageChoice.addEventListener('change', () => chooseLanguage(context));
}

/** Rows come and go, so the list delegates to one handler. @param {PageContext} context */
function wireReplayControls(context) {
  const { elements } = context;
  elements.replaysList.addEventListener('click', (event) => clickReplayList(context, event));
  elements.replayFileInput.addEventListener('change', () => importReplayFile(context));
}

/** One handler for the whole review bar; a click on no button (the counter, a gap) does nothing. */
function wireReviewControls(context) {
  context.elements.reviewControls.addEventListener('click', (event) => {
    const button = closestTo(event.target, 'button');
    if (button?.id === REVIEW_EXIT_BUTTON_ID) {
      menus.exitReview(context);
    } else if (button && Object.prototype.hasOwnProperty.call(REVIEW_STEPS_BY_BUTTON, button.id)) {
      menus.stepReview(context, REVIEW_STEPS_BY_BUTTON[button.id]);
    } else if (button && Object.prototype.hasOwnProperty.call(REVIEW_JUMPS_BY_BUTTON, button.id)) {
      REVIEW_JUMPS_BY_BUTTON[button.id](context);
    }
  });
}

/** @param {PageContext} context */
function wireDirectControls(context) {
  for (const [name, intent] of DIRECT_CONTROLS) {
    context.elements[name].addEventListener('click', () => intent(context));
  }
}

/** The static choice dialogs' buttons carry their value in a data attribute. */
function wireChoiceButtons(doc, context) {
  for (const button of doc.querySelectorAll(MODE_BUTTON_SELECTOR)) {
    const numPlayers = Number.parseInt(button.dataset.players, DECIMAL);
    const choose = numPlayers === TWO_SEATS ? menus.chooseMode : seats.openSeats;
    button.addEventListener('click', () => choose(context, numPlayers));
  }
  for (const button of doc.querySelectorAll(STARTER_BUTTON_SELECTOR)) {
    button.addEventListener('click', () => menus.chooseStarter(context, button.dataset.starter));
  }
}

/** @param {PageContext} context */
function wireDifficultyDialog(context) {
  context.elements.difficultyModal.addEventListener('click', (event) => {
    const button = closestTo(event.target, DIFFICULTY_BUTTON_SELECTOR);
    if (button) menus.chooseDifficulty(context, button.dataset.difficulty);
  });
}

/**
 * @param {Element} dialog
 * @param {Readonly<Record<string, (context: PageContext) => void>>} intentsById
 * @param {PageContext} context
 */
function wireButtonsById(dialog, intentsById, context) {
  dialog.addEventListener('click', (event) => {
    const button = closestTo(event.target, 'button');
    if (button && Object.prototype.hasOwnProperty.call(intentsById, button.id)) intentsById[button.id](context);
  });
}

/** One page-wide handler: a close control closes the dialog its data-modal-id names. */
function wireCloseControls(doc, context) {
  doc.addEventListener('click', (event) => {
    const control = closestTo(event.target, CLOSE_CONTROL_SELECTOR);
    const dialogId = control?.dataset.modalId;
    const dialog = dialogId ? doc.getElementById(dialogId) : null;
    if (dialog && context.elements.dialogs.includes(dialog)) context.dialogs.close(dialog);
  });
}

/** The page offers no context menu anywhere, as a native window would not. */
function suppressContextMenu(doc) {
  doc.addEventListener('contextmenu', (event) => event.preventDefault());
}

/** @param {EventTarget | null} target @param {string} selector */
function closestTo(target, selector) {
  return target instanceof Element ? target.closest(selector) : null;
}
