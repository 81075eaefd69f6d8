import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { finishMatch, MOVES, renameTo, startPeopleMatch } from './flows.js';
import { jsonFile, openLibrary, openReplayFile, REPLAYS_KEY, saveMatch, storedReplays } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

const LONG_NAMES = [
  ['32 characters without spaces', 'W'.repeat(32)],
  ['64 characters without spaces', 'W'.repeat(64)],
  ['200 characters without spaces', 'W'.repeat(200)],
  ['200 characters with spaces', 'Wide Wolf '.repeat(20).trim()],
];

/**
 * Which of the elements that must be usable spill out of their box or the
 * window: each selector's elements against the first element `within` matches.
 */
function spilled(page, selector, within) {
  return page.evaluate(([wanted, boxSelector]) => {
    const box = document.querySelector(boxSelector).getBoundingClientRect();
    const isInside = (rect, outer) => rect.left >= outer.left - 0.5 && rect.right <= outer.right + 0.5
      && rect.top >= outer.top - 0.5 && rect.bottom <= outer.bottom + 0.5;
    const screen = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    return Array.from(document.querySelectorAll(wanted))
      .filter((element) => element.getClientRects().length > 0)
      .map((element) => element.getBoundingClientRect())
      .filter((rect) => !isInside(rect, box) || !isInside(rect, screen))
      .map((rect) => [Math.round(rect.left), Math.round(rect.top), Math.round(rect.right), Math.round(rect.bottom)]);
  }, [selector, within]);
}

for (const [what, name] of LONG_NAMES) {
  test(`a name of ${what} keeps the score row, the replay rows and the dialogs in their boxes`, () => withPage(async (page) => {
    await saveMatch(page, 4, MOVES.seat3WinsOnSix);
    const [record] = await storedReplays(page);
    const named = { ...record, playerNames: [name, 'P2', name, 'P4'] };
    await page.evaluate(([key, list]) => localStorage.setItem(key, list), [REPLAYS_KEY, JSON.stringify([named, named])]);

    await openLibrary(page);
    await finishAnimations(page);
    assert.deepEqual(await spilled(page, '#replays-list button', '#replays-list'), [], 'replay rows');
    assert.deepEqual(await spilled(page, '#replays-modal .modal-content button', '#replays-modal .modal-content'), []);

    await openReplayFile(page, jsonFile(JSON.stringify(named)));
    await finishAnimations(page);
    assert.deepEqual(await spilled(page, '.score-card', '#scores-container'), [], 'score cards');
    assert.deepEqual(await spilled(page, '#review-controls button', '#game-screen'), [], 'review controls');
    const labels = await page.evaluate(() => Array.from(document.querySelectorAll('.score-card > p:first-child'), (label) => label.textContent));
    assert.equal(labels[0], `${name} (X)`, 'the whole name is kept for a screen reader, only its display is cut');
  }));
}

const FAMILY = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}';
const LONGEST_NAMES = [
  ['wide letters', 'W'],
  ['family emoji', FAMILY],
];

for (const [what, character] of LONGEST_NAMES) {
  test(`the longest username the field takes, of ${what}, fits the greeting, the winner text and the leaderboard`, () => withPage(async (page) => {
    await renameTo(page, character.repeat(40));
    const shown = await page.textContent('#username-display');
    assert.equal(shown, character.repeat(32), 'the field takes 32 characters');
    assert.deepEqual(await spilled(page, '#username-display', '#main-menu'), []);

    await startPeopleMatch(page, 2);
    await finishMatch(page, MOVES.seat0WinsRow);
    await finishAnimations(page);
    assert.deepEqual(await spilled(page, '#game-over-modal .modal-content button, #winner-text', '#game-over-modal .modal-content'), []);
    assert.deepEqual(await spilled(page, '.score-card', '#scores-container'), []);

    await page.click('#quit-btn');
    await page.click('#leaderboard-btn');
    await finishAnimations(page);
    assert.deepEqual(await spilled(page, '#leaderboard-content td, #leaderboard-modal .close-modal-btn', '#leaderboard-modal .modal-content'), []);
  }));
}
