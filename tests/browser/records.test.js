import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { finishAnimations, SCREENSHOT_DIR, useBrowser } from './harness.js';
import {
  finishMatch, HARD_COMPUTER_WINS, GAME_OVER_DELAY_MS, leaderboardTable, MOVES, openDialogs,
  playAgainstComputer, refuseStoreWrites, renameTo, scoreRow, startComputerMatch, startPeopleMatch, storedItems,
} from './flows.js';

const LEADERBOARD_KEY = 'zorvaneLeaderboard';
const STORE_FULL_TEXT = "Can't keep records right now: the storage for records is full.";
const USERNAME_KEY = 'zorvaneUsername';

/** A fresh page per test; whatever it did must break no policy and log no error. */
const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));


/** @param {import('playwright-core').Page} page @param {string} id */
function notice(page, id) {
  return page.evaluate((noticeId) => document.getElementById(noticeId).textContent, id);
}

/** The name in the greeting, the settings field and the leaderboard as its dialog shows it. */
async function shownName(page) {
  const name = await page.evaluate(() => ({
    greeting: document.querySelector('#main-menu > p').textContent,
    field: document.getElementById('username-input').value,
  }));
  return { ...name, leaderboard: (await shownLeaderboard(page))[0] };
}

/** Opens the leaderboard from the main menu, reads it and closes it again. */
async function shownLeaderboard(page) {
  await page.click('#leaderboard-btn');
  const table = await leaderboardTable(page);
  await page.click('#leaderboard-modal .close-modal-btn');
  return table;
}

async function quitToMenu(page) {
  await page.click('#quit-btn');
}

test('a first start shows "Player" everywhere and zero counts, and stores nothing', () => withPage(async (page) => {
  assert.deepEqual(await shownName(page), { greeting: 'Welcome, Player!', field: 'Player', leaderboard: 'Player' });
  assert.deepEqual(await shownLeaderboard(page), ['Player', '0', '0', '0']);
  assert.deepEqual(await storedItems(page), {});
}));

test('the leaderboard counts two-seat matches only and is stored after every match', () => withPage(async (page) => {
  const matches = [
    { start: () => startPeopleMatch(page, 2), play: () => finishMatch(page, MOVES.seat0WinsRow), counts: { x: 1, o: 0, ties: 0 } },
    { start: () => startPeopleMatch(page, 2), play: () => finishMatch(page, MOVES.seat1WinsRow), counts: { x: 1, o: 1, ties: 0 } },
    { start: () => startPeopleMatch(page, 2), play: () => finishMatch(page, MOVES.tieOnThree), counts: { x: 1, o: 1, ties: 1 } },
    {
      start: () => startComputerMatch(page, 'ai', 'hard'),
      play: async () => {
        await playAgainstComputer(page, HARD_COMPUTER_WINS, { computerOpens: true });
        await page.clock.runFor(GAME_OVER_DELAY_MS);
      },
      counts: { x: 1, o: 2, ties: 1 },
    },
    { start: () => startPeopleMatch(page, 3), play: () => finishMatch(page, MOVES.seat2WinsOnFive), counts: { x: 1, o: 2, ties: 1 } },
    { start: () => startPeopleMatch(page, 4), play: () => finishMatch(page, MOVES.seat3WinsOnSix), counts: { x: 1, o: 2, ties: 1 } },
  ];
  for (const [number, { start, play, counts }] of matches.entries()) {
    await start();
    /* Taken away so that only this match's end can have written it. */
    await page.evaluate((key) => localStorage.removeItem(key), LEADERBOARD_KEY);
    await play();
    assert.deepEqual(await openDialogs(page), ['game-over-modal'], `match ${number}`);
    assert.equal((await storedItems(page))[LEADERBOARD_KEY], JSON.stringify(counts), `match ${number}`);
    await quitToMenu(page);
    assert.deepEqual(await leaderboardTable(page), ['Player', String(counts.x), String(counts.o), String(counts.ties)],
      'returning to the menu refreshes the table');
  }
  await page.click('#leaderboard-btn');
  await finishAnimations(page);
  await page.screenshot({ path: join(SCREENSHOT_DIR, 'leaderboard-dialog.png'), animations: 'disabled' });
}));

/** The leaderboard's rows as shown, each seat's name then its wins on 3×3, 5×5 and 6×6; the ties last. */
function boardColumns(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#leaderboard-content tbody tr'),
    (row) => Array.from(row.cells, (cell) => cell.textContent)));
}

const BOARD_COUNTS_KEY = 'zorvaneBoardCounts';

test('wins on 5×5 and 6×6 are counted on the leaderboard in their own columns, and kept across a reload', () => withPage(async (page) => {
  await startPeopleMatch(page, 3);
  await finishMatch(page, MOVES.seat2WinsOnFive);
  await quitToMenu(page);
  await startPeopleMatch(page, 4);
  await finishMatch(page, MOVES.seat3WinsOnSix);
  await page.click('#play-again-btn');
  await finishMatch(page, MOVES.seat3WinsOnSix);
  await page.click('#quit-btn');
  const counted = [
    ['Player', '0', '0', '0'],
    ['P2 / AI', '0', '0', '0'],
    ['P3 / AI', '-', '1', '0'],
    ['P4 / AI', '-', '-', '2'],
    ['Ties', '0', '0', '0'],
  ];
  await page.click('#leaderboard-btn');
  assert.deepEqual(await boardColumns(page), counted, 'shown once the series is over');
  await page.reload();
  await page.click('#leaderboard-btn');
  assert.deepEqual(await boardColumns(page), counted, 'and after the game starts again');
}));

test('larger boards\' counters not written by the game read as zeros and are kept aside before new ones replace them', () => withPage(async (page) => {
  await page.evaluate((key) => localStorage.setItem(key, '{"3":"many"}'), BOARD_COUNTS_KEY);
  await page.reload();
  await page.click('#leaderboard-btn');
  assert.deepEqual((await boardColumns(page)).map((row) => row.slice(2)), [['0', '0'], ['0', '0'], ['0', '0'], ['-', '0'], ['0', '0']]);
  await page.click('#leaderboard-modal .close-modal-btn');
  await startPeopleMatch(page, 3);
  await finishMatch(page, MOVES.seat2WinsOnFive);
  const stored = await storedItems(page);
  const keptAside = Object.keys(stored).filter((key) => key.startsWith(`${BOARD_COUNTS_KEY}.unreadable-`));
  assert.deepEqual(keptAside.map((key) => stored[key]), ['{"3":"many"}']);
  assert.equal(stored[BOARD_COUNTS_KEY], '{"3":{"wins":[0,0,1],"ties":0},"4":{"wins":[0,0,0,0],"ties":0}}');
}));

test('stored counts are loaded at start, and a leaderboard value not written by the game reads as zeros', () => withPage(async (page) => {
  await page.evaluate(([key, name]) => {
    localStorage.setItem(key, '{"x":4,"o":5,"ties":6}');
    localStorage.setItem(name, 'Zoë');
  }, [LEADERBOARD_KEY, USERNAME_KEY]);
  await page.reload();
  assert.deepEqual(await shownLeaderboard(page), ['Zoë', '4', '5', '6']);
  await page.evaluate((key) => localStorage.setItem(key, '{"x":"many"}'), LEADERBOARD_KEY);
  await page.reload();
  assert.deepEqual(await shownLeaderboard(page), ['Zoë', '0', '0', '0']);
}));

test('a rename is trimmed, shown at once everywhere and kept across a reload', () => withPage(async (page) => {
  await renameTo(page, '  Ann  ');
  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await shownName(page), { greeting: 'Welcome, Ann!', field: '  Ann  ', leaderboard: 'Ann' });
  assert.equal((await storedItems(page))[USERNAME_KEY], 'Ann');
  await page.reload();
  assert.deepEqual(await shownName(page), { greeting: 'Welcome, Ann!', field: 'Ann', leaderboard: 'Ann' });
  await finishAnimations(page);
  await page.screenshot({ path: join(SCREENSHOT_DIR, 'main-menu-named.png'), animations: 'disabled' });

  await renameTo(page, ' \u00A0 ');
  assert.deepEqual(await openDialogs(page), [], 'a blank name still closes the dialog');
  assert.equal((await storedItems(page))[USERNAME_KEY], 'Ann');
  assert.equal((await shownName(page)).greeting, 'Welcome, Ann!');
}));

test('a name with markup characters shows exactly as typed in every place', () => withPage(async (page) => {
  const name = '<i>Tom</i> & "Jerry"';
  await renameTo(page, name);
  assert.deepEqual(await shownName(page), { greeting: `Welcome, ${name}!`, field: name, leaderboard: name });
  await startPeopleMatch(page, 2);
  assert.equal((await scoreRow(page)).labels[0], `${name} (X)`);
  assert.equal(await page.textContent('#turn-indicator'), `${name}'s Turn (X)`);
  assert.equal(await page.locator('#main-menu i, #scores-container i, #turn-indicator i, #leaderboard-content i').count(), 0);
  await page.reload();
  assert.deepEqual(await shownName(page), { greeting: `Welcome, ${name}!`, field: name, leaderboard: name });
}));

test('a name typed and dismissed is neither stored nor lost', () => withPage(async (page) => {
  await renameTo(page, 'Ann');
  await page.click('#settings-btn');
  await page.fill('#username-input', 'Bob');
  await page.keyboard.press('Escape');
  await page.click('#settings-btn');
  await page.click('#settings-modal .close-modal-btn');
  assert.equal((await storedItems(page))[USERNAME_KEY], 'Ann');
  await page.click('#settings-btn');
  assert.equal(await page.inputValue('#username-input'), 'Bob');
  await page.click('#close-settings-btn');
  assert.equal((await storedItems(page))[USERNAME_KEY], 'Bob');
}));

test('"Save & Close" says so and stays open when the store refuses the name, which then stays as it was', () => withPage(async (page) => {
  await refuseStoreWrites(page);
  await renameTo(page, 'Ann');
  assert.deepEqual(await openDialogs(page), ['settings-modal']);
  assert.equal(await notice(page, 'settings-notice'), STORE_FULL_TEXT);
  await page.keyboard.press('Escape');
  assert.equal((await shownName(page)).greeting, 'Welcome, Player!');
  assert.deepEqual(await storedItems(page), {});
  await page.click('#settings-btn');
  assert.equal(await notice(page, 'settings-notice'), '', 'a dialog opened afresh has nothing to say yet');
}));

test('a full store does not keep the game-over dialog from opening, which says the result is not kept', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat1WinsRow);
  assert.equal(await notice(page, 'records-notice'), '', 'a kept result needs no word');
  await page.click('#play-again-btn');
  await refuseStoreWrites(page);
  await finishMatch(page, MOVES.seat0WinsRow);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  assert.equal(await notice(page, 'records-notice'), STORE_FULL_TEXT);
}));

test('"Delete" erases every key, foreign ones too, resets name and leaderboard and closes both dialogs', () => withPage(async (page) => {
  await renameTo(page, 'Ann');
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await quitToMenu(page);
  await page.evaluate(() => {
    localStorage.setItem('zorvaneReplays', '[]');
    localStorage.setItem('someoneElse', 'kept?');
  });
  await page.click('#settings-btn');
  await page.click('#manage-data-toggle');
  await page.click('#delete-data-btn');
  await page.click('#confirm-delete-btn');

  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await storedItems(page), {});
  assert.deepEqual(await shownName(page), { greeting: 'Welcome, Player!', field: 'Player', leaderboard: 'Player' });
  assert.deepEqual(await shownLeaderboard(page), ['Player', '0', '0', '0']);
  assert.deepEqual(await page.evaluate(() => document.getElementById('score-0').textContent), '1',
    'the series counters stay');

  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat1WinsRow);
  assert.deepEqual(await storedItems(page), { [LEADERBOARD_KEY]: '{"x":0,"o":1,"ties":0}' });
}));
