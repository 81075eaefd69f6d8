/** Looking up the page's fixed elements, and showing or hiding them. */

const HIDDEN_CLASS = 'hidden';
const DIALOG_SELECTOR = '[id$="-modal"]';

/** The ids the script needs at start, by the name it uses for each. */
const ELEMENT_IDS = Object.freeze({
  mainMenu: 'main-menu',
  gameScreen: 'game-screen',
  usernameDisplay: 'username-display',
  hamburgerIcon: 'hamburger-icon',
  scoresContainer: 'scores-container',
  gameBoard: 'game-board',
  turnIndicatorContainer: 'turn-indicator-container',
  turnIndicator: 'turn-indicator',
  reviewControls: 'review-controls',
  reviewCounter: 'review-counter',
  winnerText: 'winner-text',
  saveReplayBtn: 'save-replay-btn',
  usernameInput: 'username-input',
  manageDataContent: 'manage-data-content',
  manageDataArrow: 'manage-data-arrow',
  replaysList: 'replays-list',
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
  manageDataToggle: 'manage-data-toggle',
  deleteDataBtn: 'delete-data-btn',
  closeSettingsBtn: 'close-settings-btn',
  cancelDeleteBtn: 'cancel-delete-btn',
  confirmDeleteBtn: 'confirm-delete-btn',
  importReplayBtn: 'import-replay-btn',
  modesModal: 'modes-modal',
  whoStartsModal: 'who-starts-modal',
  settingsModal: 'settings-modal',
  deleteConfirmModal: 'delete-confirm-modal',
  replaysModal: 'replays-modal',
  difficultyModal: 'difficulty-modal',
  gameOverModal: 'game-over-modal',
  inGameMenuModal: 'in-game-menu-modal',
  leaderboardModal: 'leaderboard-modal',
});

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

/** Shows a hidden element, hides a shown one. @param {Element} element */
export function toggleShown(element) {
  element.classList.toggle(HIDDEN_CLASS);
}
