// The window opens as it was left: its size and whether it was maximised, saved however the desktop closed it
// (Ctrl+Q, SIGTERM) and restored at the next start, under a real window manager; a saved file that cannot be
// used opens the default window and says why.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, truncateSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import {
  eventually, makeUserHome, renameTo, startHarness, startWindowManager, startXvfb, xWindows,
} from './desktop-session.js';

const DEFAULT_SIZE = [1000, 700];
/** The private display's screen, which a maximised window fills across. */
const SCREEN_WIDTH = 1280;
const RESIZED = [900, 650];
/** Sparse: the disk holds none of it, but a reader that takes the whole file reads every byte. */
const OVERSIZED_BYTES = 200 * 1024 * 1024;
/** How far above the client area the middle of the title bar is, and the close button's middle from its right end. */
const TITLE_BAR_OFFSET = 8;
const CLOSE_BUTTON_OFFSET = 8;
/** The game waits up to 10 s for the web view's helpers as it ends. */
const ENDING_LIMIT_MS = 30_000;

let xvfb;
let manager;
let x;
before(async () => {
  xvfb = await startXvfb();
  manager = await startWindowManager(xvfb.display);
  x = xWindows(xvfb.display);
});
after(() => {
  manager?.stop();
  xvfb?.stop();
});

const xtool = (command, ...args) => execFileSync(command, args, { env: { ...process.env, DISPLAY: xvfb.display } }).toString();
const stateFile = (user) => join(user.home, 'config', 'zorvane', 'window.ini');

/** The game started for the user, with its window's X id, and how it ended once it has. */
async function open(user) {
  const started = startHarness(user, xvfb.display);
  const session = await started.ready.catch((error) => {
    started.kill();
    throw error;
  });
  const windowId = await x.shown('Zorvane');
  return { session, windowId, exited: started.exited, stderr: started.stderr };
}

const clientSize = async ({ session }) => {
  const facts = await session.windowFacts();
  return [facts.clientWidth, facts.clientHeight];
};

const isMaximized = ({ windowId }) => /_NET_WM_STATE_MAXIMIZED_HORZ/.test(xtool('xprop', '-id', windowId, '_NET_WM_STATE'))
  && /_NET_WM_STATE_MAXIMIZED_VERT/.test(xtool('xprop', '-id', windowId, '_NET_WM_STATE'));

/** Waits for the client area to reach a size, and says the last one seen when it does not. */
async function settlesAt(game, check, what) {
  let last = null;
  await eventually(async () => {
    last = await clientSize(game);
    return check(last);
  }, what).catch((error) => { throw new Error(`${error.message}; last seen ${last}`); });
  return last;
}

/** Where the title bar lies: above the client area, as wide as it. */
function titleBar({ windowId }) {
  const geometry = xtool('xwininfo', '-id', windowId);
  const at = (name) => Number(geometry.match(new RegExp(`${name}:\\s+(-?\\d+)`))[1]);
  const left = at('Absolute upper-left X');
  return { left, right: left + at('Width'), y: Math.max(at('Absolute upper-left Y') - TITLE_BAR_OFFSET, 1) };
}

/** A double click on the title bar, as a person maximises a window or puts it back. */
function doubleClickTitleBar(game) {
  const bar = titleBar(game);
  xtool('xdotool', 'mousemove', '--sync', String(Math.round((bar.left + bar.right) / 2)), String(bar.y));
  xtool('xdotool', 'click', '--repeat', '2', '--delay', '80', '1');
}

/** A click on the close button, the last at the right end of Openbox's title bar. */
function clickCloseButton(game) {
  const bar = titleBar(game);
  xtool('xdotool', 'mousemove', '--sync', String(bar.right - CLOSE_BUTTON_OFFSET), String(bar.y));
  xtool('xdotool', 'click', '1');
}

async function endsCleanly(game, what) {
  const status = await Promise.race([game.exited, delay(ENDING_LIMIT_MS, 'still running', { ref: false })]);
  assert.equal(status, 0, `${what}: ${game.stderr()}`);
}

describe('the window remembered between runs', () => {
  test('resized and closed by Ctrl+Q, it opens again at that size, not maximised', async () => {
    const user = makeUserHome();
    const first = await open(user);
    xtool('xdotool', 'windowsize', first.windowId, ...RESIZED.map(String));
    await settlesAt(first, (size) => size.join() === RESIZED.join(), 'the resized window');
    x.pressIn(first.windowId, 'ctrl+q');
    await endsCleanly(first, 'Ctrl+Q');
    assert.equal(readFileSync(stateFile(user), 'utf8'), '[window]\nwidth=900\nheight=650\nmaximized=false\n');

    const second = await open(user);
    try {
      assert.deepEqual(await clientSize(second), RESIZED);
      assert.equal(isMaximized(second), false);
    } finally {
      await second.session.quit();
    }
  });

  test('resized and closed by its close button, it saves that size', async () => {
    const user = makeUserHome();
    const game = await open(user);
    xtool('xdotool', 'windowsize', game.windowId, '700', '600');
    await settlesAt(game, (size) => size.join() === '700,600', 'the resized window');
    clickCloseButton(game);
    await endsCleanly(game, 'the close button');
    assert.equal(readFileSync(stateFile(user), 'utf8'), '[window]\nwidth=700\nheight=600\nmaximized=false\n');
  });

  test('maximised and ended by SIGTERM, it opens maximised, goes back to its size, and the name saved last is kept', async () => {
    const user = makeUserHome();
    const first = await open(user);
    doubleClickTitleBar(first);
    await settlesAt(first, ([width]) => width === SCREEN_WIDTH, 'the maximised window');
    assert.equal(isMaximized(first), true);
    await renameTo(first.session, 'Kept At The End');
    process.kill(first.session.pid, 'SIGTERM');
    await endsCleanly(first, 'SIGTERM');

    const second = await open(user);
    try {
      assert.equal(isMaximized(second), true);
      assert.equal((await clientSize(second))[0], SCREEN_WIDTH);
      assert.equal(await second.session.evaluate("return document.getElementById('username-display').textContent"),
        'Kept At The End');
      doubleClickTitleBar(second);
      await settlesAt(second, (size) => size.join() === DEFAULT_SIZE.join(), 'the window put back from maximised');
    } finally {
      await second.session.quit();
    }
  });

  test('a configuration folder that takes no file does not keep the window from closing', async () => {
    const user = makeUserHome();
    writeFileSync(join(user.home, 'config', 'zorvane'), 'a file where the folder would be');
    const game = await open(user);
    x.pressIn(game.windowId, 'ctrl+q');
    await endsCleanly(game, 'Ctrl+Q with nowhere to save');
    assert.match(game.stderr(), /cannot save the window's size/);
  });

  const writing = (text) => (path) => writeFileSync(path, text);
  /* The start reads the file before the window opens: nothing in its place may hold it up. */
  const SAVED_FILES = [
    { name: 'a corrupt file', make: writing('\u0000\u00ff not a key file\nwidth=1'), says: /cannot be read/ },
    { name: 'an absurd size', make: writing('[window]\nwidth=-40\nheight=99999\nmaximized=false\n'), says: /width -40 is not the size of a window/ },
    { name: 'a FIFO nobody writes to', make: (path) => execFileSync('mkfifo', [path]), says: /cannot be read: it is not a regular file/ },
    {
      name: 'a file of 200 MB',
      make: (path) => {
        writeFileSync(path, '[window]\nwidth=900\nheight=650\nmaximized=false\n');
        truncateSync(path, OVERSIZED_BYTES);
      },
      says: /cannot be read: it holds more than 65536 bytes/,
    },
  ];

  for (const { name, make, says } of SAVED_FILES) {
    test(`${name} opens the window at 1000 x 700, with a line on standard error, and SIGTERM ends it`, async () => {
      const user = makeUserHome();
      mkdirSync(join(user.home, 'config', 'zorvane'), { recursive: true });
      make(stateFile(user));
      const game = await open(user);
      try {
        assert.deepEqual(await clientSize(game), DEFAULT_SIZE);
        assert.equal(isMaximized(game), false);
        const lines = game.stderr().split('\n').filter((line) => line.includes('window.ini'));
        assert.equal(lines.length, 1, game.stderr());
        assert.match(lines[0], says);
        assert.match(lines[0], /opens at 1000 x 700/);
      } finally {
        process.kill(game.session.pid, 'SIGTERM');
        await endsCleanly(game, 'SIGTERM');
      }
    });
  }
});
