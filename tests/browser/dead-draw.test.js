import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { clickCells, GAME_OVER_DELAY_MS, markCount, MOVES, openDialogs, startPeopleMatch, turnLine } from './flows.js';

const withCheckedPage = useBrowser();

const REASONS = Object.freeze({
  en: { tie: "IT'S A TIE!", reason: 'No one can complete a line any more.' },
  de: { tie: 'UNENTSCHIEDEN!', reason: 'Niemand kann mehr eine Reihe vervollständigen.' },
});

/** The result as the game screen and the game-over dialog show it, and whether each reason line lies inside the window. */
function shownResult(page) {
  return page.evaluate(() => {
    const line = (id) => {
      const element = document.getElementById(id);
      const { top, bottom, left, right } = element.getBoundingClientRect();
      const isShown = element.getClientRects().length > 0;
      const isInside = isShown && top >= 0 && left >= 0 && bottom <= innerHeight && right <= innerWidth;
      return { text: element.textContent, isShown, isInside };
    };
    return {
      turnLine: document.getElementById('turn-indicator').textContent,
      screenReason: line('result-reason'),
      dialogReason: line('game-over-reason'),
      winner: document.getElementById('winner-text').textContent,
      told: document.getElementById('announcer').textContent,
      ties: document.getElementById('score-ties').textContent,
      scrolls: document.documentElement.scrollHeight > innerHeight,
    };
  });
}

for (const [language, { tie, reason }] of Object.entries(REASONS)) {
  test(`6x6 in ${language} at 480 x 540: the match ends at the move that leaves no line open, with its reason shown and said`, () => withCheckedPage(async ({ page }) => {
    if (language !== 'en') {
      await page.click('#settings-btn');
      await page.selectOption('#language-choice', language);
      await page.keyboard.press('Escape');
    }
    await startPeopleMatch(page, 4);
    const cells = MOVES.deadDrawOnSix;
    await clickCells(page, cells.slice(0, -1));
    assert.equal((await shownResult(page)).screenReason.isShown, false, 'no reason while a line is open');
    await clickCells(page, cells.slice(-1));
    const drawing = await shownResult(page);
    assert.deepEqual([drawing.turnLine === tie, drawing.screenReason.isShown], [false, false],
      'the reason waits, as the result on the turn line does, for the last mark to be drawn');
    await clickCells(page, [0]);
    assert.equal(await markCount(page), cells.length, 'the free cells take no more marks');
    await finishAnimations(page);
    const ended = await shownResult(page);
    assert.deepEqual(
      { turnLine: ended.turnLine, screenReason: ended.screenReason, ties: ended.ties, scrolls: ended.scrolls },
      { turnLine: tie, screenReason: { text: reason, isShown: true, isInside: true }, ties: '1', scrolls: false },
    );
    assert.ok(ended.told.endsWith(`${tie} ${reason}`), ended.told);
    assert.deepEqual(await openDialogs(page), []);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
    assert.deepEqual(await openDialogs(page), ['game-over-modal']);
    await finishAnimations(page);
    const dialog = await shownResult(page);
    assert.deepEqual([dialog.winner, dialog.dialogReason], [tie, { text: reason, isShown: true, isInside: true }]);
    assert.equal(await page.getAttribute('#game-over-modal', 'aria-describedby'), 'game-over-reason');

    await page.click('#review-btn');
    assert.equal((await shownResult(page)).screenReason.isShown, false, 'the review shows its own steps instead');
    await page.click('#review-end-btn');
    assert.deepEqual([await markCount(page), (await page.textContent('#review-counter')).endsWith(`${cells.length} / ${cells.length}`)], [cells.length, true]);
  }, { viewport: { width: 480, height: 540 } }));
}

test('a tie on the full board shows no reason, nor does a match played again after a dead draw', () => withCheckedPage(async ({ page }) => {
  await startPeopleMatch(page, 2);
  await clickCells(page, [0, 1, 2, 3, 4, 6, 7, 8]);
  await finishAnimations(page);
  assert.equal((await shownResult(page)).screenReason.isShown, true, 'a dead draw on 3x3 is called too');
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await page.click('#play-again-btn');
  assert.equal((await shownResult(page)).screenReason.isShown, false, 'the new match has no result yet');
  await clickCells(page, MOVES.tieOnThree);
  /* The turn line tells the result once the last mark is drawn. */
  await finishAnimations(page);
  const full = await shownResult(page);
  assert.deepEqual([full.turnLine, full.screenReason.isShown, full.told], ["IT'S A TIE!", false, "X in row 3, column 3. IT'S A TIE!"]);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  const dialog = await shownResult(page);
  assert.deepEqual([dialog.ties, dialog.dialogReason.isShown], ['2', false]);
}));
