import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, clickCells, finishMatch, GAME_OVER_DELAY_MS, MOVES, startComputerMatch, startPeopleMatch,
  startSeatedMatch, turnLine,
} from './flows.js';

/**
 * What a screen reader is given, read from the browser's accessibility tree
 * (Playwright's ARIA snapshot) rather than from attributes, so a name that
 * the tree computes differently, or a role it drops, shows here.
 */
const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

/** The names of the nodes of one role in a snapshot, in tree order; YAML quotes a line whose name holds ": ". */
function namesOfRole(snapshot, role) {
  const pattern = new RegExp(`^\\s*- '?${role} "([^"]*)"`, 'gm');
  return Array.from(snapshot.matchAll(pattern), (match) => match[1]);
}

test('the board is a grid of rows whose cells name their row, column, what holds them and each seat\'s last move', () => withPage(async (page) => {
  await startPeopleMatch(page, 4);
  await clickCells(page, [0, 7, 14, 35, 1]);
  const tree = await page.locator('#game-screen').ariaSnapshot();
  assert.match(tree, /^- grid "Board":$/m);
  assert.equal(namesOfRole(tree, 'row').length + (tree.match(/^\s*- row:?$/gm)?.length ?? 0), 6);
  const cells = namesOfRole(tree, 'gridcell');
  assert.equal(cells.length, 36);
  assert.deepEqual([cells[0], cells[7], cells[14], cells[35], cells[1], cells[2]], [
    'Row 1, column 1, X', 'Row 2, column 2, O, last move', 'Row 3, column 3, triangle, last move',
    'Row 6, column 6, square, last move', 'Row 1, column 2, X, last move', 'Row 1, column 3, empty',
  ]);
  assert.doesNotMatch(tree, /- img\b/, 'shapes and icons are not read out as unnamed images');
}));

const DIALOG_NAMES = [
  ['modes-modal', 'How Many Players?'],
  ['seats-modal', 'Who Plays?'],
  ['who-starts-modal', 'Who Starts?'],
  ['settings-modal', 'Settings'],
  ['delete-confirm-modal', 'Are you sure?'],
  ['replays-modal', 'Saved Replays'],
  ['difficulty-modal', 'Select AI Difficulty'],
  ['in-game-menu-modal', 'PAUSED'],
  ['leaderboard-modal', 'Leaderboard'],
  ['how-to-play-modal', 'How to Play'],
  ['shortcuts-modal', 'Keyboard Shortcuts'],
  ['about-modal', 'About Zorvane'],
];

test('every dialog is a modal dialog named by its title; the game-over dialog by its result', () => withPage(async (page) => {
  for (const [id, name] of DIALOG_NAMES) {
    await page.evaluate((dialogId) => document.getElementById(dialogId).classList.remove('hidden'), id);
    const dialog = page.getByRole('dialog', { name, exact: true });
    assert.equal(await dialog.count(), 1, name);
    assert.equal(await dialog.getAttribute('aria-modal'), 'true', name);
    await page.evaluate((dialogId) => document.getElementById(dialogId).classList.add('hidden'), id);
  }
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat1WinsRow);
  assert.equal(await page.getByRole('dialog', { name: 'PLAYER 2 (O) WINS! Game Over!', exact: true }).count(), 1);
}));

test('the live region announces moves, the computer\'s answer and the result, not its thinking; the turn line claims no turn after it', () => withPage(async (page) => {
  await startComputerMatch(page, 'player', 'hard');
  const status = page.getByRole('status');
  assert.equal(await status.textContent(), "Player's Turn (X)");
  await clickCells(page, [0]);
  assert.equal(await status.textContent(), 'X in row 1, column 1.');
  await page.clock.runFor(600);
  assert.equal(await status.textContent(), "Hard AI: O in row 2, column 2. Player's Turn (X)");

  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await startPeopleMatch(page, 2);
  await clickCells(page, MOVES.tieOnThree);
  assert.equal(await status.textContent(), "X in row 3, column 3. IT'S A TIE!");
  assert.equal((await turnLine(page)).text, "IT'S A TIE!");
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await page.click('#review-btn');
  await page.getByRole('button', { name: 'Next move', exact: true }).click();
  assert.equal(await status.textContent(), 'Move 1 of 9. Best move. Draw with best play.');
}));

test('computers in the seats of a 5×5 match are told by seat and level, on their cards and as they move', () => withPage(async (page) => {
  await startSeatedMatch(page, ['medium', 'easy']);
  /* Each card as a screen reader reads it: its lines in order, the score after them left out. */
  const cards = (await page.locator('#scores-container').ariaSnapshot()).split(/^ {2}- listitem:$/m).slice(1)
    .map((card) => Array.from(card.matchAll(/- paragraph: (.+)$/gm), (match) => match[1].trim()).slice(0, -1).join(' '));
  assert.deepEqual(cards, ['Player (X)', 'P2 (O) Medium AI', 'P3 (\u25B3) Easy AI', 'TIES']);
  const status = page.getByRole('status');
  await clickCells(page, [12]);
  assert.equal(await status.textContent(), 'X in row 3, column 3.');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.match(await status.textContent(), /^P2 \u00B7 Medium AI: O in row \d, column \d\.$/);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.match(await status.textContent(), /^P3 \u00B7 Easy AI: triangle in row \d, column \d\. Player's Turn \(X\)$/);
}));

test('a 5 x 5 review offers the same named jumps and tells its mistake in the live region', () => withPage(async (page) => {
  await startPeopleMatch(page, 3);
  await finishMatch(page, MOVES.seat2WinsOnFive);
  await page.click('#review-btn');
  const reviewBar = await page.locator('#review-controls').ariaSnapshot();
  assert.deepEqual(namesOfRole(reviewBar, 'button'), [
    'First move', 'Previous move', 'Next move', 'Last move', 'First mistake', 'Back to where you were', 'Exit',
  ]);
  const status = page.getByRole('status');
  await page.getByRole('button', { name: 'Next move', exact: true }).click();
  assert.equal(await status.textContent(), 'Move 1 of 12');
  await page.getByRole('button', { name: 'First mistake', exact: true }).click();
  assert.equal(await status.textContent(), 'Move 11 of 12. Mistake: left P3 a winning cell.');
  assert.match(await page.locator('#review-analysis').ariaSnapshot(), /Mistake: left P3 a winning cell/);
}));

test('controls say what they are: the data section\'s state, the review steps, the replay each row button acts on', () => withPage(async (page) => {
  await page.click('#settings-btn');
  const manageData = page.getByRole('button', { name: 'Manage Data', exact: true });
  assert.equal(await manageData.getAttribute('aria-expanded'), 'false');
  await manageData.click();
  assert.match(await page.locator('#settings-modal').ariaSnapshot(), /button "Manage Data" \[expanded\]/);
  assert.equal(await page.getByRole('combobox', { name: 'Look', exact: true }).inputValue(), 'system');
  const soundSwitch = async () => (await page.locator('#settings-modal').ariaSnapshot()).match(/switch "Sound".*/)[0];
  assert.equal(await soundSwitch(), 'switch "Sound" [checked]');
  await page.getByRole('switch', { name: 'Sound', exact: true }).click();
  assert.equal(await soundSwitch(), 'switch "Sound"');
  await page.keyboard.press('Escape');

  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.click('#save-replay-btn');
  await page.click('#review-btn');
  const reviewBar = await page.locator('#review-controls').ariaSnapshot();
  assert.deepEqual(namesOfRole(reviewBar, 'button'), [
    'First move', 'Previous move', 'Next move', 'Last move', 'First mistake', 'Back to where you were', 'Exit',
  ]);

  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await page.click('#replays-btn');
  const rowButtons = namesOfRole(await page.locator('#replays-list').ariaSnapshot(), 'button');
  assert.equal(rowButtons.length, 3);
  for (const [button, action] of rowButtons.map((name, at) => [name, ['Download Replay', 'Review Replay', 'Delete Replay'][at]])) {
    assert.match(button, new RegExp(`^${action}: \u2068Player\u2069 vs \u2068P2\u2069, \\S`));
  }
}));

test('the seat to move is the current item of the score list, and none is once the match is over', () => withPage(async (page) => {
  /* The seat to move is shown once the last mark has been drawn. */
  const current = async () => {
    await finishAnimations(page);
    return page.evaluate(() => Array.from(
      document.querySelectorAll('#scores-container [role="listitem"]'), (card) => card.getAttribute('aria-current'),
    ));
  };
  await startPeopleMatch(page, 3);
  assert.deepEqual(await current(), ['true', null, null, null]);
  await clickCells(page, [0]);
  assert.deepEqual(await current(), [null, 'true', null, null]);
  await clickCells(page, MOVES.seat2WinsOnFive.slice(1));
  assert.deepEqual(await current(), [null, null, null, null]);
}));
