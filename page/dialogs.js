/** Dialogs open and close on their own; several may be open at once. */

import { hide, isShown, show } from './elements.js';

/** @param {Element} dialog */
export function openDialog(dialog) {
  show(dialog);
}

/** @param {Element} dialog */
export function closeDialog(dialog) {
  hide(dialog);
}

/**
 * The first open dialog in document order, the one the Escape key closes.
 * @param {ReadonlyArray<Element>} dialogs in document order
 * @returns {Element | null}
 */
export function firstOpenDialog(dialogs) {
  return dialogs.find(isShown) ?? null;
}
