/**
 * The page's dialogs behave as modal dialogs: the one in front takes the
 * focus and keeps Tab inside it, Escape closes it alone, and when a dialog
 * closes the focus goes back to the control that opened it, or to a
 * sensible control of what now lies beneath. Several dialogs may be open at
 * once; the one in front is the one drawn on top.
 */

import { hide, isShown, show } from './elements.js';
import { DEFAULT_CONTROL_ATTRIBUTE } from './templates.js';

const TABBABLE_SELECTOR = 'button, input, select, textarea, a[href], [tabindex]';
const CLOSE_CONTROL_SELECTOR = '.close-modal-btn';
/** A chain of openers is never longer than the dialogs themselves; the bound only guards a cycle. */
const MAX_OPENER_CHAIN = 16;

/**
 * The dialog drawn on top: the highest layer, and among equal layers the
 * last in document order, as the page stacks them.
 * @param {ReadonlyArray<Element>} openDialogs in document order
 * @param {(dialog: Element) => number} layerOf
 * @returns {Element | null}
 */
function frontDialog(openDialogs, layerOf) {
  let front = null;
  for (const dialog of openDialogs) {
    if (front === null || layerOf(dialog) >= layerOf(front)) front = dialog;
  }
  return front;
}

/** @param {Element} dialog */
function stackingLayer(dialog) {
  return Number.parseInt(getComputedStyle(dialog).zIndex, 10) || 0;
}

/**
 * Whether focus can sit on the element: in the document, shown, enabled.
 * @param {Element | null} element
 */
export function isFocusable(element) {
  return element instanceof HTMLElement
    && element !== element.ownerDocument.body
    && element.isConnected
    && !element.matches(':disabled')
    && element.getClientRects().length > 0;
}

/** The controls Tab visits inside the scope, in document order. @param {Element} scope */
export function tabbableIn(scope) {
  return Array.from(scope.querySelectorAll(TABBABLE_SELECTOR))
    .filter((element) => element.tabIndex >= 0 && isFocusable(element));
}

/**
 * Tab and Shift+Tab cycle through the scope's controls and never leave it,
 * so focus never falls out of the page to a widget of the window around it.
 * @param {Element} scope
 * @param {boolean} isBackwards
 */
export function cycleFocus(scope, isBackwards) {
  const controls = tabbableIn(scope);
  if (controls.length === 0) return;
  const at = controls.indexOf(/** @type {HTMLElement} */ (scope.ownerDocument.activeElement));
  const step = isBackwards ? -1 : 1;
  const start = at === -1 ? (isBackwards ? 0 : -1) : at;
  controls[(start + step + controls.length) % controls.length].focus();
}

/**
 * The control a dialog focuses as it opens: the one marked as its default,
 * which Enter then presses, else its first one other than the close control
 * in its title bar, so "2 players" rather than the cross; the cross when it
 * is the only one.
 * @param {Element} dialog
 */
function firstControl(dialog) {
  const controls = tabbableIn(dialog);
  return controls.find((control) => control.hasAttribute(DEFAULT_CONTROL_ATTRIBUTE))
    ?? controls.find((control) => !control.matches(CLOSE_CONTROL_SELECTOR)) ?? controls[0] ?? null;
}

/**
 * @param {object} deps
 * @param {ReadonlyArray<Element>} deps.dialogs every dialog of the page, in document order
 * @param {() => HTMLElement | null} deps.screenFocus where focus belongs on the screen shown when no dialog is open
 */
export function createDialogStack({ dialogs, screenFocus }) {
  /** @type {Map<Element, Element | null>} the element focused when each dialog opened */
  const openers = new Map();
  let closedLast = null;
  let isSettlePending = false;

  const front = () => frontDialog(dialogs.filter(isShown), stackingLayer);

  /** Follows openers out of dialogs that have closed since, to a control that is still there. */
  function openerOf(dialog) {
    let opener = dialog ? openers.get(dialog) ?? null : null;
    for (let hop = 0; opener && hop < MAX_OPENER_CHAIN; hop += 1) {
      const holder = dialogs.find((candidate) => candidate.contains(opener));
      if (!holder || isShown(holder)) return opener;
      opener = openers.get(holder) ?? null;
    }
    return null;
  }

  function settle() {
    isSettlePending = false;
    const closed = closedLast;
    closedLast = null;
    const current = document.activeElement;
    const top = front();
    const isFocusSound = isFocusable(current) && (!top || top.contains(current));
    /* A click on the page's background leaves focus on the body; only a dialog closing takes it from there. */
    if (isFocusSound || (!closed && !top && current === document.body)) return;
    const opener = openerOf(closed);
    if (top) {
      const target = opener && top.contains(opener) && isFocusable(opener) ? opener : firstControl(top);
      target?.focus();
    } else {
      (isFocusable(opener) ? opener : screenFocus())?.focus();
    }
  }

  /**
   * Runs once the intent under way has finished, so that it sees the screen
   * the intent leaves behind rather than one half changed.
   */
  function settleFocus() {
    if (isSettlePending) return;
    isSettlePending = true;
    queueMicrotask(settle);
  }

  /** Focus moves in only when the dialog opens in front; one opened behind waits its turn. @param {Element} dialog */
  function open(dialog) {
    if (isShown(dialog)) return;
    openers.set(dialog, document.activeElement);
    show(dialog);
    if (front() === dialog) firstControl(dialog)?.focus();
  }

  /**
   * @param {Element} dialog
   * @param {{ isOpenerSkipped?: boolean }} [options] skip the opener when the dialog's choice
   *   leads somewhere new on the screen beneath, such as a review
   */
  function close(dialog, { isOpenerSkipped = false } = {}) {
    if (!isShown(dialog)) return;
    hide(dialog);
    if (isOpenerSkipped) openers.delete(dialog);
    closedLast = dialog;
    settleFocus();
  }

  /** @returns {boolean} whether a dialog was open to close */
  function closeFront() {
    const top = front();
    if (top) close(top);
    return top !== null;
  }

  return { front, open, close, closeFront, settleFocus };
}
