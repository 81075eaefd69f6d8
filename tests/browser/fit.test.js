import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { finishAnimations, SCREENSHOT_DIR, useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, clickCells, DIALOGS, GAME_OVER_DELAY_MS, GAME_SCREEN, MOVES, ONE_FRAME_MS, openDialogs, PLAYING, renameTo,
  REVIEWING, startComputerMatch, startPeopleMatch, WINDOW_SIZES,
} from './flows.js';
import { isDefaultWindow, titleFaults, wrappedButtons } from './text-fit.js';

const withCheckedPage = useBrowser();

const BOARD_MIN = 320;
const BOARD_MAX = 600;

/**
 * Everything on the screen that must be seen, whether it is inside the
 * window, whether anything scrolls, and the board's box.
 */
function readFit(page, selectors) {
  return page.evaluate((wanted) => {
    const boxOf = (element) => element.getBoundingClientRect();
    const outside = [];
    for (const selector of wanted) {
      const elements = Array.from(document.querySelectorAll(selector)).filter((element) => element.getClientRects().length > 0);
      if (elements.length === 0) outside.push(`${selector} (not shown)`);
      for (const element of elements) {
        const { left, top, right, bottom } = boxOf(element);
        if (left < -0.5 || top < -0.5 || right > innerWidth + 0.5 || bottom > innerHeight + 0.5) {
          outside.push(`${selector} [${Math.round(left)}, ${Math.round(top)}, ${Math.round(right)}, ${Math.round(bottom)}]`);
        }
      }
    }
    const scrolling = [document.documentElement, document.body, document.querySelector('.game-container')]
      .filter((element) => element.scrollHeight > element.clientHeight || element.scrollWidth > element.clientWidth)
      .map((element) => element.className || element.tagName);
    const board = boxOf(document.getElementById('game-board'));
    const icon = boxOf(document.getElementById('hamburger-icon'));
    const underIcon = Array.from(document.querySelectorAll('.score-card'), boxOf)
      .filter((card) => card.width > 0 && card.left < icon.right && card.right > icon.left && card.top < icon.bottom && card.bottom > icon.top);
    return { outside, scrolling, board: { width: board.width, height: board.height }, cardsUnderIcon: underIcon.length };
  }, selectors);
}

async function assertFits(page, selectors, what) {
  await finishAnimations(page);
  const fit = await readFit(page, selectors);
  assert.deepEqual(fit.outside, [], `${what}: all of it inside the window`);
  assert.deepEqual(fit.scrolling, [], `${what}: nothing scrolls`);
  if (isDefaultWindow(page)) assert.deepEqual(await wrappedButtons(page), [], `${what}: every button's label on one line`);
  assert.equal(fit.cardsUnderIcon, 0, `${what}: no score card under the menu icon`);
  return fit;
}

/**
 * The dialogs at their fullest: the library's note on a list it cannot read,
 * and the longest words the game-over and settings dialogs may have to say.
 */
async function showLongestNotes(page) {
  await page.evaluate(() => localStorage.setItem('zorvaneReplays', '{}'));
  await page.click('#replays-btn');
  await page.keyboard.press('Escape');
  await page.evaluate(() => {
    document.getElementById('records-notice').textContent = "Your saved replays can't be read, so this match was not "
      + 'added. Open Replays from the main menu to export them or start a new list.';
    document.getElementById('settings-notice').textContent = "Can't keep records right now: the storage folder could "
      + 'not be checked. Your name is used until the game closes.';
    document.getElementById('delete-notice').textContent = "Can't delete right now: the storage folder could not be "
      + 'written earlier; restart the game to keep records again. Nothing was deleted.';
  });
}

/** The most the main menu may have to say about the records at once: a run that keeps nothing, and a leaderboard it cannot read. */
function showLongestRecordsStatus(page) {
  return page.evaluate(() => {
    document.getElementById('records-status').textContent = "Can't keep records right now: the storage folder could "
      + 'not be checked. Nothing will be saved until the game restarts. '
      + "Your leaderboard can't be read. It is kept aside, and a new one starts from zero.";
  });
}

function assertSquareBoard({ board }, what) {
  assert.ok(Math.abs(board.width - board.height) < 0.5, `${what}: the board is square`);
  assert.ok(board.width >= BOARD_MIN && board.width <= BOARD_MAX, `${what}: side ${board.width}`);
}

for (const viewport of WINDOW_SIZES) {
  const size = `${viewport.width} x ${viewport.height}`;
  test(`everything fits a ${size} window without scrolling: menu, dialogs, 3x3, 6x6, review and a tie called early`, () => withCheckedPage(async ({ page }) => {
    await assertFits(page, ['#main-menu', '#main-menu button'], `${size} main menu`);
    await showLongestRecordsStatus(page);
    await assertFits(page, ['#main-menu', '#main-menu button', '#records-status'], `${size} main menu with the records' status`);
    await showLongestNotes(page);
    await page.evaluate(() => document.getElementById('manage-data-content').classList.remove('hidden'));
    for (const id of DIALOGS) {
      await page.evaluate((dialogId) => document.getElementById(dialogId).classList.remove('hidden'), id);
      await assertFits(page, [`#${id} .modal-content`, `#${id} button`], `${size} ${id}`);
      assert.deepEqual(await titleFaults(page, id), [], `${size} ${id}: its title on two lines at most, clear of the controls beside it`);
      await page.evaluate((dialogId) => document.getElementById(dialogId).classList.add('hidden'), id);
    }

    await startPeopleMatch(page, 2);
    const withoutHint = await assertFits(page, PLAYING, `${size} 3x3`);
    assertSquareBoard(withoutHint, `${size} 3x3`);
    await page.keyboard.press('Control+h');
    const withHint = await assertFits(page, PLAYING, `${size} 3x3 with a hint`);
    assert.deepEqual(withHint.board, withoutHint.board, `${size}: the hint's words move nothing`);
    assert.equal(await page.evaluate(() => {
      const words = document.getElementById('hint-words');
      return Math.round(words.getBoundingClientRect().height / parseFloat(getComputedStyle(words).lineHeight));
    }), 1, `${size}: the hint's words on one line`);
    await page.keyboard.press('Escape');
    await page.click('#quit-to-main-menu-btn');
    await startPeopleMatch(page, 4);
    await clickCells(page, MOVES.seat3WinsOnSix);
    const sixBySix = await assertFits(page, PLAYING, `${size} 6x6`);
    assertSquareBoard(sixBySix, `${size} 6x6`);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
    await page.click('#show-board-btn');
    await assertFits(page, [...GAME_SCREEN, '#game-over-modal .modal-content', '#game-over-modal button'], `${size} the final board`);
    await page.click('#show-board-btn');
    await page.click('#review-btn');
    await page.click('#review-end-btn');
    const review = await assertFits(page, REVIEWING, `${size} review`);
    assertSquareBoard(review, `${size} review`);
    const counterLines = await page.evaluate(() => {
      const counter = document.getElementById('review-counter');
      return Math.round(counter.getBoundingClientRect().height / parseFloat(getComputedStyle(counter).lineHeight));
    });
    assert.equal(counterLines, 1, `${size}: "${await page.textContent('#review-counter')}" on one line`);
    await page.click('#review-mistake-btn');
    assert.ok((await page.textContent('#review-judgement')).startsWith('Mistake'), `${size}: a judgement is shown`);
    assertSquareBoard(await assertFits(page, REVIEWING, `${size} review at a mistake`), `${size} review at a mistake`);
    if (viewport.width === 1000) {
      assert.ok(sixBySix.board.width >= 480, `the default window gives the board most of its height (${sixBySix.board.width})`);
      await page.screenshot({ path: join(SCREENSHOT_DIR, 'review-6x6.png') });
    }
    await page.click('#review-exit-btn');
    await startPeopleMatch(page, 4);
    await clickCells(page, MOVES.deadDrawOnSix);
    const deadDraw = await assertFits(page, [...PLAYING, '#result-reason'], `${size} 6x6 tie called early`);
    assertSquareBoard(deadDraw, `${size} 6x6 tie called early`);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
    await assertFits(page, ['#game-over-modal .modal-content', '#game-over-modal button', '#game-over-reason'], `${size} game over with the tie's reason`);
  }, { viewport }));
}

/**
 * The words on the score row and the turn line that do not show whole: cut
 * short, or wrapped onto a second line. A long username may be cut, and
 * only then is its card left out.
 */
function cutWords(page, { isNameCut }) {
  return page.evaluate((skipsName) => {
    const cards = Array.from(document.querySelectorAll('#scores-container > .score-card')).slice(skipsName ? 1 : 0);
    const cut = cards.flatMap((card) => [card.querySelector('p'), card.querySelector('p > bdi'), card.querySelector('.score-card-tag')])
      .filter((element) => element && element.scrollWidth > element.clientWidth)
      .map((element) => element.textContent);
    const turn = document.getElementById('turn-indicator');
    if (turn.getBoundingClientRect().height > 1.5 * parseFloat(getComputedStyle(turn).lineHeight)) cut.push(turn.textContent);
    return { cut, tagged: document.querySelectorAll('#scores-container .score-card-tag').length };
  }, isNameCut);
}

/** Three computers at the widest level's name, each card's second line. */
async function startThreeMediumComputers(page) {
  await page.click('#modes-btn');
  await page.click('.mode-select-btn[data-players="4"]');
  for (const seat of [1, 2, 3]) await page.selectOption(`#seats-modal select[data-seat="${seat}"]`, 'medium');
  await page.click('#seats-start-btn');
}

for (const viewport of WINDOW_SIZES) {
  const size = `${viewport.width} x ${viewport.height}`;
  test(`on 6x6 every card and three computers' names show whole in a ${size} window, the computers' beside the longest username too`, () => withCheckedPage(async ({ page }) => {
    for (const username of ['Player', 'W'.repeat(32)]) {
      await renameTo(page, username);
      await startThreeMediumComputers(page);
      await clickCells(page, [14]);
      await finishAnimations(page);
      assert.equal(await page.textContent('#turn-indicator'), 'P2 \u00B7 Medium AI is thinking\u2026 (O)');
      assertSquareBoard(await assertFits(page, PLAYING, `${size} 6x6 with computers`), `${size} 6x6 with computers`);
      const words = await cutWords(page, { isNameCut: username !== 'Player' });
      assert.equal(words.tagged, 3, 'each computer has its line');
      assert.deepEqual(words.cut, [], `${size} beside ${username.length} characters of name`);
      if (viewport.width === 480 && username === 'Player') await page.screenshot({ path: join(SCREENSHOT_DIR, 'computers-6x6-480.png') });
      await page.clock.runFor(3 * AI_MOVE_DELAY_MS);
      await page.keyboard.press('Escape');
      await page.click('#quit-to-main-menu-btn');
    }
  }, { viewport }));
}

test('a computer\'s win on 6x6 reads whole in a 480 x 540 window: on the turn line, on one line, and in the game-over dialog', () => withCheckedPage(async ({ page }) => {
  await startThreeMediumComputers(page);
  for (let turn = 0; turn < 9 && (await openDialogs(page)).length === 0; turn += 1) {
    await page.click('#game-board .cell:not(.p0):not(.p1):not(.p2):not(.p3)');
    await page.clock.runFor(3 * AI_MOVE_DELAY_MS + GAME_OVER_DELAY_MS);
  }
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  const winner = await page.textContent('#winner-text');
  assert.match(winner, /^P\d \u00B7 MEDIUM AI \(.\) WINS!$/, 'a computer won');
  await finishAnimations(page);
  const winnerLines = await page.evaluate(() => {
    const headline = document.getElementById('winner-text');
    return Math.round(headline.getBoundingClientRect().height / parseFloat(getComputedStyle(headline).lineHeight));
  });
  assert.ok(winnerLines <= 2, `the dialog shows at most two lines, the winner took ${winnerLines}`);
  await page.keyboard.press('Escape');
  assert.deepEqual((await cutWords(page, { isNameCut: false })).cut, [], 'the turn line keeps the winner whole on one line');
}, { viewport: { width: 480, height: 540 } }));

/**
 * Resolves once the page has delivered the board's size change to its
 * observers: a fresh observer is told after the page's own, which was made
 * first, so the line has been put back by then.
 */
function afterBoardResizeIsSeen(page) {
  return page.evaluate(() => new Promise((resolve) => {
    new ResizeObserver((entries, observer) => {
      observer.disconnect();
      resolve();
    }).observe(document.getElementById('game-board'));
  }));
}

/** Where the drawn line runs, against the centres of its first and last cells. */
function lineAgainstCells(page, first, last) {
  return page.evaluate(([firstIndex, lastIndex]) => {
    const centre = (rect) => ({ x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 });
    const cell = (index) => document.querySelector(`#game-board .cell[data-index="${index}"]`).getBoundingClientRect();
    const line = document.getElementById('winning-line').getBoundingClientRect();
    const from = centre(cell(firstIndex));
    const to = centre(cell(lastIndex));
    return {
      midpointGap: Math.hypot(line.left + line.width / 2 - (from.x + to.x) / 2, line.top + line.height / 2 - (from.y + to.y) / 2),
      spansBoth: line.left <= Math.min(from.x, to.x) && line.right >= Math.max(from.x, to.x)
        && line.top <= Math.min(from.y, to.y) && line.bottom >= Math.max(from.y, to.y),
      side: document.getElementById('game-board').getBoundingClientRect().width,
    };
  }, [first, last]);
}

const LINES = [
  { name: 'a row on 3x3', seats: 2, moves: MOVES.seat0WinsRow, ends: [0, 2], sizes: [{ width: 1000, height: 700 }, { width: 800, height: 600 }] },
  { name: 'a column on 6x6', seats: 4, moves: MOVES.seat3WinsOnSix, ends: [3, 21], sizes: [{ width: 1280, height: 800 }, { width: 480, height: 540 }] },
];

for (const { name, seats, moves, ends, sizes } of LINES) {
  test(`the winning line of ${name} stays on its cells' centres when the window is resized`, () => withCheckedPage(async ({ page }) => {
    await startPeopleMatch(page, seats);
    await clickCells(page, moves);
    await page.clock.runFor(ONE_FRAME_MS);
    const sides = [];
    for (const viewport of sizes) {
      await page.setViewportSize(viewport);
      await afterBoardResizeIsSeen(page);
      await finishAnimations(page);
      const line = await lineAgainstCells(page, ...ends);
      assert.ok(line.midpointGap < 1, `${viewport.width} x ${viewport.height}: the line's middle is ${line.midpointGap} px off`);
      assert.ok(line.spansBoth, `${viewport.width} x ${viewport.height}: the line reaches both end cells`);
      sides.push(line.side);
    }
    assert.notEqual(sides[0], sides[1], 'the board did change size');
  }, { viewport: sizes[0] }));
}

/**
 * The placed marks a player cannot see whole: a shape whose dash leaves part
 * of its outline undrawn, that is hidden or has no stroke, or that reaches
 * out of its cell. Each is named by its cell and shape.
 */
function unseenMarks(page) {
  return page.evaluate(() => {
    const unseen = [];
    for (const cell of document.querySelectorAll('#game-board .cell')) {
      const shapes = cell.querySelectorAll('.shape');
      const cellBox = cell.getBoundingClientRect();
      for (const shape of shapes) {
        const style = getComputedStyle(shape);
        const dash = parseFloat(style.strokeDasharray) || Infinity;
        const offset = parseFloat(style.strokeDashoffset) || 0;
        const length = shape.getTotalLength();
        const drawn = Math.max(0, Math.min(length, dash - offset));
        const box = shape.getBoundingClientRect();
        const isInCell = box.left >= cellBox.left && box.right <= cellBox.right && box.top >= cellBox.top && box.bottom <= cellBox.bottom;
        const isPainted = style.stroke !== 'none' && style.visibility === 'visible' && Number(style.opacity) > 0;
        if (drawn < length - 0.5 || !isPainted || !isInCell) {
          unseen.push(`cell ${cell.dataset.index} ${shape.getAttribute('class')}: ${Math.round(drawn)} of ${Math.round(length)} drawn`);
        }
      }
    }
    return unseen;
  });
}

/** How many shapes the board holds: a cross is two strokes. */
function placedShapes(page) {
  return page.evaluate(() => document.querySelectorAll('#game-board .cell .shape').length);
}

test('with reduced motion nothing animates, every mark is drawn whole at once, and the match keeps its own pauses', () => withCheckedPage(async ({ page }) => {
  const moving = () => page.evaluate(() => document.getAnimations()
    .filter((animation) => animation.playState === 'running')
    .map((animation) => animation.animationName ?? animation.transitionProperty ?? animation.constructor.name));
  const steps = [
    ['the menu', async () => {}],
    ['a dialog', () => page.click('#pva-btn')],
    ['the level', () => page.click('.starter-btn[data-starter="player"]')],
    ['the game screen', () => page.click('.difficulty-btn[data-difficulty="hard"]')],
    ['a hover', () => page.hover('#game-board .cell[data-index="4"]')],
    ['a mark', () => page.click('#game-board .cell[data-index="0"]')],
  ];
  for (const [what, act] of steps) {
    await act();
    assert.deepEqual(await moving(), [], what);
  }
  assert.equal(await placedShapes(page), 2, 'the cross\'s two strokes are placed');
  assert.deepEqual(await unseenMarks(page), [], 'the cross is drawn whole at once');
  assert.deepEqual(await page.evaluate(() => document.querySelectorAll('#game-board .p1').length), 0, 'the computer still pauses');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#game-board .p1').length), 1);
  assert.deepEqual(await unseenMarks(page), [], 'the computer\'s ring is drawn whole at once');

  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await startPeopleMatch(page, 4);
  await clickCells(page, MOVES.seat3WinsOnSix);
  await page.clock.runFor(ONE_FRAME_MS);
  assert.deepEqual(await moving(), [], 'the winning line');
  assert.deepEqual(await unseenMarks(page), [], 'all four seats\' shapes are drawn whole at once');
  await page.clock.runFor(GAME_OVER_DELAY_MS - ONE_FRAME_MS - 1);
  assert.deepEqual(await openDialogs(page), []);
  await page.clock.runFor(1);
  assert.deepEqual(await openDialogs(page), ['game-over-modal'], 'the game-over dialog still waits its 500 ms');
  assert.deepEqual(await moving(), [], 'the game-over dialog');
}, { reducedMotion: 'reduce' }));

test('in the default window every placed mark ends drawn whole inside its cell, on 3x3 against the computer and on 6x6', () => withCheckedPage(async ({ page }) => {
  await startComputerMatch(page, 'player', 'hard');
  await clickCells(page, [0]);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  await finishAnimations(page);
  assert.equal(await placedShapes(page), 3, 'a cross and a ring');
  assert.deepEqual(await unseenMarks(page), [], '3x3');
  await page.screenshot({ path: join(SCREENSHOT_DIR, 'playing-3x3.png') });
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await startPeopleMatch(page, 4);
  await clickCells(page, MOVES.seat3WinsOnSix.slice(0, 9));
  await finishAnimations(page);
  assert.deepEqual(await unseenMarks(page), [], '6x6');
  await page.screenshot({ path: join(SCREENSHOT_DIR, 'playing-6x6-fitted.png') });
}));
