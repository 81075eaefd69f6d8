import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import {
  clickCells, finishMatch, MOVES, renameTo, startPeopleMatch, WINDOW_SIZES,
} from './flows.js';
import { jsonFile, openLibrary, openReplayFile, REPLAYS_KEY, saveMatch, storedReplays } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run, options) => withCheckedPage(({ page }) => run(page), options);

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
    /* The fourth seat is the one the review says was left a winning cell. */
    const named = { ...record, playerNames: [name, 'P2', name, name] };
    await page.evaluate(([key, list]) => localStorage.setItem(key, list), [REPLAYS_KEY, JSON.stringify([named, named])]);

    await openLibrary(page);
    await finishAnimations(page);
    assert.deepEqual(await spilled(page, '#replays-list button', '#replays-list'), [], 'replay rows');
    assert.deepEqual(await spilled(page, '#replays-modal .modal-content button', '#replays-modal .modal-content'), []);

    await openReplayFile(page, jsonFile(JSON.stringify(named)));
    await finishAnimations(page);
    assert.deepEqual(await spilled(page, '.score-card', '#scores-container'), [], 'score cards');
    assert.deepEqual(await spilled(page, '#review-controls button', '#game-screen'), [], 'review controls');
    await page.click('#review-mistake-btn');
    assert.equal(await page.textContent('#review-judgement'), `Mistake: left ${name} a winning cell`, 'the whole name is kept');
    assert.deepEqual(await spilled(page, '#review-analysis, #review-controls button, #game-board', '#game-screen'), [], 'the judgement');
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

/**
 * The score row and the turn line as a person sees them: each card's box,
 * whether its label's name or its whole label is cut, and where the turn line and its two buttons lie.
 */
function gameScreenLayout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const isCut = (element) => element !== null && element.scrollWidth > element.clientWidth + 0.5;
    const cards = Array.from(document.querySelectorAll('#scores-container > .score-card'), (card) => {
      const label = card.firstElementChild;
      return {
        text: label.textContent, box: box(card), isNameCut: isCut(label.querySelector('bdi')), isLabelCut: isCut(label),
      };
    });
    const indicator = document.getElementById('turn-indicator');
    return {
      cards,
      turn: {
        box: box(indicator),
        lines: Math.round(indicator.getBoundingClientRect().height / parseFloat(getComputedStyle(indicator).lineHeight)),
        isLabelCut: isCut(indicator),
      },
      undo: box(document.getElementById('undo-btn')),
      hint: box(document.getElementById('hint-btn')),
      width: innerWidth,
    };
  });
}

const SLACK = 0.5;
const overlapsAcross = (a, b) => a.top < b.bottom && b.top < a.bottom;

function assertRowFits({ cards }, name, what) {
  for (let at = 1; at < cards.length; at += 1) {
    assert.ok(cards[at - 1].box.right <= cards[at].box.left + SLACK,
      `${what}: "${cards[at - 1].text}" overlaps "${cards[at].text}" (${cards[at - 1].box.right} > ${cards[at].box.left})`);
  }
  for (const card of cards) {
    assert.equal(card.isLabelCut, false, `${what}: the label "${card.text}" is cut as a whole`);
    if (!card.text.startsWith(name)) assert.equal(card.isNameCut, false, `${what}: the short label "${card.text}" is cut`);
  }
}

function assertTurnLineFits({ turn, undo, hint, width }, what) {
  assert.equal(turn.lines, 1, `${what}: the turn line is one line`);
  assert.equal(turn.isLabelCut, false, `${what}: only the name in the turn line is cut`);
  assert.ok(undo.right <= turn.box.left + SLACK && overlapsAcross(undo, turn.box), `${what}: "Undo move" lies left of the turn line`);
  assert.ok(hint.left >= turn.box.right - SLACK && overlapsAcross(hint, turn.box), `${what}: "Hint" lies right of the turn line`);
  assert.ok(undo.left >= 0 && hint.right <= width, `${what}: both buttons are inside the window`);
}

const LONGEST_USERNAME = 'W'.repeat(32);
/** Cells that hand the turn on from the first seat to each of the others in turn. */
const TURN_ON = [0, 1, 2];

for (const viewport of WINDOW_SIZES) {
  const size = `${viewport.width} x ${viewport.height}`;
  test(`at ${size}, the longest name in a match of four cuts only itself, whoever is to move`, () => withPage(async (page) => {
    await renameTo(page, LONGEST_USERNAME);
    await startPeopleMatch(page, 4);
    for (let seat = 0; seat <= TURN_ON.length; seat += 1) {
      if (seat > 0) await clickCells(page, [TURN_ON[seat - 1]]);
      await finishAnimations(page);
      const layout = await gameScreenLayout(page);
      const what = `${size}, seat ${seat + 1} to move`;
      assert.equal(layout.cards.length, 5, what);
      assertRowFits(layout, LONGEST_USERNAME, what);
      assertTurnLineFits(layout, what);
      if (viewport.width < 1000) assert.equal(layout.cards[0].isNameCut, true, `${what}: the long name is cut in its card`);
    }
    await page.keyboard.press('Escape');
    await page.click('#resume-btn');
    await clickCells(page, [3]);
    await finishAnimations(page);
    assert.match(await page.textContent('#turn-indicator'), new RegExp(`^${LONGEST_USERNAME}'s Turn \\(X\\)$`));
    assertTurnLineFits(await gameScreenLayout(page), `${size}, the long name's turn`);
    const paragraphs = (selector) => page.locator(selector).ariaSnapshot();
    assert.match(await paragraphs('#score-card-0'), new RegExp(`paragraph: ${LONGEST_USERNAME} \\(X\\)$`, 'm'),
      'a screen reader is given the whole name on its card');
    assert.match(await paragraphs('#turn-indicator'), new RegExp(`paragraph: ${LONGEST_USERNAME}\\b`),
      'and in the turn line');
  }, { viewport }));
}
