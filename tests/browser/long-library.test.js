import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { useBrowser } from './harness.js';
import { ONE_FRAME_MS, openDialogs, shownScreens } from './flows.js';
import { boardSeatsAtEnd, openLibrary, REPLAYS_KEY, storedReplayText } from './replay-flows.js';
import { savedReplays, storedListText } from '../support/stored-replays.js';

/** As many as a player's store holds near its quota, three- and four-seat matches among them. */
const STORED = savedReplays(7000);
const STORED_TEXT = JSON.stringify(STORED);
const ROWS_AT_A_TIME = 25;
/** Each name in a button's label is isolated for direction. */
const ISOLATE_START = '\u2068';
const ISOLATE_END = '\u2069';

const withPage = useBrowser();

async function fillStore(page) {
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [REPLAYS_KEY, STORED_TEXT]);
}

/** Every drawn row: its names, date, the position its buttons carry and the name its download button has. */
function shownRows(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#replays-list > .replay-row'), (row) => {
    const download = row.querySelector('.download-replay-btn');
    const positions = new Set(Array.from(row.querySelectorAll('button'), (button) => button.dataset.index));
    return { label: download.getAttribute('aria-label'), positions: Array.from(positions) };
  }));
}

/** The 3×3 computer's name as files keep it, and as every screen shows that computer. */
const SHOWN_CLASSIC_COMPUTER = { 'AI (EASY)': 'Easy AI', 'AI (MEDIUM)': 'Medium AI', 'AI (HARD)': 'Hard AI' };

/** A record's names as its row shows them. */
function shownNames({ gameMode, playerNames }) {
  return playerNames.map((name, seat) => (gameMode === 'pva' && seat === 1 ? SHOWN_CLASSIC_COMPUTER[name] ?? name : name));
}

/** The rows the records at `storedAt` (positions in STORED) must show, in order, numbered from 0. */
function expectedRows(page, storedAt) {
  const records = storedAt.map((at) => ({
    names: shownNames(STORED[at]).map((name) => `${ISOLATE_START}${name}${ISOLATE_END}`).join(' vs '),
    timestamp: STORED[at].timestamp,
  }));
  return page.evaluate((shown) => shown.map(({ names, timestamp }, position) => ({
    label: `Download Replay: ${names}, ${new Date(timestamp).toLocaleString()}`,
    positions: [String(position)],
  })), records);
}

function range(from, to) {
  return Array.from({ length: to - from }, (_, offset) => from + offset);
}

/** The list the game writes once the records at these positions are deleted. */
function storedWithout(...positions) {
  return storedListText(STORED.filter((_, at) => !positions.includes(at)));
}

function focusedButton(page) {
  return page.evaluate(() => {
    const focused = document.activeElement;
    const kind = Array.from(focused.classList).find((name) => /-replays?-btn$/.test(name));
    return { kind, index: focused.dataset.index, text: focused.textContent };
  });
}

function totalText(page) {
  return page.textContent('#replays-total');
}

async function showMore(page) {
  await page.getByRole('button', { name: 'Show more' }).click();
}

test('7,000 stored replays open on the newest rows with the total; "Show more", by keyboard too, reaches older ones', () => withPage(async ({ page }) => {
  await fillStore(page);
  await openLibrary(page);
  assert.deepEqual(await shownRows(page), await expectedRows(page, range(0, ROWS_AT_A_TIME)));
  assert.ok(STORED.slice(0, ROWS_AT_A_TIME).some((record) => record.players.length === 4), 'a four-seat row among them');
  assert.equal(await totalText(page), '', 'the rows come first');
  await page.clock.runFor(ONE_FRAME_MS);
  assert.equal(await totalText(page), '7,000 saved replays');
  assert.equal(await page.getAttribute('#replays-modal', 'aria-describedby'), 'replays-total');

  await page.focus(`#replays-list .delete-replay-btn[data-index="${ROWS_AT_A_TIME - 1}"]`);
  await page.keyboard.press('Tab');
  assert.deepEqual(await focusedButton(page), { kind: 'show-more-replays-btn', index: undefined, text: 'Show more' });
  await page.keyboard.press('Enter');
  assert.deepEqual(await shownRows(page), await expectedRows(page, range(0, 2 * ROWS_AT_A_TIME)));
  assert.deepEqual(await focusedButton(page),
    { kind: 'download-replay-btn', index: String(ROWS_AT_A_TIME), text: '' }, 'the first new row');

  await showMore(page);
  assert.deepEqual(await shownRows(page), await expectedRows(page, range(0, 3 * ROWS_AT_A_TIME)));
  assert.equal(await page.locator('#replays-list > :last-child').textContent(), 'Show more');
  assert.equal(await storedReplayText(page), STORED_TEXT, 'looking changes nothing');
}));

test('deleting rows drawn by "Show more" removes exactly their records; later rows still act on theirs', () => withPage(async ({ page }) => {
  await fillStore(page);
  await openLibrary(page);
  await showMore(page);

  await page.click('#replays-list .delete-replay-btn[data-index="40"]');
  assert.equal(await storedReplayText(page), storedWithout(40));
  assert.deepEqual(await shownRows(page), await expectedRows(page, [...range(0, 40), ...range(41, 50)]));
  assert.equal(await totalText(page), '6,999 saved replays');
  assert.deepEqual(await focusedButton(page), { kind: 'delete-replay-btn', index: '40', text: '' }, 'the row now in its place');

  await showMore(page);
  assert.deepEqual(await shownRows(page), await expectedRows(page, [...range(0, 40), ...range(41, 75)]));
  const [download] = await Promise.all([
    page.waitForEvent('download'), page.click('#replays-list .download-replay-btn[data-index="49"]'),
  ]);
  assert.deepEqual(readFileSync(await download.path()), Buffer.from(JSON.stringify(STORED[50], null, 2), 'utf8'));

  await page.click('#replays-list .delete-replay-btn[data-index="73"]');
  assert.equal(await storedReplayText(page), storedWithout(40, 74));
  assert.deepEqual(await focusedButton(page), { kind: 'delete-replay-btn', index: '72', text: '' }, 'the last drawn row went: the one before');
  assert.equal(await totalText(page), '6,998 saved replays');
  await showMore(page);
  assert.deepEqual(await shownRows(page), await expectedRows(page, [...range(0, 40), ...range(41, 74), ...range(75, 100)]));
}));

test('a row drawn by "Show more" downloads its own record and reviews it', () => withPage(async ({ page }) => {
  await fillStore(page);
  await openLibrary(page);
  await showMore(page);
  await showMore(page);

  const [download] = await Promise.all([
    page.waitForEvent('download'), page.click('#replays-list .download-replay-btn[data-index="60"]'),
  ]);
  assert.equal(download.suggestedFilename(), `zorvane-replay-${STORED[60].timestamp.slice(0, 10)}.json`);
  assert.deepEqual(readFileSync(await download.path()), Buffer.from(JSON.stringify(STORED[60], null, 2), 'utf8'));

  const at = range(50, 75).find((position) => STORED[position].players.length === 3);
  const reviewed = STORED[at];
  await page.click(`#replays-list .review-replay-btn[data-index="${at}"]`);
  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  const board = new Array(reviewed.gridSize ** 2).fill(null);
  for (const { index, playerIdx } of reviewed.moveHistory) board[Number(index)] = playerIdx;
  assert.deepEqual(await boardSeatsAtEnd(page), board);
}));

test('a long list whose end cannot be read shows its newest rows, then the note for an unreadable list', () => withPage(async ({ page }) => {
  const broken = `${JSON.stringify(STORED.slice(0, 3 * ROWS_AT_A_TIME)).slice(0, -1)},tru]`;
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [REPLAYS_KEY, broken]);
  await openLibrary(page);
  assert.equal((await shownRows(page)).length, ROWS_AT_A_TIME);
  await page.focus('#replays-list .delete-replay-btn[data-index="3"]');
  await page.clock.runFor(ONE_FRAME_MS);
  assert.deepEqual(await shownRows(page), []);
  assert.equal(await page.locator('#replays-list .unreadable-library').count(), 1);
  assert.equal(await totalText(page), '');
  assert.equal(await page.evaluate(() => document.getElementById('replays-modal').contains(document.activeElement)), true);
  assert.equal(await storedReplayText(page), broken);
}));
