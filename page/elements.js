/**
 * Looking up the page's fixed elements, and showing or hiding them. Screens
 * and dialogs alike are shown by dropping the class `hidden`; several
 * dialogs may be open at once.
 */

import { REVIEW_JUMP, REVIEW_STEP } from '../game/review.js';

const HIDDEN_CLASS = 'hidden';
const DIALOG_SELECTOR = '[id$="-modal"]';

/** The review bar's step buttons, by the step each takes. */
export const REVIEW_BUTTON_IDS = Object.freeze({
  [REVIEW_STEP.FIRST]: 'review-start-btn',
  [REVIEW_STEP.PREVIOUS]: 'review-prev-btn',
  [REVIEW_STEP.NEXT]: 'review-next-btn',
  [REVIEW_STEP.LAST]: 'review-end-btn',
});

/** The review bar's jump buttons, by the jump each makes. */
export const REVIEW_JUMP_BUTTON_IDS = Object.freeze({
  [REVIEW_JUMP.TO_FIRST_MISTAKE]: 'review-mistake-btn',
  [REVIEW_JUMP.BACK]: 'review-back-btn',
});

/** The ids the script needs at start, by the name it uses for each. */
const ELEMENT_IDS = Object.freeze({
  mainMenu: 'main-menu',
  gameScreen: 'game-screen',
  usernameDisplay: 'username-display',
  hamburgerIcon: 'hamburger-icon',
  undoBtn: 'undo-btn',
  hintBtn: 'hint-btn',
  scoresContainer: 'scores-container',
  gameBoard: 'game-board',
  turnIndicatorContainer: 'turn-indicator-container',
  turnIndicator: 'turn-indicator',
  resultReason: 'result-reason',
  hintWords: 'hint-words',
  reviewControls: 'review-controls',
  reviewCounter: 'review-counter',
  reviewAnalysis: 'review-analysis',
  reviewJudgement: 'review-judgement',
  reviewBetter: 'review-better',
  reviewValue: 'review-value',
  reviewReason: 'review-reason',
  winnerText: 'winner-text',
  gameOverReason: 'game-over-reason',
  saveReplayBtn: 'save-replay-btn',
  recordsNotice: 'records-notice',
  recordsStatus: 'records-status',
  deleteNotice: 'delete-notice',
  settingsNotice: 'settings-notice',
  usernameInput: 'username-input',
  languageChoice: 'language-choice',
  lookChoice: 'look-choice',
  soundSwitch: 'sound-switch',
  pauseSoundSwitch: 'pause-sound-switch',
  manageDataContent: 'manage-data-content',
  manageDataArrow: 'manage-data-arrow',
  replaysList: 'replays-list',
  replaysMessage: 'replays-message',
  replaysTotal: 'replays-total',
  replayFileInput: 'replay-file-input',
  leaderboardName: 'leaderboard-p1-name',
  leaderboardX: 'leaderboard-x',
  leaderboardO: 'leaderboard-o',
  leaderboardTies: 'leaderboard-ties',
  modesBtn: 'modes-btn',
  pvaBtn: 'pva-btn',
  replaysBtn: 'replays-btn',
  leaderboardBtn: 'leaderboard-btn',
  settingsBtn: 'settings-btn',
  howToPlayBtn: 'how-to-play-btn',
  largerBoardsBtn: 'larger-boards-btn',
  howToPlayKeysBtn: 'how-to-play-keys-btn',
  manageDataToggle: 'manage-data-toggle',
  deleteDataBtn: 'delete-data-btn',
  closeSettingsBtn: 'close-settings-btn',
  settingsAboutBtn: 'settings-about-btn',
  cancelDeleteBtn: 'cancel-delete-btn',
  confirmDeleteBtn: 'confirm-delete-btn',
  importReplayBtn: 'import-replay-btn',
  modesModal: 'modes-modal',
  whoStartsModal: 'who-starts-modal',
  seatsModal: 'seats-modal',
  seatsStartBtn: 'seats-start-btn',
  settingsModal: 'settings-modal',
  deleteConfirmModal: 'delete-confirm-modal',
  replaysModal: 'replays-modal',
  difficultyModal: 'difficulty-modal',
  gameOverModal: 'game-over-modal',
  inGameMenuModal: 'in-game-menu-modal',
  leaderboardModal: 'leaderboard-modal',
  howToPlayModal: 'how-to-play-modal',
  shortcutsModal: 'shortcuts-modal',
  aboutModal: 'about-modal',
  announcer: 'announcer',
});

const ROVING_CELL_SELECTOR = '[role="gridcell"][tabindex="0"]';

/**
 * Looks every element up once; must run after the templates are in place.
 * A missing element is a broken page, so it stops start-up at once.
 * @param {Document} doc
 */
export function lookUpElements(doc) {
  const elements = {};
  for (const [name, id] of Object.entries(ELEMENT_IDS)) {
    const element = doc.getElementById(id);
    if (!element) throw new Error(`element #${id} is missing`);
    elements[name] = element;
  }
  elements.dialogs = Array.from(doc.querySelectorAll(DIALOG_SELECTOR));
  return elements;
}

/** @param {Element} element */
export function show(element) {
  element.classList.remove(HIDDEN_CLASS);
}

/** @param {Element} element */
export function hide(element) {
  element.classList.add(HIDDEN_CLASS);
}

/** @param {Element} element */
export function isShown(element) {
  return !element.classList.contains(HIDDEN_CLASS);
}

/** @param {Element} element @param {boolean} isShownNow */
export function setShown(element, isShownNow) {
  element.classList.toggle(HIDDEN_CLASS, !isShownNow);
}

/** Shows a hidden element, hides a shown one. @param {Element} element */
export function toggleShown(element) {
  element.classList.toggle(HIDDEN_CLASS);
}

/**
 * Where focus belongs on the screen shown when no dialog holds it: "Game
 * Modes" on the main menu; in a review the first step that leads
 * somewhere, else "Exit"; during a match the board's cell that Tab reaches.
 * @param {ReturnType<typeof lookUpElements>} elements
 * @returns {HTMLElement | null}
 */
export function screenFocusTarget(elements) {
  if (isShown(elements.mainMenu)) return elements.modesBtn;
  if (isShown(elements.reviewControls)) {
    return elements.reviewControls.querySelector('button:enabled');
  }
  return elements.gameBoard.querySelector(ROVING_CELL_SELECTOR);
}
