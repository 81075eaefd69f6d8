/**
 * Wires every control once, at start, after the templates are in place, to
 * the intent it stands for: the menus', the settings', the seats dialog's,
 * the language setting's, the replay library's, the game-over dialog's, and
 * the review bar's steps and jumps, which go to the match itself. Nothing is
 * wired later except the board's cells, which the game view wires with
 * every board it builds.
 */

import { REVIEW_JUMP } from '../game/review.js';
import { REVIEW_BUTTON_IDS, REVIEW_JUMP_BUTTON_IDS } from './elements.js';
import { wireKeyboard } from './keyboard.js';
import { reviewStepOfKey } from './review-keys.js';

const CLOSE_CONTROL_SELECTOR = '.close-modal-btn';
const MODE_BUTTON_SELECTOR = '.mode-select-btn';
const STARTER_BUTTON_SELECTOR = '.starter-btn';
const DIFFICULTY_BUTTON_SELECTOR = '.difficulty-btn';
const DECIMAL = 10;
const REVIEW_EXIT_BUTTON_ID = 'review-exit-btn';
/** What each jump button of the review bar has the match do, by the button's id. */
const REVIEW_JUMPS_BY_BUTTON = Object.freeze({
  [REVIEW_JUMP_BUTTON_IDS[REVIEW_JUMP.TO_FIRST_MISTAKE]]: (manager) => manager.jumpToFirstMistake(),
  [REVIEW_JUMP_BUTTON_IDS[REVIEW_JUMP.BACK]]: (manager) => manager.jumpBack(),
});
/** The step each review button takes, by the button's id. */
const REVIEW_STEPS_BY_BUTTON = Object.freeze(
  Object.fromEntries(Object.entries(REVIEW_BUTTON_IDS).map(([step, buttonId]) => [buttonId, step])),
);

/** The one seat count "2 players" starts at once; more seats are filled in first. */
const TWO_SEATS = 2;

/**
 * What the controls stand for.
 * @typedef {object} Intents
 * @property {ReturnType<typeof import('./menus.js').createMenus>} menus
 * @property {ReturnType<typeof import('./settings-dialog.js').createSettingsDialog>} settings
 * @property {ReturnType<typeof import('./seats-dialog.js').createSeatsDialog>} seats
 * @property {ReturnType<typeof import('./language-setting.js').createLanguageSetting>} language
 * @property {ReturnType<typeof import('./look-setting.js').createLookSetting>} look
 * @property {ReturnType<typeof import('./sound-setting.js').createSoundSetting>} sound
 * @property {ReturnType<typeof import('./replay-library.js').createReplayLibrary>} library
 * @property {() => void} saveReplay the game-over dialog's "Save Replay"
 * @property {() => void} toggleFinalBoard the game-over dialog's "Show Board" and "Show Result"
 * @property {import('../game/game-manager.js').GameManager} match the review bar's steps and jumps
 */

/**
 * @param {Document} doc
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @param {ReturnType<typeof import('./dialogs.js').createDialogStack>} dialogs
 * @param {Intents} intents
 */
export function wireControls(doc, elements, dialogs, intents) {
  const { menus, settings, seats, language, look, sound, library, saveReplay, toggleFinalBoard } = intents;
  /* Controls wired one by one, by their name among the looked-up elements. */
  const directControls = [
    ['modesBtn', menus.openModes],
    ['pvaBtn', menus.openWhoStarts],
    ['replaysBtn', library.open],
    ['leaderboardBtn', menus.openLeaderboard],
    ['settingsBtn', settings.open],
    ['howToPlayBtn', menus.openHowToPlay],
    ['largerBoardsBtn', menus.openLargerBoards],
    ['howToPlayKeysBtn', menus.openShortcuts],
    ['hamburgerIcon', menus.openPauseMenu],
    ['undoBtn', menus.undoMove],
    ['hintBtn', menus.showHint],
    ['manageDataToggle', settings.toggleManageData],
    ['deleteDataBtn', settings.openDeleteConfirm],
    ['closeSettingsBtn', settings.saveAndClose],
    ['settingsAboutBtn', menus.openAbout],
    ['cancelDeleteBtn', settings.cancelDelete],
    ['confirmDeleteBtn', settings.confirmDelete],
    ['importReplayBtn', library.chooseFile],
    ['seatsStartBtn', seats.start],
    ['soundSwitch', sound.toggle],
  ];
  for (const [name, intent] of directControls) elements[name].addEventListener('click', () => intent());
  wireChoiceButtons(doc, menus, seats);
  wireDifficultyDialog(elements.difficultyModal, menus);
  /* Buttons of the template dialogs, by id; each dialog has one delegating handler. */
  wireButtonsById(elements.gameOverModal, {
    'save-replay-btn': saveReplay,
    'review-btn': menus.reviewGame,
    'quit-btn': menus.showMainMenu,
    'play-again-btn': menus.playAgain,
    'show-board-btn': toggleFinalBoard,
  });
  wireButtonsById(elements.inGameMenuModal, {
    'resume-btn': menus.resume,
    'pause-how-to-play-btn': menus.openHowToPlay,
    'shortcuts-btn': menus.openShortcuts,
    'pause-about-btn': menus.openAbout,
    'pause-sound-switch': sound.toggle,
    'quit-to-main-menu-btn': menus.showMainMenu,
  });
  wireCloseControls(doc, elements, dialogs);
  wireKeyboard(doc, { dialogs, nameField: elements.usernameInput, menus, saveAndCloseSettings: settings.saveAndClose });
  /* The name bound is kept as the name is typed, and once more when a composition is committed. */
  for (const type of ['input', 'compositionend']) elements.usernameInput.addEventListener(type, settings.boundTypedName);
  /* A language chosen shows at once, with no need to close Settings. */
  elements.languageChoice.addEventListener('change', () => language.choose());
  elements.lookChoice.addEventListener('change', () => look.choose());
  suppressContextMenu(doc);
  /* Rows come and go, so the list delegates to one handler. */
  elements.replaysList.addEventListener('click', library.clickList);
  elements.replayFileInput.addEventListener('change', () => library.importFile());
  wireReviewControls(elements.reviewControls, menus, intents.match);
}

/**
 * One handler for the whole review bar; a click on no button (the counter, a
 * gap) does nothing. Its step keys act wherever the focus is on the bar.
 */
function wireReviewControls(reviewControls, menus, match) {
  reviewControls.addEventListener('click', (event) => {
    const button = closestTo(event.target, 'button');
    if (button?.id === REVIEW_EXIT_BUTTON_ID) {
      menus.exitReview();
    } else if (button && Object.prototype.hasOwnProperty.call(REVIEW_STEPS_BY_BUTTON, button.id)) {
      match.stepReview(REVIEW_STEPS_BY_BUTTON[button.id]);
    } else if (button && Object.prototype.hasOwnProperty.call(REVIEW_JUMPS_BY_BUTTON, button.id)) {
      REVIEW_JUMPS_BY_BUTTON[button.id](match);
    }
  });
  reviewControls.addEventListener('keydown', (event) => {
    const step = reviewStepOfKey(event);
    if (step === null) return;
    /* Home and End would otherwise scroll the page. */
    event.preventDefault();
    match.stepReview(step);
  });
}

/** The static choice dialogs' buttons carry their value in a data attribute. */
function wireChoiceButtons(doc, menus, seats) {
  for (const button of doc.querySelectorAll(MODE_BUTTON_SELECTOR)) {
    const numPlayers = Number.parseInt(button.dataset.players, DECIMAL);
    const choose = numPlayers === TWO_SEATS ? menus.chooseMode : seats.open;
    button.addEventListener('click', () => choose(numPlayers));
  }
  for (const button of doc.querySelectorAll(STARTER_BUTTON_SELECTOR)) {
    button.addEventListener('click', () => menus.chooseStarter(button.dataset.starter));
  }
}

function wireDifficultyDialog(difficultyModal, menus) {
  difficultyModal.addEventListener('click', (event) => {
    const button = closestTo(event.target, DIFFICULTY_BUTTON_SELECTOR);
    if (button) menus.chooseDifficulty(button.dataset.difficulty);
  });
}

/** @param {Element} dialog @param {Readonly<Record<string, () => void>>} intentsById */
function wireButtonsById(dialog, intentsById) {
  dialog.addEventListener('click', (event) => {
    const button = closestTo(event.target, 'button');
    if (button && Object.prototype.hasOwnProperty.call(intentsById, button.id)) intentsById[button.id]();
  });
}

/** One page-wide handler: a close control closes the dialog its data-modal-id names. */
function wireCloseControls(doc, elements, dialogs) {
  doc.addEventListener('click', (event) => {
    const control = closestTo(event.target, CLOSE_CONTROL_SELECTOR);
    const dialogId = control?.dataset.modalId;
    const dialog = dialogId ? doc.getElementById(dialogId) : null;
    if (dialog && elements.dialogs.includes(dialog)) dialogs.close(dialog);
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
