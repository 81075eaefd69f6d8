import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { finishAnimations, SCREENSHOT_DIR, useBrowser } from './harness.js';
import {
  DIALOGS, finishMatch, MOVES, openDialogs, refuseStoreWrites, shownScreens,
  startPeopleMatch,
} from './flows.js';

/** A fresh page per test; whatever it did must break no policy and log no error. */
const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));


/** Opens a dialog the way its test needs, without going through its own control. */
function forceOpen(page, id) {
  return page.evaluate((target) => document.getElementById(target).classList.remove('hidden'), id);
}

function dataSection(page) {
  return page.evaluate(() => ({
    folded: document.getElementById('manage-data-content').classList.contains('hidden'),
    arrowUp: document.getElementById('manage-data-arrow').classList.contains('rotate-180'),
  }));
}

/** Each step: the control clicked, then the dialogs open and the screen shown. */
const MENU_STEPS = [
  { name: 'Game Modes', steps: [['#modes-btn', ['modes-modal'], 'main-menu']] },
  {
    name: 'Player vs AI through its two questions',
    steps: [
      ['#pva-btn', ['who-starts-modal'], 'main-menu'],
      ['.starter-btn[data-starter="player"]', ['difficulty-modal'], 'main-menu'],
      ['.difficulty-btn[data-difficulty="easy"]', [], 'game-screen'],
    ],
  },
  { name: 'Replays', steps: [['#replays-btn', ['replays-modal'], 'main-menu']] },
  { name: 'Leaderboard', steps: [['#leaderboard-btn', ['leaderboard-modal'], 'main-menu']] },
  {
    name: 'Settings to the delete confirmation and back',
    steps: [
      ['#settings-btn', ['settings-modal'], 'main-menu'],
      ['#manage-data-toggle', ['settings-modal'], 'main-menu'],
      ['#delete-data-btn', ['settings-modal', 'delete-confirm-modal'], 'main-menu'],
      ['#cancel-delete-btn', ['settings-modal'], 'main-menu'],
      ['#close-settings-btn', [], 'main-menu'],
    ],
  },
  {
    name: 'the pause menu during a match',
    steps: [
      ['#modes-btn', ['modes-modal'], 'main-menu'],
      ['.mode-select-btn[data-players="3"]', ['seats-modal'], 'main-menu'],
      ['#seats-start-btn', [], 'game-screen'],
      ['#hamburger-icon', ['in-game-menu-modal'], 'game-screen'],
      ['#resume-btn', [], 'game-screen'],
      ['#hamburger-icon', ['in-game-menu-modal'], 'game-screen'],
      ['#quit-to-main-menu-btn', [], 'main-menu'],
    ],
  },
];

for (const { name, steps } of MENU_STEPS) {
  test(`menus: ${name}`, () => withPage(async (page) => {
    for (const [control, dialogs, screen] of steps) {
      await page.click(control);
      assert.deepEqual(await openDialogs(page), dialogs, `after ${control}`);
      assert.deepEqual(await shownScreens(page), [screen], `after ${control}`);
    }
  }));
}

test('every close control closes its own dialog and nothing else', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  const withControl = DIALOGS.filter((id) => id !== 'game-over-modal');
  /* The bystander comes first in document order, so it lies beneath the dialog being closed. */
  const bystander = DIALOGS[0];
  for (const id of withControl) {
    await forceOpen(page, bystander);
    await forceOpen(page, id);
    await page.click(`#${id} .close-modal-btn`);
    assert.deepEqual(await openDialogs(page), id === bystander ? [] : [bystander], id);
    await page.evaluate((target) => document.getElementById(target).classList.add('hidden'), bystander);
  }
  assert.equal(await page.locator('#game-over-modal .close-modal-btn').count(), 0);
}));

test('a click on the backdrop leaves every dialog open', () => withPage(async (page) => {
  for (const id of ['modes-modal', 'settings-modal', 'delete-confirm-modal', 'game-over-modal', 'leaderboard-modal']) {
    await forceOpen(page, id);
    await finishAnimations(page);
    await page.mouse.click(5, 5);
    assert.deepEqual(await openDialogs(page), [id]);
    await page.evaluate((target) => document.getElementById(target).classList.add('hidden'), id);
  }
}));

test('Escape closes the dialog in front, one per press, and focus goes back to each opener', () => withPage(async (page) => {
  const focused = () => page.evaluate(() => document.activeElement.id);
  await page.click('#settings-btn');
  await page.click('#manage-data-toggle');
  await page.click('#delete-data-btn');
  assert.deepEqual(await openDialogs(page), ['settings-modal', 'delete-confirm-modal']);
  await page.keyboard.press('Escape');
  assert.deepEqual([await openDialogs(page), await focused()], [['settings-modal'], 'delete-data-btn']);
  await page.keyboard.press('Escape');
  assert.deepEqual([await openDialogs(page), await focused()], [[], 'settings-btn']);
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), [], 'on the main menu Escape opens nothing');
  assert.deepEqual(await shownScreens(page), ['main-menu']);

  await page.click('#settings-btn');
  await page.focus('#username-input');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), [], 'also from the name field');
}));

test('Escape on the game screen opens the pause menu and closes it again', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), ['in-game-menu-modal']);
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), []);
}));

test('Escape over the game-over dialog leaves the ended match on screen; the pause menu leads to the menu', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  await page.click('#game-board .cell[data-index="8"]');
  assert.equal(await page.evaluate(() => document.querySelector('#game-board .cell[data-index="8"]').className), 'cell');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), ['in-game-menu-modal']);
  await page.click('#quit-to-main-menu-btn');
  assert.deepEqual(await shownScreens(page), ['main-menu']);
}));

test('the menu icon lies under the game-over dialog, and opens the pause menu over the ended match once that dialog is closed', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat1WinsRow);
  await finishAnimations(page);
  const icon = await page.locator('#hamburger-icon').boundingBox();
  await page.mouse.click(icon.x + icon.width / 2, icon.y + icon.height / 2);
  assert.deepEqual(await openDialogs(page), ['game-over-modal'], 'the click where the icon lies reaches the dialog\'s backdrop');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), []);
  await page.click('#hamburger-icon');
  assert.deepEqual(await openDialogs(page), ['in-game-menu-modal']);
  await page.click('#quit-to-main-menu-btn');
  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await shownScreens(page), ['main-menu']);
}));

test('the settings dialog always opens folded, whatever was unfolded before', () => withPage(async (page) => {
  await page.click('#settings-btn');
  assert.deepEqual(await dataSection(page), { folded: true, arrowUp: false });
  await page.click('#manage-data-toggle');
  assert.deepEqual(await dataSection(page), { folded: false, arrowUp: true });
  await finishAnimations(page);
  const turned = await page.evaluate(() => getComputedStyle(document.getElementById('manage-data-arrow')).transform);
  assert.equal(turned, 'matrix(-1, 0, 0, -1, 0, 0)');
  await page.keyboard.press('Escape');
  await page.click('#settings-btn');
  assert.deepEqual(await dataSection(page), { folded: true, arrowUp: false });
  await page.click('#manage-data-toggle');
  await page.click('#manage-data-toggle');
  assert.deepEqual(await dataSection(page), { folded: true, arrowUp: false });
  await finishAnimations(page);
  await page.screenshot({ path: join(SCREENSHOT_DIR, 'settings-dialog.png'), animations: 'disabled' });
}));

test('closing the difficulty dialog without a choice starts nothing; the next "Player vs AI" asks again', () => withPage(async (page) => {
  await page.click('#pva-btn');
  await page.click('.starter-btn[data-starter="ai"]');
  await page.click('#difficulty-modal .close-modal-btn');
  assert.deepEqual(await shownScreens(page), ['main-menu']);
  await page.click('#pva-btn');
  assert.deepEqual(await openDialogs(page), ['who-starts-modal']);
}));

test('"Save Replay" refused by a full store keeps its text and stays enabled', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await refuseStoreWrites(page);
  await page.click('#save-replay-btn');
  const button = await page.evaluate(() => {
    const element = document.getElementById('save-replay-btn');
    return { text: element.textContent, disabled: element.disabled };
  });
  assert.deepEqual(button, { text: 'Save Replay', disabled: false });
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
}));

test('a right click opens no context menu, on the menu, the board or a dialog', () => withPage(async (page) => {
  await page.evaluate(() => {
    window.contextMenus = [];
    window.addEventListener('contextmenu', (event) => window.contextMenus.push(event.defaultPrevented));
  });
  await page.click('#modes-btn', { button: 'right' });
  await page.click('#modes-btn');
  await page.click('#modes-modal h2', { button: 'right' });
  await page.click('.mode-select-btn[data-players="2"]');
  await page.click('#game-board .cell[data-index="4"]', { button: 'right' });
  await page.keyboard.press('ContextMenu');
  assert.deepEqual(await page.evaluate(() => window.contextMenus), [true, true, true, true]);
  assert.deepEqual(await openDialogs(page), []);
  assert.equal(await page.evaluate(() => document.querySelector('#game-board .cell[data-index="4"]').className), 'cell',
    'a right click is no move');
}));
