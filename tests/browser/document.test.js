import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { finishAnimations, launchBrowser, openPage, SCREENSHOT_DIR, startPageServer } from './harness.js';

const DIALOGS = [
  'modes-modal', 'seats-modal', 'who-starts-modal', 'settings-modal', 'delete-confirm-modal', 'replays-modal',
  'difficulty-modal', 'game-over-modal', 'in-game-menu-modal', 'leaderboard-modal', 'how-to-play-modal', 'shortcuts-modal',
  'about-modal',
];

const DIALOG_TITLES = {
  'modes-modal': 'How Many Players?',
  'seats-modal': 'Who Plays?',
  'who-starts-modal': 'Who Starts?',
  'settings-modal': 'Settings',
  'delete-confirm-modal': 'Are you sure?',
  'replays-modal': 'Saved Replays',
  'difficulty-modal': 'Select AI Difficulty',
  'in-game-menu-modal': 'PAUSED',
  'leaderboard-modal': 'Leaderboard',
  'how-to-play-modal': 'How to Play',
  'shortcuts-modal': 'Keyboard Shortcuts',
  'about-modal': 'About Zorvane',
};

const TEXTS_BY_ID = {
  'username-display': 'Player',
  'modes-btn': 'Game Modes',
  'pva-btn': 'Player vs AI',
  'replays-btn': 'Replays',
  'leaderboard-btn': 'Leaderboard',
  'settings-btn': 'Settings',
  'how-to-play-btn': 'How to Play',
  'larger-boards-btn': 'Larger Boards with Computers',
  'modes-note': 'With 3 or 4 players, each seat after yours can be a person or a computer.',
  'scores-container': '',
  'turn-indicator': '',
  'review-start-btn': '',
  'review-prev-btn': '',
  'review-counter': 'Move 0 / 0',
  'review-next-btn': '',
  'review-end-btn': '',
  'review-exit-btn': 'Exit',
  'manage-data-toggle': 'Manage Data',
  'delete-data-btn': 'Delete All Data',
  'close-settings-btn': 'Save & Close',
  'cancel-delete-btn': 'Cancel',
  'confirm-delete-btn': 'Delete',
  'import-replay-btn': 'Open',
  'replays-list': '',
  'winner-text': '',
  'save-replay-btn': 'Save Replay',
  'review-btn': 'Review Game',
  'quit-btn': 'Main Menu',
  'play-again-btn': 'Play Again',
  'resume-btn': 'Resume',
  'quit-to-main-menu-btn': 'Quit to Main Menu',
  'leaderboard-p1-name': 'Player',
  'leaderboard-x': '0',
  'leaderboard-o': '0',
  'leaderboard-ties': '0',
};

const TEXTS_BY_SELECTOR = {
  h1: 'ZORVANE',
  '#main-menu > p': 'Welcome, Player!',
  '#manage-data-content > p': 'This will permanently delete your username, leaderboard scores, and saved replays.',
  '#delete-confirm-modal p': 'This will permanently delete your username and all saved data.',
  '#game-over-modal p.text-gray-400': 'Game Over!',
  'label[for="username-input"]': 'Your Username',
  '.leaderboard-table thead': 'Player3×35×56×6',
  '.leaderboard-table tbody tr:nth-child(2) td:first-child': 'P2 / AI',
  '.leaderboard-table tbody tr:nth-child(3) td:first-child': 'P3 / AI',
  '.leaderboard-table tbody tr:nth-child(4) td:first-child': 'P4 / AI',
  '.leaderboard-table tbody tr:nth-child(5) td:first-child': 'Ties',
};

const CHOICES = [
  { selector: '.mode-select-btn', attribute: 'data-players', expected: [
    ['2', '2 players · 3×3 · three in a row'], ['3', '3 players · 5×5 · four in a row'], ['4', '4 players · 6×6 · four in a row'],
  ] },
  { selector: '.starter-btn', attribute: 'data-starter', expected: [['player', 'Player Starts'], ['ai', 'AI Starts']] },
  { selector: '.difficulty-btn', attribute: 'data-difficulty', expected: [['easy', 'Easy'], ['medium', 'Medium'], ['hard', 'Hard (Unbeatable)']] },
];

const TOOLTIPS = {
  'review-start-btn': 'First Move', 'review-prev-btn': 'Previous Move', 'review-next-btn': 'Next Move', 'review-end-btn': 'Last Move',
};

let server;
let browser;
let view;

before(async () => {
  server = await startPageServer();
  browser = await launchBrowser();
  view = await openPage(browser, server.origin);
});

after(async () => {
  await view?.close();
  await browser?.close();
  await server?.close();
});

function textOf(selector) {
  return view.page.evaluate((target) => document.querySelector(target)?.textContent.trim() ?? null, selector);
}

test('the head carries the language, title and viewport', async () => {
  const head = await view.page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    viewport: document.querySelector('meta[name="viewport"]').content,
    charset: document.characterSet,
  }));
  assert.deepEqual(head, {
    lang: 'en', title: 'Zorvane - Modern & Sleek', viewport: 'width=device-width, initial-scale=1.0', charset: 'UTF-8',
  });
});

test('every element holds its text', async () => {
  for (const [id, text] of Object.entries(TEXTS_BY_ID)) {
    assert.equal(await textOf(`#${id}`), text, `#${id}`);
  }
  for (const [selector, text] of Object.entries(TEXTS_BY_SELECTOR)) {
    assert.equal(await textOf(selector), text, selector);
  }
});

test('ids are unique and the dialogs are the thirteen, in document order', async () => {
  const { ids, dialogs } = await view.page.evaluate(() => ({
    ids: Array.from(document.querySelectorAll('[id]'), (element) => element.id),
    dialogs: Array.from(document.querySelectorAll('[id$="-modal"]'), (element) => element.id),
  }));
  assert.equal(new Set(ids).size, ids.length);
  assert.deepEqual(dialogs, DIALOGS);
});

test('each dialog has its title and a close control naming itself, but the game-over dialog', async () => {
  for (const id of DIALOGS) {
    const dialog = await view.page.evaluate((dialogId) => {
      const element = document.getElementById(dialogId);
      return {
        title: element.querySelector('h2')?.textContent ?? null,
        closeTargets: Array.from(element.querySelectorAll('.close-modal-btn'), (control) => control.dataset.modalId),
        layers: Array.from(element.children, (child) => child.className.split(' ')[0]),
      };
    }, id);
    assert.equal(dialog.title, DIALOG_TITLES[id] ?? null, id);
    assert.deepEqual(dialog.closeTargets, id === 'game-over-modal' ? [] : [id], id);
    assert.deepEqual(dialog.layers, ['modal-backdrop', 'modal-content'], id);
  }
});

test('the choice buttons carry their values', async () => {
  for (const { selector, attribute, expected } of CHOICES) {
    const found = await view.page.evaluate(([target, name]) => Array.from(
      document.querySelectorAll(target), (button) => [button.getAttribute(name), button.textContent.trim()]), [selector, attribute]);
    assert.deepEqual(found, expected, selector);
  }
});

test('fields and tooltips are in place', async () => {
  const fields = await view.page.evaluate(() => ({
    placeholder: document.getElementById('username-input').placeholder,
    usernameType: document.getElementById('username-input').type,
    fileType: document.getElementById('replay-file-input').type,
    accept: document.getElementById('replay-file-input').accept,
  }));
  assert.deepEqual(fields, { placeholder: 'Enter your name', usernameType: 'text', fileType: 'file', accept: '.json' });
  for (const [id, title] of Object.entries(TOOLTIPS)) {
    assert.equal(await view.page.getAttribute(`#${id}`, 'title'), title);
  }
});

test('only the main menu is shown at start', async () => {
  const hidden = ['game-screen', ...DIALOGS, 'review-controls', 'manage-data-content', 'replay-file-input', 'winning-line'];
  const displays = await view.page.evaluate((ids) => Object.fromEntries(
    ids.map((id) => [id, getComputedStyle(document.getElementById(id)).display])), ['main-menu', ...hidden]);
  assert.notEqual(displays['main-menu'], 'none');
  for (const id of hidden) assert.equal(displays[id], 'none', id);
});

const LOOK = [
  { selector: 'body', property: 'background-color', value: 'rgb(18, 18, 18)' },
  { selector: 'body', property: 'color', value: 'rgb(255, 255, 255)' },
  { selector: 'body', property: 'overflow', value: 'hidden' },
  { selector: '#main-menu > p', property: 'color', value: 'rgb(160, 160, 160)' },
  { selector: '#modes-btn', property: 'background-color', value: 'rgb(0, 114, 229)' }, /* darkened from #007BFF so white text on it reaches 4.5:1 */
  { selector: '#pva-btn', property: 'background-color', value: 'rgb(51, 51, 51)' },
  { selector: '#pva-btn', property: 'border', value: '1px solid rgb(68, 68, 68)' },
  { selector: '#confirm-delete-btn', property: 'background-color', value: 'rgb(220, 53, 69)' },
  { selector: '#hamburger-icon', property: 'z-index', value: '30' },
  { selector: '#modes-modal', property: 'z-index', value: '40' },
  { selector: '#delete-confirm-modal', property: 'z-index', value: '50' },
  { selector: '#leaderboard-p1-name', property: 'color', value: 'rgb(52, 211, 153)' },
  { selector: '.leaderboard-table tbody tr:nth-child(2) td', property: 'color', value: 'rgb(248, 113, 113)' },
  { selector: '.leaderboard-table td', property: 'background-color', value: 'rgb(44, 44, 44)' },
  { selector: '#winning-line', property: 'background-color', value: 'rgb(255, 255, 255)' },
  { selector: '#winning-line', property: 'box-shadow', value: 'rgb(255, 255, 255) 0px 0px 10px 0px, rgb(255, 255, 255) 0px 0px 20px 0px' },
];

test('the palette and layers apply', async () => {
  for (const { selector, property, value } of LOOK) {
    const actual = await view.page.evaluate(([target, name]) => getComputedStyle(document.querySelector(target)).getPropertyValue(name), [selector, property]);
    assert.equal(actual, value, `${selector} ${property}`);
  }
});

test('the title and buttons take their larger sizes from the medium breakpoint on', async () => {
  const sizeAt = async (width) => {
    await view.page.setViewportSize({ width, height: 700 });
    return view.page.evaluate(() => getComputedStyle(document.querySelector('h1')).fontSize);
  };
  assert.equal(await sizeAt(700), '48px');
  assert.equal(await sizeAt(1000), '72px');
});

test('a disabled button is half transparent and does not rise under the pointer', async () => {
  await view.page.evaluate(() => {
    document.getElementById('save-replay-btn').disabled = true;
    document.getElementById('game-over-modal').classList.remove('hidden');
  });
  await finishAnimations(view.page);
  await view.page.hover('#save-replay-btn');
  await finishAnimations(view.page);
  const disabled = await view.page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('save-replay-btn'));
    return { opacity: style.opacity, transform: style.transform, cursor: style.cursor };
  });
  await view.page.hover('#review-btn');
  await finishAnimations(view.page);
  const enabled = await view.page.evaluate(() => getComputedStyle(document.getElementById('review-btn')).transform);
  await view.page.evaluate(() => document.getElementById('game-over-modal').classList.add('hidden'));
  assert.deepEqual(disabled, { opacity: '0.5', transform: 'none', cursor: 'not-allowed' });
  assert.equal(enabled, 'matrix(1, 0, 0, 1, 0, -2)');
});

test('text cannot be selected', async () => {
  await view.page.dblclick('h1');
  await view.page.click('#main-menu > p', { clickCount: 3 });
  await view.page.keyboard.press('Control+A');
  assert.equal(await view.page.evaluate(() => window.getSelection().toString()), '');
});

test('a right click opens no context menu anywhere', async () => {
  await view.page.evaluate(() => {
    window.contextMenus = [];
    window.addEventListener('contextmenu', (event) => window.contextMenus.push(event.defaultPrevented));
  });
  for (const target of ['h1', '#modes-btn', '#main-menu > p', 'body']) {
    await view.page.click(target, { button: 'right', position: { x: 2, y: 2 } });
  }
  assert.deepEqual(await view.page.evaluate(() => window.contextMenus), [true, true, true, true]);
});

/** The faces Chromium actually drew the element's text with. */
async function renderedFaces(selector) {
  const session = await view.page.context().newCDPSession(view.page);
  await session.send('DOM.enable');
  await session.send('CSS.enable');
  const { root } = await session.send('DOM.getDocument');
  const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
  await session.detach();
  return fonts.map((font) => ({ family: font.familyName, isCustomFont: font.isCustomFont }));
}

test('text is set in Inter from the page\'s own font files', async () => {
  await view.page.evaluate(() => document.getElementById('settings-modal').classList.remove('hidden'));
  await view.page.evaluate(() => document.fonts.ready);
  for (const selector of ['h1', '#username-display', '#modes-btn', 'label[for="username-input"]', '#main-menu > p']) {
    const faces = await renderedFaces(selector);
    assert.ok(faces.length > 0, selector);
    for (const face of faces) {
      assert.match(face.family, /^Inter\b/, selector);
      assert.equal(face.isCustomFont, true, selector);
    }
  }
  await view.page.evaluate(() => document.getElementById('settings-modal').classList.add('hidden'));
  const loadedWeights = await view.page.evaluate(() => Array.from(document.fonts)
    .filter((face) => face.family === 'Inter' && face.status === 'loaded').map((face) => face.weight).sort());
  assert.deepEqual(loadedWeights, ['400', '600', '700', '900']);
  const fontRequests = server.served.filter((path) => path.startsWith('/fonts/')).sort();
  assert.deepEqual(fontRequests, ['/fonts/inter-400.woff2', '/fonts/inter-600.woff2', '/fonts/inter-700.woff2', '/fonts/inter-900.woff2']);
});

test('showing every screen and dialog reaches nothing outside the page and breaks no policy', async () => {
  await view.page.evaluate((ids) => {
    for (const id of ['game-screen', 'review-controls', 'manage-data-content', ...ids]) {
      document.getElementById(id).classList.remove('hidden');
    }
  }, DIALOGS);
  await view.page.evaluate(() => document.fonts.ready);
  await view.page.evaluate((ids) => {
    for (const id of ['game-screen', 'review-controls', 'manage-data-content', ...ids]) {
      document.getElementById(id).classList.add('hidden');
    }
  }, DIALOGS);
  assert.deepEqual(view.outsideRequests, []);
  assert.deepEqual(await view.violations(), []);
  assert.deepEqual(view.consoleErrors, []);
});

test('the policy is in force: an inline style attribute is refused and reported', async () => {
  const probe = await openPage(browser, server.origin);
  try {
    const applied = await probe.page.evaluate(() => {
      const element = document.createElement('div');
      element.setAttribute('style', 'color: rgb(1, 2, 3)');
      document.body.append(element);
      return getComputedStyle(element).color;
    });
    assert.notEqual(applied, 'rgb(1, 2, 3)');
    assert.ok((await probe.violations()).some((violation) => violation.startsWith('style-src')));
  } finally {
    await probe.close();
  }
});

test('the main menu fits the default window in its own typeface, pictured for review', async () => {
  await view.page.setViewportSize({ width: 1000, height: 700 });
  const shown = await view.page.evaluate(async () => {
    await document.fonts.ready;
    const inWindow = Array.from(document.querySelectorAll('#main-menu h1, #main-menu p, #main-menu button'), (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return left >= 0 && top >= 0 && right <= window.innerWidth && bottom <= window.innerHeight;
    });
    const faces = Array.from(document.fonts).filter((face) => face.family.replace(/"/g, '') === 'Inter');
    await Promise.allSettled(faces.map((face) => face.load()));
    return { inWindow, typeface: faces.map((face) => `${face.weight} ${face.status}`).sort() };
  });
  assert.ok(shown.inWindow.length > 0 && shown.inWindow.every(Boolean), 'every heading, line and button of the menu is inside the window');
  assert.deepEqual(shown.typeface, ['400 loaded', '600 loaded', '700 loaded', '900 loaded']);
  mkdirSync(SCREENSHOT_DIR, { recursive: true });
  await view.page.screenshot({ path: join(SCREENSHOT_DIR, 'main-menu.png'), animations: 'disabled' });
});

test('About shows the program\'s icon, served with the page, beside its name', async () => {
  const { page } = view;
  await page.click('#settings-btn');
  await page.click('#settings-about-btn');
  await finishAnimations(page);
  const icon = await page.evaluate(async () => {
    const image = document.getElementById('about-icon');
    await image.decode();
    const box = image.getBoundingClientRect();
    return { natural: [image.naturalWidth, image.naturalHeight], shown: [box.width, box.height], alt: image.alt };
  });
  assert.deepEqual(icon, { natural: [128, 128], shown: [64, 64], alt: '' });
  assert.ok(server.served.includes('/icon.png'), 'from the page\'s own server');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
});
