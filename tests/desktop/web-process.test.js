// The window when its web process ends: reloaded a few times, then a page that says so and can bring the game back.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { eventually, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

const GAME_URI = 'zorvane://app/index.html';
const RELOADS_PER_MINUTE = 3;
const GAME_TITLE = 'Zorvane - Modern & Sleek';
/** The host waits this long on a silent page; the wait for the reload leaves room for WebKit to notice first. */
const HUNG_PAGE_SECONDS = 10;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

const xdotool = (...args) => execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: xvfb.display } })
  .toString().trim();

function parentOf(pid) {
  try {
    // The command name may hold spaces and parentheses; the fields after its closing one are plain.
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return null;
  }
}

function isDescendantOf(pid, ancestor) {
  for (let current = parentOf(pid); current !== null && current > 1; current = parentOf(current)) {
    if (current === ancestor) return true;
  }
  return false;
}

/** The web process the program started (inside WebKit's bubblewrap sandbox), or null while there is none. */
function webProcessOf(programPid) {
  for (const entry of readdirSync('/proc')) {
    const pid = Number(entry);
    if (!Number.isInteger(pid)) continue;
    let command;
    try {
      command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
    } catch {
      continue;
    }
    if (command.endsWith('/WebKitWebProcess') && isDescendantOf(pid, programPid)) return pid;
  }
  return null;
}

function killWebProcess(programPid) {
  const pid = webProcessOf(programPid);
  assert.ok(pid, 'the web process is running');
  process.kill(pid, 'SIGKILL');
  return pid;
}

test(`the window reloads the game after its web process ends ${RELOADS_PER_MINUTE} times in a minute, then shows the stopped page, whose Reload brings the game back`, async () => {
  const session = await launchHarness(makeUserHome(), xvfb.display);
  try {
    for (let reload = 1; reload <= RELOADS_PER_MINUTE; reload += 1) {
      const killed = killWebProcess(session.pid);
      await eventually(() => session.loads() === reload + 1, `reload ${reload}`);
      assert.notEqual(webProcessOf(session.pid), killed);
      assert.equal((await session.windowFacts()).pageUri, GAME_URI);
      assert.equal(await session.evaluate('return document.title'), 'Zorvane - Modern & Sleek');
    }

    killWebProcess(session.pid);
    /* Autofocus lands at a rendering update after the load, which a loaded machine can put off. */
    await eventually(async () => (await session.windowFacts()).pageUri === 'about:blank'
      && session.evaluate(`return document.readyState === 'complete' && document.querySelector('h1') !== null
        && document.activeElement !== document.body`),
    'the stopped page with its focus placed');
    const stopped = await session.evaluate(`
      const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: String(error.message ?? error) }));
      return {
        heading: document.querySelector('h1').textContent,
        explained: document.querySelector('p').textContent.length > 0,
        focus: document.activeElement.textContent,
        background: getComputedStyle(document.body).backgroundColor,
        resources: performance.getEntriesByType('resource').length,
        bridge: await settle(webkit.messageHandlers.zorvane.postMessage(JSON.stringify({ command: 'greet', args: { name: 'Ada' } }))),
      };`);
    assert.deepEqual(stopped, {
      heading: 'Zorvane stopped working',
      explained: true,
      focus: 'Reload',
      background: 'rgb(18, 18, 18)',
      resources: 0,
      bridge: { error: "refused: the caller is not the game's page" },
    });
    assert.equal(session.loads(), RELOADS_PER_MINUTE + 1);

    // GTK 4 drops events sent to a window, so the key goes to whatever X gives input focus: this window.
    const [window] = xdotool('search', '--onlyvisible', '--name', '^Zorvane$').split('\n');
    xdotool('mousemove', '--window', window, '--sync', '500', '20');
    xdotool('windowfocus', '--sync', window);
    xdotool('key', 'Return');
    await eventually(() => session.loads() === RELOADS_PER_MINUTE + 2, 'the game after Reload');
    assert.equal((await session.windowFacts()).pageUri, GAME_URI);
    const greeting = await session.evaluate(`return zorvane.invoke('greet', { name: 'Ada' })`);
    assert.equal(greeting, "Hello, Ada! You've been greeted from C++!");
  } finally {
    await session.quit();
  }
});

test(`a page that stops answering for ${HUNG_PAGE_SECONDS} s has its web process ended, and the game is reloaded`, async () => {
  const session = await launchHarness(makeUserHome(), xvfb.display);
  try {
    const hung = webProcessOf(session.pid);
    // The page stops at the first input it is sent: a timer could stop it before this evaluation's answer left.
    await session.evaluate(`for (const type of ['mousemove', 'keydown']) {
      addEventListener(type, () => { for (;;) {} }, { once: true, capture: true });
    }`);
    // WebKit finds a page silent when it does not take the input sent to it: a key, as a person would press.
    const [window] = xdotool('search', '--onlyvisible', '--name', '^Zorvane$').split('\n');
    xdotool('mousemove', '--window', window, '--sync', '500', '20');
    xdotool('windowfocus', '--sync', window);
    xdotool('key', 'shift');
    await eventually(() => session.loads() === 2, 'the reload', (HUNG_PAGE_SECONDS + 35) * 1000);
    assert.notEqual(webProcessOf(session.pid), hung);
    assert.equal(await session.evaluate('return document.title'), GAME_TITLE);
    assert.match(session.stderr(), new RegExp(`has not answered for ${HUNG_PAGE_SECONDS} s; ending it`));
  } finally {
    await session.quit();
  }
});
