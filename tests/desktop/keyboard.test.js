// Keyboard play in the real window: xdotool's keys go through the X server, GTK and WebKit as a person's
// keyboard would. Script in the page only reads its state and waits for it, and never presses or clicks.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { eventually, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

/** Bound for a key to take effect, the game-over dialog's 500 ms included. */
const PAGE_WAIT_MS = 10_000;

/**
 * Page-side readers put before each script. `state()` names the focused element by its text or label (a
 * board cell by its index) and draws the board row by row; `settle` waits, within PAGE_WAIT_MS, until a check
 * holds, and returns what it saw last either way, so a failed step shows where the page stopped. Focus moves
 * mutate no DOM, so focus events wake the wait as well as mutations.
 */
const HELPERS = `
  const CONTROLS = 'button, input, select, textarea, a[href], [tabindex]';
  const describe = (element) => {
    if (!element || element === document.body) return 'body';
    if (element.matches('#game-board .cell')) return 'cell ' + element.dataset.index;
    const text = (element.labels?.length ? element.labels[0] : element).textContent.trim().replace(/\\s+/g, ' ');
    return element.tagName.toLowerCase() + ' "' + text + '"';
  };
  const state = () => ({
    pageHasFocus: document.hasFocus(),
    focus: describe(document.activeElement),
    board: Array.from(document.querySelectorAll('#game-board .cell'),
      (cell) => 'XO'[(cell.className.match(/\\bp(\\d)\\b/) || [])[1]] ?? '.').join(''),
    gameOver: !document.getElementById('game-over-modal').classList.contains('hidden'),
  });
  const focusedControl = () => {
    const element = document.activeElement;
    return {
      pageHasFocus: document.hasFocus(),
      isControl: element !== document.body && element.matches(CONTROLS),
      inGameOverDialog: element.closest('#game-over-modal') !== null,
      position: Array.prototype.indexOf.call(document.querySelectorAll('*'), element),
    };
  };
  const settle = (check, report = state) => new Promise((resolve) => {
    const done = () => {
      observer.disconnect();
      clearTimeout(timer);
      for (const type of ['focusin', 'focusout']) document.removeEventListener(type, recheck, true);
      resolve(report());
    };
    const recheck = () => { if (check()) done(); };
    const observer = new MutationObserver(recheck);
    const timer = setTimeout(done, ${PAGE_WAIT_MS});
    observer.observe(document.body, { subtree: true, childList: true, attributes: true });
    for (const type of ['focusin', 'focusout']) document.addEventListener(type, recheck, true);
    recheck();
  });
`;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

/** The window under test; each group below opens its own. */
let session;
const xdotool = (...args) => execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: xvfb.display } })
  .toString().trim();
const press = (...keys) => xdotool('key', ...keys);
const withCtrl = (...steps) => xdotool('keydown', 'ctrl', ...steps, 'keyup', 'ctrl');
const read = (script) => session.evaluate(HELPERS + script);

/**
 * Presses Tab and waits for focus to land elsewhere; answers where it was and the focused control after. While the
 * old control's focusout runs, the body holds focus: a wait that began before the Tab was handled, as on a busy
 * machine, took that moment for where the Tab led.
 */
async function tab() {
  const before = await read('return focusedControl().position');
  press('Tab');
  const hasLanded = `focusedControl().position !== ${before} && document.activeElement !== document.body`;
  const after = await read(`return settle(() => ${hasLanded}, focusedControl)`);
  return { before, after };
}

async function openWindow() {
  session = await launchHarness(makeUserHome(), xvfb.display);
  // WebKitGTK 2.52 says the page has loaded before its deferred script has started the page and focused its first control.
  await eventually(() => session.evaluate("return document.readyState === 'complete'"), 'the page to start');
  // GTK 4 drops events sent to a window, so the keys go to whatever X gives input focus: this window.
  const [window] = xdotool('search', '--onlyvisible', '--name', '^Zorvane$').split('\n');
  xdotool('mousemove', '--window', window, '--sync', '500', '20');
  xdotool('windowfocus', '--sync', window);
}

// One window for these tests: each starts where the one before it left the page.
describe('keyboard play in the real window', () => {
  before(openWindow);
  after(async () => { await session?.quit(); });

  test('keys alone start a two-player match and place marks until X wins', async () => {
    const empty = '.........';
    const launched = await read('return state()');
    assert.deepEqual(launched, { pageHasFocus: true, focus: 'button "Game Modes"', board: '', gameOver: false });
    // Each step's keys, then the state they lead to; X takes the top row while O answers in the middle one.
    const steps = [
      [['Return'], 'button "2 players · 3×3 · three in a row"', ''],
      [['Return'], 'cell 0', empty],
      [['Return'], 'cell 0', 'X........'],
      [['Down'], 'cell 3', 'X........'],
      [['space'], 'cell 3', 'X..O.....'],
      [['Up', 'Right'], 'cell 1', 'X..O.....'],
      [['Return'], 'cell 1', 'XX.O.....'],
      [['Down'], 'cell 4', 'XX.O.....'],
      [['space'], 'cell 4', 'XX.OO....'],
      [['Up', 'Right'], 'cell 2', 'XX.OO....'],
    ];
    for (const [keys, focus, board] of steps) {
      const expected = { pageHasFocus: true, focus, board, gameOver: false };
      press(...keys);
      const wanted = JSON.stringify(JSON.stringify(expected));
      const reached = await read(`return settle(() => JSON.stringify(state()) === ${wanted})`);
      assert.deepEqual(reached, expected, `after ${keys.join(' ')}`);
    }
    press('Return');
    const playAgain = 'button "Play Again"';
    const won = await read(`return settle(() => state().gameOver && state().focus === '${playAgain}')`);
    assert.deepEqual(won, { pageHasFocus: true, focus: playAgain, board: 'XXXOO....', gameOver: true });
  });

  test("twenty Tabs later focus is on a control of the page, and the web view still has the window's keys", async () => {
    for (let count = 1; count <= 20; count += 1) {
      const { before, after: { position, ...focus } } = await tab();
      assert.notEqual(position, before, `Tab ${count} moved focus`);
      assert.deepEqual(focus, { pageHasFocus: true, isControl: true, inGameOverDialog: true }, `after Tab ${count}`);
      assert.deepEqual(await session.windowFocus(), { widget: 'WebKitWebView', active: true }, `after Tab ${count}`);
    }
  });

  // Each group ends with a Tab: once focus has moved, the keys and wheel turns before it were handled too.
  test('zoom keys and Ctrl with the wheel leave the page at its size', async () => {
    const size = 'return [innerWidth, innerHeight, devicePixelRatio, visualViewport.scale]';
    const unzoomed = await read(size);
    // Wheel buttons 4 and 5 turn it up and down.
    const groups = {
      in: () => { press('ctrl+plus', 'ctrl+equal', 'ctrl+KP_Add'); withCtrl('click', '4', 'click', '4'); },
      out: () => { press('ctrl+minus', 'ctrl+KP_Subtract'); withCtrl('click', '5', 'click', '5'); },
    };
    for (const [name, zoom] of Object.entries(groups)) {
      zoom();
      const { before, after } = await tab();
      assert.notEqual(after.position, before, `the Tab after zooming ${name} moved focus`);
      assert.deepEqual(await read(size), unzoomed, `zooming ${name}`);
    }
  });
});

// WebKit opens it from its hidden key-binding text view, and leaves focus on that view when it closes.
describe("a text field's emoji chooser in the real window", () => {
  before(openWindow);
  after(async () => { await session?.quit(); });

  test('once it is closed, Tab moves focus in the page again', async () => {
    for (const [keys, wanted] of [[['Tab', 'Tab', 'Tab', 'Tab'], 'button "Settings"'],
      [['Return'], 'input "Your Username"']]) {
      press(...keys);
      assert.equal((await read(`return settle(() => state().focus === '${wanted}')`)).focus, wanted);
    }
    press('ctrl+period');
    // Its keys never reach the page, so it is the window that is asked.
    await eventually(async () => (await session.windowFocus()).widget !== 'WebKitWebView', 'the emoji chooser',
      PAGE_WAIT_MS);
    press('Escape');
    // A person presses Tab once the chooser has gone; on a busy machine a Tab sent at once can reach it.
    await eventually(async () => (await session.windowFocus()).widget === 'WebKitWebView', 'the web view to have focus again',
      PAGE_WAIT_MS);
    const { before, after: { position, ...focus } } = await tab();
    assert.notEqual(position, before, 'Tab moved focus in the page');
    assert.deepEqual(focus, { pageHasFocus: true, isControl: true, inGameOverDialog: false });
    assert.deepEqual(await session.windowFocus(), { widget: 'WebKitWebView', active: true });
  });
});

// Neither key is one of the window's own shortcuts, so both reach the page through GTK and WebKit.
describe('the help keys in the real window', () => {
  before(openWindow);
  after(async () => { await session?.quit(); });

  test('F1 opens How to Play and Ctrl+? the keyboard shortcuts, each closed again by Escape', async () => {
    const shown = "const shown = () => Array.from(document.querySelectorAll('[id$=\"-modal\"]:not(.hidden)'), (dialog) => dialog.id).join(' ');";
    for (const [key, dialog] of [['F1', 'how-to-play-modal'], ['ctrl+question', 'shortcuts-modal']]) {
      press(key);
      assert.equal(await read(`${shown} return settle(() => shown() === '${dialog}', shown)`), dialog, key);
      press('Escape');
      assert.equal(await read(`${shown} return settle(() => shown() === '', shown)`), '', `Escape after ${key}`);
    }
  });
});
