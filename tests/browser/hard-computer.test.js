/*
 * The hard computer on the larger boards, searching in its worker. The test clock holds the page's
 * timers but does not reach the worker, which keeps real time, so each search ends by its own
 * budget and a test waits only for the answer it gives.
 */

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { hintCell } from '../../game/hints.js';
import { useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, boardSeats, isBoardLocked, letComputersMove, markCount, moreMarksThan, openDialogs,
  playToGameOverByKeys, shownScreens, startSeatedMatch,
} from './flows.js';

const withCheckedPage = useBrowser();

const FIVE_BY_FIVE = Object.freeze({ gridSize: 5, winCondition: 4, seatCount: 3 });
const FALLBACK_NOTE = /^The hard search failed, so Medium chose this cell: /;

/**
 * Wraps the page's Worker before its script runs: each worker's answers are held until the test
 * lets them through (so a search can be caught still under way, however fast the machine), and
 * starts and ends are counted. A held answer of an ended worker is let through too, as the latest
 * a stale answer could come.
 */
function holdWorkerAnswers() {
  const PageWorker = window.Worker;
  const searches = { started: 0, ended: 0, held: [] };
  window.searches = searches;
  /* Every held answer, or only those of ended workers. */
  window.releaseAnswers = (onlyEnded = false) => {
    const released = searches.held.filter(({ worker }) => !onlyEnded || worker.isEnded);
    searches.held = searches.held.filter((answer) => !released.includes(answer));
    released.forEach(({ deliver }) => deliver());
  };
  window.Worker = class extends PageWorker {
    #listener = null;
    isEnded = false;

    constructor(...args) {
      super(...args);
      searches.started += 1;
      super.onmessage = (event) => searches.held.push({ worker: this, deliver: () => this.#listener?.(event) });
    }

    set onmessage(listener) {
      this.#listener = listener;
    }

    get onmessage() {
      return this.#listener;
    }

    terminate() {
      searches.ended += 1;
      this.isEnded = true;
      super.terminate();
    }
  };
}

const holdingAnswers = { beforeLoad: (page) => page.addInitScript(holdWorkerAnswers) };

function searchCounts(page) {
  return page.evaluate(() => ({ started: window.searches.started, ended: window.searches.ended }));
}

/** Waits, in real time, until the worker has answered and the answer is held. */
function heldAnswer(page) {
  return page.waitForFunction(() => window.searches.held.length > 0);
}

/** The computer to move answers: its held answer is let through and its pause run out. */
async function letHeldAnswerIn(page) {
  const before = await markCount(page);
  await heldAnswer(page);
  await page.evaluate(() => window.releaseAnswers());
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  await moreMarksThan(page, before);
}

test('by keyboard alone, a person plays a whole 6×6 match against an easy, a medium and a hard computer to the game-over dialog', () => withCheckedPage(async ({ page }) => {
  await page.focus('#modes-btn');
  for (const key of ['Enter', 'Tab', 'Tab', 'Enter']) await page.keyboard.press(key);
  const steps = (count) => Array(count).fill('ArrowDown');
  for (const key of [...steps(1), 'Tab', ...steps(2), 'Tab', ...steps(3), 'Tab']) await page.keyboard.press(key);
  assert.deepEqual(await page.evaluate(() => Array.from(document.querySelectorAll('#seats-modal select[data-seat]'),
    (select) => select.value)), ['easy', 'medium', 'hard']);
  await page.keyboard.press('Enter');
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  await playToGameOverByKeys(page);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  const seats = new Set(await boardSeats(page));
  assert.ok([1, 2, 3].every((seat) => seats.has(seat)), 'every computer played');
}));

test('against hard computers on 5×5 the hint is asked of the worker, and undo stops a search under way', () => withCheckedPage(async ({ page }) => {
  await startSeatedMatch(page, ['hard', 'hard']);
  await page.click('#game-board .cell[data-index="12"]');
  for (let computer = 1; computer <= 2; computer += 1) await letHeldAnswerIn(page);
  const afterRound = await boardSeats(page);
  assert.equal(afterRound.filter((seat) => seat !== null).length, 3);

  await page.keyboard.press('Control+h');
  assert.equal(await page.locator('#game-board .hint-cell').count(), 0, 'the hint waits for the search');
  await heldAnswer(page);
  await page.evaluate(() => window.releaseAnswers());
  const hinted = page.locator('#game-board .hint-cell');
  await hinted.waitFor();
  const cell = Number(await hinted.getAttribute('data-index'));
  assert.equal(afterRound[cell], null, 'the hint is a free cell');
  assert.match(await page.textContent('#announcer'), /^Hint for /);
  await page.clock.runFor(60 * AI_MOVE_DELAY_MS);
  assert.equal(await hinted.count(), 1, 'the hint stays until the next move');

  await page.click(`#game-board .cell[data-index="${afterRound.indexOf(null)}"]`);
  assert.equal(await hinted.count(), 0, 'the move takes the hint away');
  await heldAnswer(page);
  const before = await searchCounts(page);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await searchCounts(page), { ...before, ended: before.ended + 1 }, 'the search is stopped');
  await page.evaluate(() => window.releaseAnswers(true));
  await page.clock.runFor(2 * AI_MOVE_DELAY_MS);
  assert.deepEqual(await boardSeats(page), afterRound, 'the move is taken back and no answer lands');
  assert.equal(await isBoardLocked(page), false);

  await page.click(`#game-board .cell[data-index="${afterRound.indexOf(null)}"]`);
  for (let computer = 1; computer <= 2; computer += 1) await letHeldAnswerIn(page);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await boardSeats(page), afterRound, 'the person\'s move and both answers are taken back');
}, holdingAnswers));

test('while a hard computer thinks the menu answers at once, and leaving stops its search: no late move lands on the next board', () => withCheckedPage(async ({ page }) => {
  await startSeatedMatch(page, ['hard', 'hard']);
  await page.click('#game-board .cell[data-index="12"]');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  await heldAnswer(page);
  assert.equal(await isBoardLocked(page), true, 'still thinking');
  await page.click('#hamburger-icon');
  assert.deepEqual(await openDialogs(page), ['in-game-menu-modal'], 'the menu icon');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), []);
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), ['in-game-menu-modal'], 'Escape');
  await page.click('#quit-to-main-menu-btn');
  assert.deepEqual(await searchCounts(page), { started: 1, ended: 1 }, 'leaving ends the search');

  await page.keyboard.press('Control+n');
  await page.click('#game-board .cell[data-index="0"]');
  await page.evaluate(() => window.releaseAnswers(true));
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.deepEqual([await markCount(page), await isBoardLocked(page)], [1, true], 'the old answer is dropped');
  for (let computer = 1; computer <= 2; computer += 1) await letHeldAnswerIn(page);
  const seats = await boardSeats(page);
  assert.deepEqual([seats[0], seats.filter((seat) => seat !== null).sort()], [0, [0, 1, 2]]);
  assert.deepEqual(await searchCounts(page), { started: 2, ended: 1 }, 'one new worker serves the new match');
}, holdingAnswers));

/** The script served in place of the worker's, to make it fail in each way. */
const BROKEN_WORKERS = [
  {
    name: 'a worker the page may not start',
    prepare: (page) => page.addInitScript(() => {
      window.Worker = class {
        constructor() {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        }
      };
    }),
    reason: /could not start: The operation is insecure\.$/,
  },
  {
    name: 'a worker script that is not there',
    prepare: (page) => page.route('**/hard-search-worker.js', (route) => route.fulfill({ status: 404 })),
    reason: /could not be loaded$/,
  },
  {
    name: 'a worker that throws',
    prepare: (page) => page.route('**/hard-search-worker.js', (route) => route.fulfill({
      contentType: 'text/javascript', body: "self.onmessage = () => { throw new Error('no search here'); };",
    })),
    reason: /stopped: .*no search here$/,
  },
];

test('when the worker cannot start or fails, the hard computer plays that move at medium, the console says why, and the match goes on', async () => {
  for (const { name, prepare, reason } of BROKEN_WORKERS) {
    await withCheckedPage(async ({ page, takeConsoleErrors }) => {
      await startSeatedMatch(page, ['hard', 'easy']);
      await page.click('#game-board .cell[data-index="12"]');
      const afterPerson = await boardSeats(page);
      await letComputersMove(page);
      const medium = hintCell({ seats: afterPerson, ...FIVE_BY_FIVE, mover: 1 });
      assert.equal((await boardSeats(page))[medium], 1, `${name}: medium's cell`);
      await playToGameOverByKeys(page);
      assert.deepEqual(await openDialogs(page), ['game-over-modal'], name);
      const errors = takeConsoleErrors();
      const notes = errors.filter((text) => FALLBACK_NOTE.test(text));
      const hardMoves = (await boardSeats(page)).filter((seat) => seat === 1).length;
      assert.equal(notes.length, hardMoves, `${name}: one note for each of its moves`);
      for (const note of notes) assert.match(note, reason, name);
      assert.deepEqual(errors.filter((text) => !FALLBACK_NOTE.test(text) && !/^Failed to load resource/.test(text)), [], name);
    }, { beforeLoad: prepare });
  }
});
