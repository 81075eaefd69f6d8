import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { renameTo, startPeopleMatch, startSeatedMatch, WINDOW_SIZES } from './flows.js';

const withCheckedPage = useBrowser();

/** Window sizes beyond the usual ones: wider than any row needs, so a long name has room to spare. */
const SIZES = [...WINDOW_SIZES, { width: 1600, height: 900 }];

const LANGUAGES = [
  { name: 'English', locale: 'en-US' },
  { name: 'German', locale: 'de-DE' },
  { name: 'French', locale: 'fr-FR' },
  { name: 'Spanish', locale: 'es-ES' },
  { name: 'Brazilian Portuguese', locale: 'pt-BR' },
];

/** Two people; three seats, a person and a computer beside the first; three computers at the widest level's name. */
const MATCHES = [
  { name: '2 people', start: (page) => startPeopleMatch(page, 2) },
  { name: 'a person and a computer beside the first', start: (page) => startSeatedMatch(page, ['person', 'hard']) },
  { name: 'three computers', start: (page) => startSeatedMatch(page, ['medium', 'medium', 'medium']) },
];

const LONG_NAME = 'W'.repeat(32);
/** Sub-pixel rounding between boxes laid out side by side. */
const SLACK_PX = 0.5;
/** The most room the row may keep clear before the menu icon, besides the icon itself. */
const ICON_GAP_PX = 12;
/** How far the row's middle may lie from the board's. */
const CENTRE_SLACK_PX = 1.5;

/**
 * Runs in the page: each card's box, where the text of its label, level and
 * score ends below (their baselines, as each line is set in one size across
 * the row), counted from the text alone, how many lines its level takes,
 * whether its name is cut, the room the row has inside its own box, and where
 * the menu icon begins.
 */
function readRow() {
  const textBoxes = (element) => {
    const boxes = [];
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const range = document.createRange();
      range.selectNodeContents(node);
      boxes.push(...Array.from(range.getClientRects()).filter((box) => box.width > 0));
    }
    return boxes;
  };
  const textBottom = (element) => (element ? Math.max(...textBoxes(element).map((box) => box.bottom)) : null);
  const lineCount = (element) => (element ? new Set(textBoxes(element).map((box) => Math.round(box.top))).size : 0);
  const container = document.getElementById('scores-container');
  const style = getComputedStyle(container);
  const outer = container.getBoundingClientRect();
  const board = document.getElementById('game-board').getBoundingClientRect();
  const icon = document.getElementById('hamburger-icon').getBoundingClientRect();
  const cards = Array.from(container.querySelectorAll(':scope > .score-card'), (card) => {
    const { left, right, width } = card.getBoundingClientRect();
    const name = card.querySelector('p > bdi');
    return {
      id: card.id,
      left,
      right,
      width,
      label: textBottom(card.firstElementChild),
      level: textBottom(card.querySelector('.score-card-tag')),
      levelLines: lineCount(card.querySelector('.score-card-tag')),
      score: textBottom(card.lastElementChild),
      isNameCut: name !== null && name.scrollWidth > name.clientWidth,
    };
  });
  return {
    cards,
    boardCentre: board.left + board.width / 2,
    iconLeft: icon.left,
    room: outer.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
  };
}

function spread(values) {
  return Math.max(...values) - Math.min(...values);
}

/** Everything that makes the row balanced; `longCard` is a card whose long name may make it wider than the rest. */
function assertBalanced({ cards, boardCentre }, what, longCard = null) {
  assert.equal(cards.at(-1).id, 'score-card-ties', `${what}: the ties card ends the row`);
  assert.ok(spread(cards.map((card) => card.label)) < SLACK_PX, `${what}: every label on one baseline ${cards.map((card) => card.label)}`);
  assert.ok(spread(cards.map((card) => card.score)) < SLACK_PX, `${what}: every score on one baseline ${cards.map((card) => card.score)}`);
  const levels = cards.map((card) => card.level).filter((level) => level !== null);
  if (levels.length > 0) assert.ok(spread(levels) < SLACK_PX, `${what}: every level on one baseline ${levels}`);
  assert.ok(cards.every((card) => card.levelLines <= 1), `${what}: each level's name on one line`);
  const widths = cards.filter((card) => card.id !== longCard).map((card) => card.width);
  assert.ok(spread(widths) < SLACK_PX, `${what}: the cards are as wide as each other ${widths}`);
  const gaps = cards.slice(1).map((card, at) => card.left - cards[at].right);
  assert.ok(spread(gaps) < SLACK_PX, `${what}: the ties card as far from its neighbour as the others are ${gaps}`);
  const rowCentre = (cards[0].left + cards.at(-1).right) / 2;
  assert.ok(Math.abs(rowCentre - boardCentre) <= CENTRE_SLACK_PX, `${what}: the row's middle ${rowCentre} over the board's ${boardCentre}`);
}

/**
 * A long name is cut only where the row already fills its room, which reaches
 * as far as the menu icon allows on both sides of the board's middle; short of
 * that it takes more room than the other cards, as much as it needs.
 */
function assertLongNameUsesFreeRoom(row, what) {
  const [card, ...others] = row.cards;
  const used = row.cards.at(-1).right - row.cards[0].left;
  const roomBesideIcon = 2 * (row.iconLeft - row.boardCentre - ICON_GAP_PX);
  assert.ok(row.room >= roomBesideIcon, `${what}: the row has ${row.room} px where the window leaves it ${roomBesideIcon}`);
  if (card.isNameCut) {
    assert.ok(used >= row.room - SLACK_PX, `${what}: the name is cut while the row uses ${used} of its ${row.room} px`);
  }
  if (used < row.room - SLACK_PX) {
    assert.ok(card.width > Math.max(...others.map((other) => other.width)) + SLACK_PX,
      `${what}: with room to spare the name's card is wider than the others (${card.width})`);
  }
  return card.isNameCut;
}

async function startMatch(page, { start }) {
  await start(page);
  await finishAnimations(page);
}

async function leaveMatch(page) {
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
}

for (const { name, locale } of LANGUAGES) {
  test(`in ${name} the score row is balanced over the board at every window size, for every seat count`, () => withCheckedPage(async ({ page }) => {
    for (const match of MATCHES) {
      await startMatch(page, match);
      for (const viewport of SIZES) {
        await page.setViewportSize(viewport);
        await finishAnimations(page);
        assertBalanced(await page.evaluate(readRow), `${viewport.width} x ${viewport.height}, ${match.name}`);
      }
      await leaveMatch(page);
    }
  }, { locale }));
}

test('a long name takes the row\'s free room before it is cut, and the row stays balanced around it', () => withCheckedPage(async ({ page }) => {
  await renameTo(page, LONG_NAME);
  const cutAt = [];
  for (const match of MATCHES) {
    await startMatch(page, match);
    for (const viewport of SIZES) {
      await page.setViewportSize(viewport);
      await finishAnimations(page);
      const what = `${viewport.width} x ${viewport.height}, ${match.name}`;
      const row = await page.evaluate(readRow);
      assertBalanced(row, what, 'score-card-0');
      if (assertLongNameUsesFreeRoom(row, what)) cutAt.push(what);
    }
    await leaveMatch(page);
  }
  assert.ok(cutAt.includes('480 x 540, three computers'), `the smallest window leaves no room for the whole name (cut at ${cutAt})`);
  assert.ok(!cutAt.includes('1600 x 900, three computers'), 'the widest window shows the whole name beside three computers');
}));
