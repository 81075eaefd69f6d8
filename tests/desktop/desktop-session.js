// Runs the real host under a private Xvfb and talks to the test harness's line protocol.
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export const HARNESS = process.env.ZORVANE_HARNESS ?? 'build/tests/zorvane_harness';
export const PROGRAM = process.env.ZORVANE_PROGRAM ?? 'build/zorvane';
const READY_TIMEOUT_MS = 60_000;
const ANSWER_TIMEOUT_MS = 30_000;

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
    // A wait that lost its race, such as for the page of a harness that has ended, must not hold the test open.
    timer.unref();
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Xvfb picks a free display itself and tells us its number on the given descriptor. With `frameBufferDir` it keeps
// the screen in a file there, as an XWD image, for a test to read what the display shows.
export async function startXvfb({ frameBufferDir } = {}) {
  const keepScreen = frameBufferDir ? ['-fbdir', frameBufferDir] : [];
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', ...keepScreen], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await withTimeout(
    new Promise((resolve, reject) => {
      let text = '';
      xvfb.stdio[3].on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) resolve(`:${text.trim()}`);
      });
      xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
    }),
    20_000,
    'Xvfb',
  );
  return { display, stop: () => xvfb.kill('SIGTERM') };
}

// A window manager on the display, as a desktop has one: it maximises windows and draws their title bars.
// Openbox, whose title bar maximises on a double click; its own settings go to a home of its own.
// It is the test's fixture, not the program: one that quits while starting (seen once in a busy root)
// is started again, and the last one's own words go into the failure.
const WINDOW_MANAGER_STARTS = 3;

export async function startWindowManager(display) {
  let failure;
  for (let start = 0; start < WINDOW_MANAGER_STARTS; start += 1) {
    try {
      return await startOpenbox(display);
    } catch (error) {
      failure = error;
    }
  }
  throw failure;
}

async function startOpenbox(display) {
  const home = mkdtempSync(join(tmpdir(), 'zorvane-wm-'));
  const env = { PATH: process.env.PATH, HOME: home, DISPLAY: display };
  const manager = spawn('openbox', ['--sm-disable'], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  manager.stderr.on('data', (chunk) => { said += chunk; });
  const exited = new Promise((resolve) => manager.on('exit', resolve));
  const supports = () => spawnSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env, encoding: 'utf8' }).stdout;
  try {
    await Promise.race([
      eventually(() => /window id # 0x/.test(supports()), 'the window manager'),
      exited.then((code) => { throw new Error(`openbox exited with ${code}: ${said.trim()}`); }),
    ]);
  } catch (error) {
    manager.kill('SIGKILL');
    throw error;
  }
  return { stop: () => manager.kill('SIGTERM') };
}

// A fresh user: its own home, data, config (with a download folder) and cache.
export function makeUserHome() {
  const home = mkdtempSync(join(tmpdir(), 'zorvane-user-'));
  const downloads = join(home, 'Downloads');
  for (const dir of ['data', 'config', 'cache', 'Downloads']) mkdirSync(join(home, dir), { recursive: true });
  writeFileSync(join(home, 'config', 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  return { home, downloads, dataDir: join(home, 'data') };
}

// A private session bus, so the one-instance rule can be seen without touching the user's own. It leads
// a process group of its own, since the services it starts (the accessibility bus and its registry) outlive
// it otherwise, each holding a connection to the display. Those services get a runtime folder of their own:
// the accessibility bus puts its socket there, which is otherwise one path shared by every test at once.
export async function startSessionBus() {
  const runtimeDir = mkdtempSync(join(tmpdir(), 'zorvane-bus-'));
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
    detached: true,
    env: { ...process.env, XDG_RUNTIME_DIR: runtimeDir },
  });
  const address = await withTimeout(
    new Promise((resolve, reject) => {
      createInterface({ input: bus.stdout }).once('line', resolve);
      bus.on('exit', (code) => reject(new Error(`dbus-daemon exited with ${code}`)));
    }),
    20_000,
    'the session bus',
  );
  const stop = () => {
    try { process.kill(-bus.pid, 'SIGTERM'); } catch { /* the group has ended already */ }
  };
  return { address, stop };
}

// An address no bus listens on: GApplication then runs as under a plain X session with no bus, and
// cannot start one of its own, as it might were the address unset.
export const noSessionBus = (user) => `unix:path=${join(user.home, 'no-session-bus')}`;

export function userEnv(user, display, busAddress = null) {
  const env = {
    PATH: process.env.PATH,
    HOME: user.home,
    XDG_DATA_HOME: join(user.home, 'data'),
    XDG_CONFIG_HOME: join(user.home, 'config'),
    XDG_CACHE_HOME: join(user.home, 'cache'),
    XDG_RUNTIME_DIR: user.home,
    NO_AT_BRIDGE: '1',
    /* A user's own locale, where a test gives one: the program passes its languages to the page. */
    ...user.locale,
    /* Any other variable a test has the user start the program with. */
    ...user.env,
  };
  if (display) env.DISPLAY = display;
  if (busAddress) env.DBUS_SESSION_BUS_ADDRESS = busAddress;
  return env;
}

// Starts the harness without waiting for it: `ready` gives the session once the page has loaded, or fails
// when the harness ends first; `exited` gives its exit status either way.
export function startHarness(user, display, busAddress = null) {
  const child = spawn(HARNESS, [], { env: userEnv(user, display, busAddress), stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const lines = createInterface({ input: child.stdout });
  const waiting = [];
  const pending = [];
  /* After the first, a "ready" says the page loaded again (a reload), not an answer; it is counted, not queued. */
  let loads = 0;
  lines.on('line', (line) => {
    const message = JSON.parse(line);
    if (message.event === 'ready' && loads++ > 0) return;
    const next = waiting.shift();
    if (next) next(message); else pending.push(message);
  });
  const nextMessage = (what) => withTimeout(
    new Promise((resolve) => { const m = pending.shift(); if (m) resolve(m); else waiting.push(resolve); }),
    what === 'the page' ? READY_TIMEOUT_MS : ANSWER_TIMEOUT_MS,
    what,
  );
  const started = Promise.race([
    nextMessage('the page'),
    exited.then((code) => { throw new Error(`harness exited with ${code}: ${stderr}`); }),
  ]);
  const ask = async (request) => {
    child.stdin.write(`${JSON.stringify(request)}\n`);
    /* An answer that never comes is told apart by what the host said meanwhile, such as a reload. */
    const answer = await nextMessage(JSON.stringify(request).slice(0, 80)).catch((error) => {
      error.message += `; the page had loaded ${loads} times; the harness's standard error: ${stderr}`;
      throw error;
    });
    if (!answer.ok) throw new Error(answer.error);
    return answer.value;
  };
  const session = (ready) => ({
    ready,
    evaluate: (body) => ask({ eval: body }),
    windowFacts: () => ask({ window: true }),
    toplevels: () => ask({ toplevels: true }),
    windowFocus: () => ask({ focus: true }),
    toolkit: () => ask({ toolkit: true }),
    /** The text in the focused field of the shown window with this title, or null. */
    typedIn: (title) => ask({ typed: title }),
    /** Puts text on the display's clipboard, for a paste. */
    setClipboard: (text) => ask({ clipboard: text }),
    async quit() {
      child.stdin.write('{"quit":true}\n');
      try {
        return await withTimeout(exited, ANSWER_TIMEOUT_MS, 'the harness to quit');
      } catch (error) {
        error.message += `; its threads: ${threadStates(child.pid)}; its standard error: ${stderr}`;
        child.kill('SIGKILL');
        throw error;
      }
    },
    kill: () => child.kill('SIGKILL'),
    pid: child.pid,
    /** How many times the game's page has finished loading, the first time included. */
    loads: () => loads,
    stderr: () => stderr,
  });
  const ready = started.then(session);
  ready.catch(() => {});  // a start that is meant to be refused need not be awaited
  return { ready, exited, stderr: () => stderr, kill: () => child.kill('SIGKILL') };
}

/** State and parent of a process from /proc, or null once it is gone. */
function processFacts(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const [state, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { state, parent: Number(parent) };
  } catch {
    return null;
  }
}

/** Each thread's name, state and the kernel call it waits in: where a process that does not end is held. */
function threadStates(pid) {
  try {
    return readdirSync(`/proc/${pid}/task`).map((thread) => {
      const read = (name) => readFileSync(`/proc/${pid}/task/${thread}/${name}`, 'utf8').trim();
      const stat = read('stat');
      const [state] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return `${read('comm')} ${state} ${read('wchan')}`;
    }).join(', ');
  } catch {
    return 'none (it has ended)';
  }
}

/** Whether the process still runs: one that has ended but is not yet reaped does not. */
export function isRunning(pid) {
  const facts = processFacts(pid);
  return facts !== null && facts.state !== 'Z' && facts.state !== 'X';
}

/** Every process below this one: for a session, the web view's helpers and what they started. */
export function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (/^\d+$/.test(entry)) parents.set(Number(entry), processFacts(entry)?.parent);
  }
  const found = [pid];
  for (let i = 0; i < found.length; i += 1) {
    for (const [child, parent] of parents) if (parent === found[i]) found.push(child);
  }
  return found.slice(1);
}

export async function launchHarness(user, display, busAddress = null) {
  return startHarness(user, display, busAddress).ready;
}

/** Runs a page script in a fresh launch for this user, then quits the program, which must end cleanly. */
export async function inOneRun(user, display, script) {
  const session = await launchHarness(user, display);
  try {
    return await session.evaluate(script);
  } finally {
    assert.equal(await session.quit(), 0);
  }
}

// Polls without sleeping the game: used only for files the web view writes on its own schedule.
export async function eventually(check, what, ms = 20_000) {
  const started = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - started > ms) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** 3 x 3, two seats: the first takes the top row while the second answers in the middle one. */
export const FIRST_SEAT_WINS = Object.freeze([0, 3, 1, 4, 2]);

/**
 * Page-side lines put before a script: clicking by selector, starting a match between people and
 * clicking its cells in turn, and waiting (on the page's own timers) until a check holds.
 */
export const PAGE_HELPERS = `
  const click = (selector) => document.querySelector(selector).click();
  const clickCells = (cells) => cells.forEach((cell) => click('#game-board .cell[data-index="' + cell + '"]'));
  const startPeopleMatch = (players) => {
    /* "Game Modes" is on the main menu, the only place a person can press it. */
    if (!isShown('main-menu')) throw new Error('a match is started from the main menu, which is not shown');
    click('#modes-btn');
    click('.mode-select-btn[data-players="' + players + '"]');
    if (players > 2) click('#seats-start-btn');
  };
  const until = async (isDone) => { while (!isDone()) await new Promise((resolve) => setTimeout(resolve, 50)); };
  const isShown = (id) => !document.getElementById(id).classList.contains('hidden');
`;

/** Runs a script in the page with PAGE_HELPERS in scope. */
export function inPage(session, script) {
  return session.evaluate(PAGE_HELPERS + script);
}

/**
 * A match of `players` seats played through `cells` to its end, with its game-over dialog open. An earlier
 * match's dialog still open is left by its "Main Menu" first, as a person leaves it: a match started past it
 * leaves it open, so the wait below would end at once, and in the half second before the new dialog opens a
 * press meant for it would meet the old one's disabled "Saved!" button and be lost.
 */
export async function finishMatch(session, cells = FIRST_SEAT_WINS, players = 2) {
  await inPage(session, `
    if (isShown('game-over-modal')) click('#quit-btn');
    startPeopleMatch(${players});
    clickCells(${JSON.stringify(cells)});`);
  await eventually(() => session.evaluate(
    "return !document.getElementById('game-over-modal').classList.contains('hidden')"), 'the game-over dialog');
}

/** Types a name in the settings dialog and presses "Save & Close"; gives what the page then shows. */
export async function renameTo(session, name) {
  await session.evaluate(`
    document.getElementById('settings-btn').click();
    document.getElementById('username-input').value = ${JSON.stringify(name)};
    document.getElementById('close-settings-btn').click();`);
  return eventually(() => session.evaluate(`
    const notice = document.getElementById('settings-notice').textContent;
    const isOpen = !document.getElementById('settings-modal').classList.contains('hidden');
    if (isOpen && notice === '') return null;
    return { isOpen, notice, greeting: document.getElementById('username-display').textContent };`), 'the name to be taken');
}

/**
 * Plays a match of `players` seats through the given cells to its end, saves its replay, waits for the
 * host to confirm it ("Saved!") and opens the library; answers the stored replay list.
 */
export async function saveReplayOfMatch(session, players, cells) {
  await finishMatch(session, cells, players);
  const stored = await inPage(session, `
    click('#save-replay-btn');
    await until(() => document.getElementById('save-replay-btn').textContent === 'Saved!');
    click('#quit-btn');
    click('#replays-btn');
    return localStorage.getItem('zorvaneReplays');`);
  return JSON.parse(stored);
}

/** The windows on a display as a person sees them, and keys pressed in one the way a person would. */
export function xWindows(display) {
  const env = { ...process.env, DISPLAY: display };
  const xdotool = (...args) => execFileSync('xdotool', args, { env }).toString().trim();
  /** Ids of the visible windows with exactly this title; xdotool finding none is an empty list. */
  const titled = (title) => spawnSync('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], { env, encoding: 'utf8' })
    .stdout.split('\n').filter(Boolean);
  return {
    titled,
    /** Waits for a window with this title to be shown and answers its id. */
    shown: (title) => eventually(() => titled(title)[0], `a window titled ${title}`),
    /** GTK 4 drops events sent to a window, so the pointer goes over the window, it takes focus, and the key is pressed. */
    pressIn(windowId, key) {
      xdotool('mousemove', '--window', windowId, '--sync', '20', '20');
      xdotool('windowfocus', '--sync', windowId);
      xdotool('key', key);
    },
  };
}
