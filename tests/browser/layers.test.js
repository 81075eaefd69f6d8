import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { clickCells, DIALOGS, GAME_OVER_DELAY_MS, MOVES, ONE_FRAME_MS, openDialogs, startPeopleMatch } from './flows.js';

/**
 * What lies under an open dialog stays under it: at the middle of every
 * control of the game screen, and of the winning line, the point belongs to
 * the dialog, and the dialog's card hides what is under it from the first
 * frame of its entrance.
 */

const withCheckedPage = useBrowser();

const GAME_SCREEN_PARTS = ['#hamburger-icon', '#undo-btn', '#hint-btn', '.score-card', '#game-board .cell', '#winning-line'];

/** The parts of the game screen whose middle is not the dialog's, each with what is hit there instead. */
function partsAboveDialog(page, dialogId) {
  return page.evaluate(({ id, selectors }) => {
    const dialog = document.getElementById(id);
    const above = [];
    for (const selector of selectors) {
      const parts = Array.from(document.querySelectorAll(selector)).filter((part) => part.getClientRects().length > 0);
      if (parts.length === 0) above.push(`${selector} (not shown)`);
      for (const part of parts) {
        const box = part.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        if (!dialog.contains(hit)) above.push(`${selector}: ${hit?.closest('[id]')?.id ?? hit?.tagName}`);
      }
    }
    return above;
  }, { id: dialogId, selectors: GAME_SCREEN_PARTS });
}

/** The card's opacity at the very start of its entrance, every animation on it held there. */
function cardOpacityAsItEnters(page, dialogId) {
  return page.evaluate((id) => {
    const card = document.querySelector(`#${id} .modal-content`);
    for (const animation of card.getAnimations()) {
      animation.pause();
      animation.currentTime = 0;
    }
    return Number(getComputedStyle(card).opacity);
  }, dialogId);
}

/** A won 6x6 match, its line drawn down the column at its full length, before the game-over dialog opens. */
async function showWonBoard(page) {
  await startPeopleMatch(page, 4);
  await clickCells(page, MOVES.seat3WinsOnSix);
  await page.clock.runFor(ONE_FRAME_MS);
  await finishAnimations(page);
}

/** What is hit at the middle of the winning line. */
function hitOnLine(page) {
  return page.evaluate(() => {
    const box = document.getElementById('winning-line').getBoundingClientRect();
    return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2)?.id;
  });
}

test('the game-over dialog opens over the won board with the line and every control under it, and hides them from its first frame', () => withCheckedPage(async ({ page }) => {
  await showWonBoard(page);
  assert.equal(await hitOnLine(page), 'winning-line', 'until the dialog opens, the line is on top of the board');
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  assert.deepEqual(await partsAboveDialog(page, 'game-over-modal'), []);
  assert.equal(await cardOpacityAsItEnters(page, 'game-over-modal'), 1);
}));

test('every dialog over a won board has each control of the game screen and the winning line under its backdrop, its card opaque as it enters', () => withCheckedPage(async ({ page }) => {
  await showWonBoard(page);
  const faults = {};
  for (const id of DIALOGS) {
    await page.evaluate((dialogId) => document.getElementById(dialogId).classList.remove('hidden'), id);
    const above = await partsAboveDialog(page, id);
    const opacity = await cardOpacityAsItEnters(page, id);
    if (above.length > 0 || opacity !== 1) faults[id] = { above, opacity };
    await page.evaluate((dialogId) => document.getElementById(dialogId).classList.add('hidden'), id);
  }
  assert.deepEqual(faults, {});
}));
