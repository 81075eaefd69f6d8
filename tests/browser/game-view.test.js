import { test } from 'node:test';
import assert from 'node:assert/strict';
import { exposeModules, finishAnimations, useBrowser } from './harness.js';
import { ONE_FRAME_MS } from './flows.js';

const withPage = useBrowser();

const VIEW_MODULES = `export { createGameView } from './page/game-view.js';
export { lookUpElements } from './page/elements.js';
export { GameManager } from './game/game-manager.js';
export { SEAT_SYMBOLS } from './page/seat-looks.js';`;

/**
 * A second view over the page's own elements, fed by a manager of the
 * test's own, so snapshots can be taken and drawn at will.
 */
async function setUpView(page) {
  await exposeModules(page, 'viewUnderTest', VIEW_MODULES);
  await page.evaluate(() => {
    const { createGameView, lookUpElements, GameManager, SEAT_SYMBOLS } = window.viewUnderTest;
    window.testView = createGameView({ elements: lookUpElements(document), announce: () => {}, onCellChosen: () => {} });
    window.testManager = new GameManager({
      view: { draw: () => {}, showGameOver: () => {} }, scheduler: window, random: () => 0,
      seatSymbols: SEAT_SYMBOLS,
    });
  });
}

/** Brings the test's manager to a named state; each returns the state's snapshot. */
const STATES = {
  'a three-seat match under way': () => {
    window.testManager.startMatch({ gameMode: 'pvp', numPlayers: 3 });
    for (const cell of [0, 6, 12, 7]) window.testManager.handleCellClick(cell);
  },
  'a won two-seat match with its line': () => {
    window.testManager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
    for (const cell of [0, 3, 1, 4, 2]) window.testManager.handleCellClick(cell);
  },
  'a review two moves in': () => {
    window.testManager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
    for (const cell of [4, 0, 8]) window.testManager.handleCellClick(cell);
    window.testManager.enterReview();
    window.testManager.stepReview('next');
    window.testManager.stepReview('next');
  },
};

async function drawAndSettle(page, draw, argument) {
  await page.evaluate(draw, argument);
  await page.clock.runFor(ONE_FRAME_MS);
  await finishAnimations(page);
  return page.evaluate(() => document.body.innerHTML);
}

for (const [name, reach] of Object.entries(STATES)) {
  test(`${name}: an equal snapshot draws the same document, and drawing leaves the snapshot as it was`, () => withPage(async ({ page }) => {
    await setUpView(page);
    await page.evaluate(`(${reach})()`);
    const drawn = await drawAndSettle(page, () => {
      window.firstSnapshot = window.testManager.snapshot();
      window.firstText = JSON.stringify(window.firstSnapshot);
      window.testView.draw(window.firstSnapshot);
    });
    const redrawn = await drawAndSettle(page, () => {
      /* Equal but not the same object, and not frozen: a view that wrote into it would show here. */
      window.secondSnapshot = structuredClone(window.testManager.snapshot());
      window.testView.draw(window.secondSnapshot);
    });
    assert.equal(redrawn, drawn);
    assert.deepEqual(await page.evaluate(() => [
      Object.isFrozen(window.firstSnapshot) && Object.isFrozen(window.firstSnapshot.players[0]),
      JSON.stringify(window.firstSnapshot) === window.firstText,
      JSON.stringify(window.secondSnapshot) === window.firstText,
    ]), [true, true, true]);
  }));
}

test('a view that saw the whole match draws the game screen as one shown only its end', async () => {
  const screens = [];
  for (const drawsEveryStep of [true, false]) {
    await withPage(async ({ page }) => {
      await setUpView(page);
      await drawAndSettle(page, (everyStep) => {
        const { testManager, testView } = window;
        const drawIf = (isWanted) => { if (isWanted) testView.draw(testManager.snapshot()); };
        testManager.startMatch({ gameMode: 'pvp', numPlayers: 4 });
        drawIf(everyStep);
        for (const cell of [30, 24, 0, 3, 32, 26, 2, 9, 34, 28, 4, 15, 12, 14, 35, 21]) {
          testManager.handleCellClick(cell);
          drawIf(everyStep);
        }
        drawIf(true);
      }, drawsEveryStep);
      screens.push(await page.evaluate(() => document.getElementById('game-screen').outerHTML));
    });
  }
  assert.equal(screens[0], screens[1]);
  assert.match(screens[0], /id="winning-line"[^>]* style="[^"]*display: block/);
});
