// Records on a disk that cannot keep them: the user's data folder on a small tmpfs of the test's own,
// first full, then read-only, then free again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, rmSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { eventually, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

const DISK_SIZE = '48m';
const FILL_CHUNK_BYTES = 1024 * 1024;
const THREE_IN_A_ROW = [0, 3, 1, 4, 2];
const FULL_TEXT = "Can't keep records right now: the disk is full.";
const READ_ONLY_TEXT = "Can't keep records right now: the storage folder is read-only.";

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

function mountSmallDisk(folder) {
  execFileSync('mount', ['-t', 'tmpfs', '-o', `size=${DISK_SIZE},mode=0700`, 'zorvane-test', folder]);
}

function remount(folder, mode) {
  execFileSync('mount', ['-o', `remount,${mode}`, folder]);
}

function unmount(folder) {
  execFileSync('umount', ['-l', folder]);
}

/** Writes a file until the disk refuses another byte. */
function fillDisk(file) {
  const fd = openSync(file, 'w');
  const chunk = Buffer.alloc(FILL_CHUNK_BYTES, 0x78);
  try {
    for (;;) writeSync(fd, chunk);
  } catch (error) {
    if (error.code !== 'ENOSPC') throw error;
  } finally {
    closeSync(fd);
  }
  /* The last whole chunk failed; what room is left is smaller than a chunk, so fill it byte-sized. */
  const rest = openSync(file, 'a');
  try {
    for (;;) writeSync(rest, chunk, 0, 4096);
  } catch (error) {
    if (error.code !== 'ENOSPC') throw error;
  } finally {
    closeSync(rest);
  }
}

/** A two-player match to its end, with its game-over dialog open, then "Save Replay" pressed. */
async function playAndSave(session) {
  await session.evaluate(`
    const click = (selector) => document.querySelector(selector).click();
    click('#modes-btn');
    click('.mode-select-btn[data-players="2"]');
    for (const cell of ${JSON.stringify(THREE_IN_A_ROW)}) click('#game-board .cell[data-index="' + cell + '"]');`);
  await eventually(() => session.evaluate(
    "return !document.getElementById('game-over-modal').classList.contains('hidden')"), 'the game-over dialog');
  await session.evaluate("document.getElementById('save-replay-btn').click();");
}

/** What the game-over dialog shows once the save has been answered one way or the other. */
async function saveOutcome(session) {
  return eventually(() => session.evaluate(`
    const button = document.getElementById('save-replay-btn');
    const notice = document.getElementById('records-notice').textContent;
    if (button.textContent !== 'Saved!' && notice === '') return null;
    return { button: button.textContent, disabled: button.disabled, notice,
      stored: JSON.parse(localStorage.getItem('zorvaneReplays') ?? '[]').length };`), 'the save to be answered');
}

function storedReplayCount(session) {
  return session.evaluate("return JSON.parse(localStorage.getItem('zorvaneReplays') ?? '[]').length;");
}

async function quit(session) {
  assert.equal(await session.quit(), 0);
}

test('on a full disk, then a read-only one, "Save Replay" says records cannot be kept; once freed, saves survive a restart', async () => {
  const user = makeUserHome();
  const filler = join(user.dataDir, 'filler');
  mountSmallDisk(user.dataDir);
  try {
    let session = await launchHarness(user, xvfb.display);
    fillDisk(filler);
    await playAndSave(session);
    assert.deepEqual(await saveOutcome(session), { button: 'Save Replay', disabled: false, notice: FULL_TEXT, stored: 0 });
    assert.equal(await session.evaluate("return document.getElementById('records-notice').getAttribute('role')"), 'status');

    rmSync(filler);
    await session.evaluate("document.getElementById('save-replay-btn').click();");
    assert.deepEqual(await saveOutcome(session), { button: 'Saved!', disabled: true, notice: '', stored: 1 });
    await quit(session);

    /* A folder cannot be made read-only while the web view holds its files open for writing. */
    remount(user.dataDir, 'ro');
    session = await launchHarness(user, xvfb.display);
    assert.equal(await storedReplayCount(session), 1, 'the replay saved once the disk was freed survived the restart');
    await playAndSave(session);
    assert.deepEqual(await saveOutcome(session),
      { button: 'Save Replay', disabled: false, notice: READ_ONLY_TEXT, stored: 1 });
    await quit(session);

    remount(user.dataDir, 'rw');
    session = await launchHarness(user, xvfb.display);
    await playAndSave(session);
    assert.deepEqual(await saveOutcome(session), { button: 'Saved!', disabled: true, notice: '', stored: 2 });
    await quit(session);

    session = await launchHarness(user, xvfb.display);
    assert.equal(await storedReplayCount(session), 2);
    await quit(session);
  } finally {
    unmount(user.dataDir);
  }
});
