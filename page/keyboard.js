/**
 * The page's keys, in GNOME's manner: Escape pauses or closes the dialog in
 * front, Tab and Shift+Tab cycle through the controls of what is in front,
 * Ctrl+N starts a new match of the same kind, F1 or Ctrl+? lists the
 * shortcuts, and Enter in the name field saves it. The board's own keys are
 * the game view's.
 */

import { cycleFocus } from './dialogs.js';
import * as menus from './menus.js';

/** @typedef {import('./app.js').PageContext} PageContext */

const ESCAPE_KEY = 'Escape';
const TAB_KEY = 'Tab';
const ENTER_KEY = 'Enter';
const HELP_KEY = 'F1';
/** Ctrl+? arrives as Ctrl+Shift+/ on most layouts; either way its key is "?". */
const SHORTCUTS_KEY = '?';
const NEW_MATCH_KEY = 'n';

/** @param {KeyboardEvent} event */
function isShortcutsPress(event) {
  return event.key === HELP_KEY || (event.ctrlKey && event.key === SHORTCUTS_KEY);
}

/** @param {KeyboardEvent} event */
function isNewMatchPress(event) {
  return event.ctrlKey && !event.shiftKey && !event.altKey && event.key.toLowerCase() === NEW_MATCH_KEY;
}

/**
 * One handler for the whole document, wherever the focus is (the name field
 * included).
 * @param {Document} doc
 * @param {PageContext} context
 */
export function wireKeyboard(doc, context) {
  doc.addEventListener('keydown', (event) => {
    if (event.key === ESCAPE_KEY) {
      menus.handleEscape(context);
    } else if (event.key === TAB_KEY && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      cycleFocus(context.dialogs.front() ?? doc.body, event.shiftKey);
    } else if (isShortcutsPress(event)) {
      event.preventDefault();
      menus.openShortcuts(context);
    } else if (isNewMatchPress(event)) {
      event.preventDefault();
      menus.startNewMatchOfSameKind(context);
    }
  });
  context.elements.usernameInput.addEventListener('keydown', (event) => {
    if (event.key !== ENTER_KEY) return;
    /* Otherwise the key's press lands on "Settings" once the focus is back there, and opens it again. */
    event.preventDefault();
    menus.saveAndCloseSettings(context);
  });
}
