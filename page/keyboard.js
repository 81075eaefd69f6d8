/**
 * The page's keys, in GNOME's manner: Escape pauses or closes the dialog in
 * front, Tab and Shift+Tab cycle through the controls of what is in front,
 * Ctrl+N starts a new match of the same kind, Ctrl+Z takes back a move,
 * Ctrl+H shows a hint, F1 tells how to play, Ctrl+? lists the shortcuts,
 * and Enter in the name field saves it. The board's own keys are the game
 * view's.
 */

import { cycleFocus } from './dialogs.js';

const ESCAPE_KEY = 'Escape';
const TAB_KEY = 'Tab';
const ENTER_KEY = 'Enter';
const HELP_KEY = 'F1';
/** Ctrl+? arrives as Ctrl+Shift+/ on most layouts; either way its key is "?". */
const SHORTCUTS_KEY = '?';
const NEW_MATCH_KEY = 'n';
const UNDO_KEY = 'z';
const HINT_KEY = 'h';

/** @param {KeyboardEvent} event */
function isShortcutsPress(event) {
  return event.ctrlKey && event.key === SHORTCUTS_KEY;
}

/** Ctrl and the letter alone: Ctrl+Shift+Z and the like are other commands. @param {KeyboardEvent} event @param {string} letter */
function isCtrlLetterPress(event, letter) {
  return event.ctrlKey && !event.shiftKey && !event.altKey && event.key.toLowerCase() === letter;
}

/**
 * Each Ctrl+letter shortcut and its intent. Undo leaves a text field's own
 * Ctrl+Z to it, and hint keeps it company, so typing a name keeps its keys.
 */
const CTRL_LETTER_SHORTCUTS = Object.freeze([
  { letter: NEW_MATCH_KEY, intent: 'startNewMatchOfSameKind', isLeftToTextFields: false },
  { letter: UNDO_KEY, intent: 'undoMove', isLeftToTextFields: true },
  { letter: HINT_KEY, intent: 'showHint', isLeftToTextFields: true },
]);

/** @param {KeyboardEvent} event */
function isInTextField(event) {
  return event.target instanceof HTMLInputElement;
}

/**
 * One handler for the whole document, wherever the focus is (the name field
 * included).
 * @param {Document} doc
 * @param {object} parts
 * @param {ReturnType<typeof import('./dialogs.js').createDialogStack>} parts.dialogs
 * @param {HTMLInputElement} parts.nameField
 * @param {ReturnType<typeof import('./menus.js').createMenus>} parts.menus
 * @param {() => void} parts.saveAndCloseSettings
 */
export function wireKeyboard(doc, { dialogs, nameField, menus, saveAndCloseSettings }) {
  doc.addEventListener('keydown', (event) => {
    if (event.key === ESCAPE_KEY) {
      menus.handleEscape();
    } else if (event.key === TAB_KEY && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      cycleFocus(dialogs.front() ?? doc.body, event.shiftKey);
    } else if (event.key === HELP_KEY) {
      event.preventDefault();
      menus.openHowToPlay();
    } else if (isShortcutsPress(event)) {
      event.preventDefault();
      menus.openShortcuts();
    } else {
      const shortcut = CTRL_LETTER_SHORTCUTS.find(({ letter }) => isCtrlLetterPress(event, letter));
      if (!shortcut || (shortcut.isLeftToTextFields && isInTextField(event))) return;
      event.preventDefault();
      menus[shortcut.intent]();
    }
  });
  nameField.addEventListener('keydown', (event) => {
    if (event.key !== ENTER_KEY) return;
    /* Otherwise the key's press lands on "Settings" once the focus is back there, and opens it again. */
    event.preventDefault();
    saveAndCloseSettings();
  });
}
