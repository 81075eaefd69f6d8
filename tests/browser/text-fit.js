/**
 * How the texts of titles and buttons lie on the screen: how many lines
 * they take and how near a title comes to the controls in its title bar.
 */

import { DEFAULT_VIEWPORT } from './harness.js';

export const MAX_TITLE_LINES = 2;
/** Nearer than this, a title's letters read as touching the cross or button beside it. */
export const TITLE_CLEARANCE_PX = 8;

/**
 * Runs in the page: the buttons shown whose label takes more than one line,
 * and what is wrong with the titles of a dialog (null for none). Lines are
 * counted from the boxes of the text, so icons and padding count for nothing.
 */
function textLayoutInPage({ dialogId, maxLines, clearance }) {
  const LINE_TOLERANCE_PX = 2;
  const textBoxes = (element) => {
    const boxes = [];
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.textContent.trim() === '') continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      boxes.push(...Array.from(range.getClientRects()).filter((box) => box.width > 0));
    }
    return boxes;
  };
  const lineCount = (boxes) => boxes.map((box) => box.top).sort((a, b) => a - b)
    .filter((top, index, tops) => index === 0 || top - tops[index - 1] > LINE_TOLERANCE_PX).length;
  const isShown = (element) => element.getClientRects().length > 0;
  const distance = (a, b) => Math.max(a.left - b.right, b.left - a.right, a.top - b.bottom, b.top - a.bottom);

  const wrapped = Array.from(document.querySelectorAll('button')).filter(isShown)
    .map((button) => ({ label: button.textContent.trim(), lines: lineCount(textBoxes(button)) }))
    .filter(({ label, lines }) => label !== '' && lines > 1)
    .map(({ label, lines }) => `"${label}" on ${lines} lines`);
  const titles = dialogId === null ? [] : Array.from(document.getElementById(dialogId).querySelectorAll('h2'));
  const titleFaults = [];
  for (const title of titles) {
    const boxes = textBoxes(title);
    const lines = lineCount(boxes);
    if (lines > maxLines) titleFaults.push(`"${title.textContent}" on ${lines} lines`);
    for (const control of Array.from(title.parentElement.querySelectorAll('button')).filter(isShown)) {
      const controlBox = control.getBoundingClientRect();
      const nearest = Math.min(...boxes.map((box) => distance(box, controlBox)));
      if (nearest < clearance) {
        titleFaults.push(`"${title.textContent}" ${Math.round(nearest)} px from ${control.getAttribute('aria-label') ?? control.textContent.trim()}`);
      }
    }
  }
  return { wrapped, titleFaults };
}

/**
 * What is wrong with the open dialog's title: more than two lines, or
 * letters nearer than the clearance to a control in its title bar.
 * @param {import('playwright-core').Page} page @param {string} dialogId
 */
export async function titleFaults(page, dialogId) {
  return (await page.evaluate(textLayoutInPage, { dialogId, maxLines: MAX_TITLE_LINES, clearance: TITLE_CLEARANCE_PX })).titleFaults;
}

/**
 * The labels of the buttons shown that take more than one line; in the
 * default window, none may.
 * @param {import('playwright-core').Page} page
 */
export async function wrappedButtons(page) {
  return (await page.evaluate(textLayoutInPage, { dialogId: null, maxLines: MAX_TITLE_LINES, clearance: TITLE_CLEARANCE_PX })).wrapped;
}

/** @param {import('playwright-core').Page} page */
export function isDefaultWindow(page) {
  const { width, height } = page.viewportSize();
  return width === DEFAULT_VIEWPORT.width && height === DEFAULT_VIEWPORT.height;
}
