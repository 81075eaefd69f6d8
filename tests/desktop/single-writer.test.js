// One copy of the game per user when no session bus can hand a second launch over to the first: the
// storage folder's lock lets one copy open the records, and any other says so and ends without touching them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import {
  FIRST_SEAT_WINS, PROGRAM, descendants, eventually, inPage, isRunning, launchHarness, makeUserHome, noSessionBus,
  startHarness, startXvfb, userEnv, xWindows,
} from './desktop-session.js';

const LAUNCH_GAP_MS = 50;
const ALREADY_RUNNING_TITLE = 'Zorvane is already running';
const ALREADY_RUNNING_TITLE_IN_GERMAN = 'Zorvane läuft bereits';
const ALREADY_RUNNING_EXIT_STATUS = 75;
const ALREADY_RUNNING_LINE = /^zorvane: Zorvane is already running\. Another copy of Zorvane is open, and only one at a time may keep your records\./m;
const RECORD_KEYS = ['zorvaneUsername', 'zorvaneLeaderboard', 'zorvaneReplays'];
/** Generous for a message that closes at once. */
const MESSAGE_ENDS_WITHIN_MS = 10_000;

let xvfb;
let windows;
before(async () => {
  xvfb = await startXvfb();
  windows = xWindows(xvfb.display);
});
after(() => xvfb?.stop());

const windowsTitled = (title) => windows.titled(title);
const windowShown = (title) => windows.shown(title);
const pressIn = (windowId, key) => windows.pressIn(windowId, key);

function startProgram(user) {
  const child = spawn(PROGRAM, [], { env: userEnv(user, xvfb.display, noSessionBus(user)), stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
  return { pid: child.pid, exited, stderr: () => stderr, kill: (signal) => child.kill(signal) };
}

const storageFolder = (user) => join(user.dataDir, 'com.zorvane.Zorvane');

/** Whether the kernel lists a write flock on this folder held by this process; a folder not made yet has none. */
function holdsLock(pid, folder) {
  if (!existsSync(folder)) return false;
  const inode = statSync(folder).ino;
  return readFileSync('/proc/locks', 'utf8').split('\n').some((line) => {
    const [, kind, , mode, holder, device] = line.trim().split(/\s+/);
    return kind === 'FLOCK' && mode === 'WRITE' && Number(holder) === pid && device?.endsWith(`:${inode}`);
  });
}

/** Processes whose parent is this one: a copy that opened a web view has WebKit's helpers among them. */
function childProcesses(pid) {
  return readdirSync('/proc').filter((entry) => {
    if (!/^\d+$/.test(entry)) return false;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid;
    } catch {
      return false;  // the process ended meanwhile
    }
  });
}

const readRecords = `return Object.fromEntries(${JSON.stringify(RECORD_KEYS)}.map((key) => [key, localStorage.getItem(key)]));`;

test('of two launches 50 ms apart one opens the game, the other says it is already running, and no record is lost', async () => {
  const user = makeUserHome();
  const launches = [startHarness(user, xvfb.display, noSessionBus(user))];
  await new Promise((resolve) => setTimeout(resolve, LAUNCH_GAP_MS));
  launches.push(startHarness(user, xvfb.display, noSessionBus(user)));
  // Either may win, since the lock goes to whichever copy reaches it first; so both are the harness, the program's
  // own start-up with a line protocol, and the winner's page can be driven by script.
  const winner = await Promise.any(launches.map((launch, index) => launch.ready.then(() => index)));
  const game = await launches[winner].ready;
  const refused = launches[1 - winner];
  let saved;
  let quitStatus;
  try {
    const dialog = await windowShown(ALREADY_RUNNING_TITLE);
    await eventually(() => ALREADY_RUNNING_LINE.test(refused.stderr()), 'the message on standard error');
    assert.equal(windowsTitled('Zorvane').length, 1);
    assert.deepEqual(await game.toplevels(), ['Zorvane']);

    pressIn(dialog, 'Return');
    assert.equal(await refused.exited, ALREADY_RUNNING_EXIT_STATUS);
    assert.deepEqual(windowsTitled(ALREADY_RUNNING_TITLE), []);
    assert.equal(windowsTitled('Zorvane').length, 1);

    saved = await inPage(game, `
      /* A name and a replay are kept, and the dialogs say so, once the host has said records are kept. */
      click('#settings-btn');
      document.getElementById('username-input').value = 'Ada';
      click('#close-settings-btn');
      await until(() => !isShown('settings-modal'));
      startPeopleMatch(2);
      clickCells(${JSON.stringify(FIRST_SEAT_WINS)});
      await until(() => isShown('game-over-modal'));
      click('#save-replay-btn');
      await until(() => document.getElementById('save-replay-btn').textContent === 'Saved!');
      ${readRecords}`);
    assert.equal(saved.zorvaneUsername, 'Ada');
    assert.equal(JSON.parse(saved.zorvaneReplays).length, 1);
    assert.notEqual(saved.zorvaneLeaderboard, null);
  } finally {
    refused.kill();
    quitStatus = await game.quit();
  }
  assert.equal(quitStatus, 0);

  const next = await launchHarness(user, xvfb.display, noSessionBus(user));
  try {
    assert.deepEqual(await next.evaluate(readRecords), saved);
  } finally {
    await next.quit();
  }
});

test('the program started while a copy runs shows the message in the user\'s language, closes on Escape, and opens no storage', async () => {
  const user = makeUserHome();
  const game = await launchHarness(user, xvfb.display, noSessionBus(user));
  const second = startProgram({ ...user, locale: { LANG: 'de_DE.UTF-8' } });
  try {
    const dialog = await windowShown(ALREADY_RUNNING_TITLE_IN_GERMAN);
    assert.deepEqual(childProcesses(second.pid), []);
    assert.equal(windowsTitled('Zorvane').length, 1);
    pressIn(dialog, 'Escape');
    assert.equal(await second.exited, ALREADY_RUNNING_EXIT_STATUS);
    assert.match(second.stderr(), ALREADY_RUNNING_LINE);
    assert.deepEqual(await game.toplevels(), ['Zorvane']);
  } finally {
    second.kill('SIGKILL');
    await game.quit();
  }
});

for (const signal of ['SIGTERM', 'SIGINT']) {
  test(`the message that the game is already running ends on ${signal}, with the status it ends with when closed`, async () => {
    const user = makeUserHome();
    const game = await launchHarness(user, xvfb.display, noSessionBus(user));
    const second = startProgram(user);
    try {
      await windowShown(ALREADY_RUNNING_TITLE);
      second.kill(signal);
      assert.equal(await Promise.race([second.exited, delay(MESSAGE_ENDS_WITHIN_MS, 'still running', { ref: false })]),
        ALREADY_RUNNING_EXIT_STATUS);
      assert.deepEqual(windowsTitled(ALREADY_RUNNING_TITLE), []);
      assert.deepEqual(await game.toplevels(), ['Zorvane']);
    } finally {
      second.kill('SIGKILL');
      await game.quit();
    }
  });
}

test('a lock left by a killed copy does not block the next start', async () => {
  const user = makeUserHome();
  const killed = startProgram(user);
  try {
    await eventually(() => holdsLock(killed.pid, storageFolder(user)), 'the first copy to hold the lock');
    await windowShown('Zorvane');
  } finally {
    killed.kill('SIGKILL');
  }
  assert.equal(await killed.exited, 'SIGKILL');

  const next = await launchHarness(user, xvfb.display, noSessionBus(user));
  try {
    assert.equal((await next.windowFacts()).title, 'Zorvane');
    assert.deepEqual(await next.toplevels(), ['Zorvane']);
    assert.deepEqual(windowsTitled(ALREADY_RUNNING_TITLE), []);
  } finally {
    assert.equal(await next.quit(), 0);
  }
});

test('every file in the storage folder deleted while the game runs still keeps a second copy out', async () => {
  const user = makeUserHome();
  /* What an older version left behind, which people delete as stale. */
  mkdirSync(storageFolder(user), { recursive: true });
  writeFileSync(join(storageFolder(user), 'instance.lock'), '');
  const game = await launchHarness(user, xvfb.display, noSessionBus(user));
  const second = { kill: () => {} };
  try {
    // Forced: the storage check's own probe file, listed mid-check, may be gone by the time it is removed.
    for (const entry of readdirSync(storageFolder(user))) rmSync(join(storageFolder(user), entry), { recursive: true, force: true });
    Object.assign(second, startProgram(user));
    const dialog = await windowShown(ALREADY_RUNNING_TITLE);
    assert.deepEqual(childProcesses(second.pid), []);
    assert.equal(windowsTitled('Zorvane').length, 1);
    pressIn(dialog, 'Escape');
    assert.equal(await second.exited, ALREADY_RUNNING_EXIT_STATUS);
    assert.deepEqual(await game.toplevels(), ['Zorvane']);
  } finally {
    second.kill('SIGKILL');
    await game.quit();
  }
});

// The lock must outlive the folder it guards: a copy that locked only the folder would let the next start make
// the folder again, lock that one and open a second window on the same records.
test('the storage folder itself removed while the game runs still keeps a second copy out', async () => {
  const user = makeUserHome();
  const game = await launchHarness(user, xvfb.display, noSessionBus(user));
  const second = { kill: () => {} };
  try {
    rmSync(storageFolder(user), { recursive: true, force: true });
    Object.assign(second, startProgram(user));
    const dialog = await windowShown(ALREADY_RUNNING_TITLE);
    await eventually(() => ALREADY_RUNNING_LINE.test(second.stderr()), 'the message on standard error');
    assert.deepEqual(childProcesses(second.pid), []);
    assert.equal(windowsTitled('Zorvane').length, 1);
    pressIn(dialog, 'Escape');
    assert.equal(await second.exited, ALREADY_RUNNING_EXIT_STATUS);
    assert.ok(isRunning(game.pid), 'the first copy still runs');
    assert.deepEqual(await game.toplevels(), ['Zorvane']);
  } finally {
    second.kill('SIGKILL');
    assert.equal(await game.quit(), 0);
  }
});

test('the lock is let go only once the web view\'s helper processes have ended', async () => {
  const user = makeUserHome();
  const game = await launchHarness(user, xvfb.display, noSessionBus(user));
  await game.evaluate("localStorage.setItem('zorvaneUsername', 'Ada');");
  const helpers = descendants(game.pid);
  assert.ok(helpers.length > 0, 'the web view runs helper processes');
  assert.equal(await game.quit(), 0);
  assert.deepEqual(helpers.filter(isRunning), []);
});
