import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { clickCells, MOVES, startPeopleMatch } from './flows.js';
import { LINE_GROWTH_MS } from '../../page/win-celebration.js';

/**
 * A win is celebrated on the board: once the winning line has grown, the
 * winning cells pulse, and only they, and again when the game-over card is
 * folded away to show the board; with reduced motion nothing moves.
 */

const withCheckedPage = useBrowser();

/** Seat 3's column on 6x6, from the top. */
const WINNING_CELLS = ['3', '9', '15', '21'];

/** The cells running an animation of their own, by index; a hover's transition is not one. */
function pulsingCells(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'))
    .filter((cell) => cell.getAnimations().some((animation) => animation instanceof CSSAnimation && animation.playState === 'running'))
    .map((cell) => cell.dataset.index));
}

const MOTIONS = [
  { name: 'pulse once the line has grown', reducedMotion: 'no-preference', afterLine: WINNING_CELLS },
  { name: 'stay still with reduced motion', reducedMotion: 'reduce', afterLine: [] },
];

for (const { name, reducedMotion, afterLine } of MOTIONS) {
  test(`the winning cells ${name}, and the next match's board is calm`, () => withCheckedPage(async ({ page }) => {
    await page.emulateMedia({ reducedMotion });
    await startPeopleMatch(page, 4);
    await clickCells(page, MOVES.seat3WinsOnSix);
    assert.deepEqual(await pulsingCells(page), [], 'nothing pulses while the line grows');
    await page.clock.runFor(LINE_GROWTH_MS - 1);
    assert.deepEqual(await pulsingCells(page), [], 'nor just before it is through');
    await page.clock.runFor(1);
    assert.deepEqual(await pulsingCells(page), afterLine);
    await finishAnimations(page);
    await page.click('#show-board-btn');
    assert.deepEqual(await pulsingCells(page), afterLine, 'the game-over card folded away, the cells pulse again');
    await page.click('#show-board-btn');

    await page.click('#play-again-btn');
    await clickCells(page, [0]);
    await page.clock.runFor(LINE_GROWTH_MS);
    assert.deepEqual(await pulsingCells(page), [], 'a new match starts without the last one\'s celebration');
  }));
}
