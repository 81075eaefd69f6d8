// A start that cannot go on, with the real program: where a display is open the person is shown why in a
// small dialog before the program ends, as well as on standard error; without one, standard error alone.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { PROGRAM, makeUserHome, noSessionBus, startXvfb, userEnv, xWindows } from './desktop-session.js';

const CANNOT_START_TITLE = 'Zorvane cannot start';
const CANNOT_START_TITLE_IN_GERMAN = 'Zorvane kann nicht starten';
const FATAL_EXIT_STATUS = 101;
/** Generous for a dialog that closes at once. */
const MESSAGE_ENDS_WITHIN_MS = 10_000;

let xvfb;
let windows;
before(async () => {
  xvfb = await startXvfb();
  windows = xWindows(xvfb.display);
});
after(() => xvfb?.stop());

/** A user whose storage folder is a file. */
function userWithAFileForTheStorageFolder() {
  const user = makeUserHome();
  const folder = join(user.dataDir, 'com.zorvane.Zorvane');
  mkdirSync(user.dataDir, { recursive: true });
  writeFileSync(folder, 'not a folder');
  return { user, folder };
}

function startProgram(env) {
  const child = spawn(PROGRAM, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
  return { exited, stderr: () => stderr, kill: (signal) => child.kill(signal) };
}

const reasonLine = (folder) => new RegExp(
  `^zorvane: an error occurred while running the application: cannot use the folder for your records, ${folder}: Not a directory$`, 'm');

test('a file where the storage folder should be: a dialog says so, a key closes it, and the program ends with 101', async () => {
  const { user, folder } = userWithAFileForTheStorageFolder();
  const program = startProgram(userEnv(user, xvfb.display, noSessionBus(user)));
  try {
    const dialog = await windows.shown(CANNOT_START_TITLE);
    assert.match(program.stderr(), reasonLine(folder));
    assert.deepEqual(windows.titled('Zorvane'), []);
    windows.pressIn(dialog, 'Return');
    assert.equal(await program.exited, FATAL_EXIT_STATUS);
    assert.deepEqual(windows.titled(CANNOT_START_TITLE), []);
  } finally {
    program.kill('SIGKILL');
  }
});

test('the dialog speaks the user\'s language, and standard error the program\'s English', async () => {
  const { user, folder } = userWithAFileForTheStorageFolder();
  const program = startProgram(userEnv({ ...user, locale: { LANG: 'de_DE.UTF-8' } }, xvfb.display, noSessionBus(user)));
  try {
    const dialog = await windows.shown(CANNOT_START_TITLE_IN_GERMAN);
    /* The system's own words at the end follow the locale where it is installed. */
    assert.match(program.stderr(), new RegExp(`^zorvane: an error occurred while running the application: cannot use the folder for your records, ${folder}: `, 'm'));
    windows.pressIn(dialog, 'Return');
    assert.equal(await program.exited, FATAL_EXIT_STATUS);
  } finally {
    program.kill('SIGKILL');
  }
});

for (const signal of ['SIGTERM', 'SIGINT']) {
  test(`the dialog ends on ${signal}, and the program with 101 as when it is closed`, async () => {
    const { user } = userWithAFileForTheStorageFolder();
    const program = startProgram(userEnv(user, xvfb.display, noSessionBus(user)));
    try {
      await windows.shown(CANNOT_START_TITLE);
      program.kill(signal);
      assert.equal(await Promise.race([program.exited, delay(MESSAGE_ENDS_WITHIN_MS, 'still running', { ref: false })]),
        FATAL_EXIT_STATUS);
      assert.deepEqual(windows.titled(CANNOT_START_TITLE), []);
    } finally {
      program.kill('SIGKILL');
    }
  });
}

test('without a display the program only says why on standard error and ends with 101', async () => {
  const { user } = userWithAFileForTheStorageFolder();
  const program = startProgram(userEnv(user, null, noSessionBus(user)));
  assert.equal(await program.exited, FATAL_EXIT_STATUS);
  assert.match(program.stderr(), /^zorvane: an error occurred while running the application: cannot open a display \(no display is set\)$/m);
});
