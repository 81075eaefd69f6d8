// Records on a disk that cannot keep them: the user's data folder on a small tmpfs of the test's own,
// first full, then read-only, then free again; a storage folder with no room for a new file; the web
// view's own folder removed while the game runs.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { closeSync, mkdirSync, openSync, rmSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import {
  descendants, eventually, finishMatch, isRunning, launchHarness, makeUserHome, renameTo, startXvfb,
} from './desktop-session.js';

const DISK_SIZE = '48m';
const FILL_CHUNK_BYTES = 1024 * 1024;
const FULL_REASON = 'the disk is full';
const FULL_TEXT = `Can't keep records right now: ${FULL_REASON}.`;
const READ_ONLY_TEXT = "Can't keep records right now: the storage folder is read-only.";
const CANNOT_ERASE_FULL_TEXT = "Can't delete right now: the disk is full. Nothing was deleted.";
const FULL_EARLIER_TEXT = "Can't keep records right now: the disk was full earlier; restart the game to keep records again.";
const READ_ONLY_RUN_TEXT = `${READ_ONLY_TEXT} Nothing will be saved until the game restarts.`;
const ALL_TIME = '{"x":50,"o":7,"ties":9}';
const REMOVED_TEXT =
  "Can't keep records right now: the folder of saved records was removed; restart the game to keep records again.";
/** Room for the folder itself and nothing more: no new file can be made in it. */
const NO_NEW_FILE_DISK = 'size=64k,nr_inodes=1,mode=0700';

const storageFolder = (user) => join(user.dataDir, 'com.zorvane.Zorvane');

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

function mountSmallDisk(folder, options = `size=${DISK_SIZE},mode=0700`) {
  execFileSync('mount', ['-t', 'tmpfs', '-o', options, 'zorvane-test', folder]);
}

function remount(folder, mode) {
  execFileSync('mount', ['-o', `remount,${mode}`, folder]);
}

function unmount(folder) {
  execFileSync('umount', ['-l', folder]);
}

/** Adds to a file until the disk refuses another byte. */
function fillDisk(file) {
  const fd = openSync(file, 'a');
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

/** A two-player match to its end, then "Save Replay" pressed. */
async function playAndSave(session) {
  await finishMatch(session);
  await session.evaluate("document.getElementById('save-replay-btn').click();");
}

function greeting(session) {
  return session.evaluate("return document.getElementById('username-display').textContent;");
}

/** What the game-over dialog shows once the save has been answered one way or the other. */
async function saveOutcome(session) {
  return eventually(() => session.evaluate(`
    const button = document.getElementById('save-replay-btn');
    const notice = document.getElementById('records-notice').textContent;
    /* The button carries a mark while the host is being asked. */
    if ('saving' in button.dataset || (button.textContent !== 'Saved!' && notice === '')) return null;
    return { button: button.textContent, disabled: button.disabled, notice,
      stored: JSON.parse(localStorage.getItem('zorvaneReplays') ?? '[]').length };`), 'the save to be answered');
}

function storedReplayCount(session) {
  return session.evaluate("return JSON.parse(localStorage.getItem('zorvaneReplays') ?? '[]').length;");
}

/** Ends the session once its helpers have ended too: until then they may hold the disk's files open. */
async function quit(session) {
  const helpers = descendants(session.pid);
  assert.equal(await session.quit(), 0);
  await eventually(() => !helpers.some(isRunning), "the session's helper processes to end");
}

/** What the host answers the page about keeping records. */
function storageStatus(session) {
  return session.evaluate("return window.zorvane.invoke('storageStatus');");
}

/**
 * Fills the disk until the host, asked afterwards, calls it full. The web view may free a little room
 * after the disk was filled, and an answer serves for a second, so one fill and one question can see
 * a disk with little room rather than none.
 */
function fillUntilHostSeesFull(session, filler) {
  return eventually(async () => {
    fillDisk(filler);
    return (await storageStatus(session)).reason?.id === FULL_REASON;
  }, 'the host to find the disk full');
}

/** A fresh user whose data folder is a small disk of its own, unmounted afterwards; `filler` is a file to fill it. */
async function withSmallDisk(run) {
  const user = makeUserHome();
  mountSmallDisk(user.dataDir);
  try {
    await run(user, join(user.dataDir, 'filler'));
  } finally {
    unmount(user.dataDir);
  }
}

test('on a full disk, then a read-only one, nothing is claimed as kept and the game says why; once freed, saves survive a restart', () => withSmallDisk(async (user, filler) => {
  let session = await launchHarness(user, xvfb.display);
  await fillUntilHostSeesFull(session, filler);
  await playAndSave(session);
  assert.deepEqual(await saveOutcome(session), { button: 'Save Replay', disabled: false, notice: FULL_TEXT, stored: 0 });
  assert.equal(await session.evaluate("return document.getElementById('records-notice').getAttribute('role')"), 'status');

  /* The web view may have dropped a write it batched while the disk was full, so this run stays untrusted. */
  rmSync(filler);
  /* The answer about the full disk serves for a second more. */
  await eventually(async () => (await storageStatus(session)).reason?.id !== FULL_REASON, 'a check after the disk was freed');
  await session.evaluate("document.getElementById('save-replay-btn').click();");
  assert.deepEqual(await saveOutcome(session),
    { button: 'Save Replay', disabled: false, notice: FULL_EARLIER_TEXT, stored: 0 });
  await quit(session);

  session = await launchHarness(user, xvfb.display);
  await playAndSave(session);
  assert.deepEqual(await saveOutcome(session), { button: 'Saved!', disabled: true, notice: '', stored: 1 });
  await quit(session);

  session = await launchHarness(user, xvfb.display);
  assert.equal(await storedReplayCount(session), 1, 'the replay saved once the disk was freed survived the restart');
  await session.evaluate(`localStorage.setItem('zorvaneLeaderboard', '${ALL_TIME}');`);
  await quit(session);

  /* A folder cannot be made read-only while the web view holds its files open for writing. */
  remount(user.dataDir, 'ro');
  /* On a read-only disk the web view cannot open its journal, so the page may see no stored records at all. */
  session = await launchHarness(user, xvfb.display);
  assert.equal(await eventually(() => session.evaluate("return document.getElementById('records-status').textContent;")),
    READ_ONLY_RUN_TEXT, 'the main menu says at start that nothing will be kept');
  assert.deepEqual(await renameTo(session, 'Ro'),
    { isOpen: true, notice: `${READ_ONLY_TEXT} Your name is used until the game closes.`, greeting: 'Ro' });
  await session.evaluate("document.querySelector('#settings-modal .close-modal-btn').click();");
  await finishMatch(session);
  await eventually(() => session.evaluate(
    "return document.getElementById('records-notice').textContent;").then((text) => text === READ_ONLY_TEXT),
  'the game-over dialog to say the result is not kept');
  const before = await storedReplayCount(session);
  await session.evaluate("document.getElementById('save-replay-btn').click();");
  assert.deepEqual(await saveOutcome(session),
    { button: 'Save Replay', disabled: false, notice: READ_ONLY_TEXT, stored: before });
  /* The disk turns writable while the game runs: a run that began without its records writes nothing now either. */
  remount(user.dataDir, 'rw');
  await session.evaluate("document.getElementById('quit-btn').click();");
  await finishMatch(session);
  await quit(session);
  session = await launchHarness(user, xvfb.display);
  assert.equal(await greeting(session), 'Player', 'the name never claimed as kept was indeed not kept');
  assert.equal(await session.evaluate("return localStorage.getItem('zorvaneLeaderboard');"), ALL_TIME,
    'a match played while the disk was read-only wrote nothing over the all-time leaderboard');
  assert.deepEqual(await renameTo(session, 'Rw'), { isOpen: false, notice: '', greeting: 'Rw' });
  await playAndSave(session);
  assert.deepEqual(await saveOutcome(session), { button: 'Saved!', disabled: true, notice: '', stored: 2 });
  await quit(session);

  session = await launchHarness(user, xvfb.display);
  assert.equal(await storedReplayCount(session), 2);
  assert.equal(await greeting(session), 'Rw');
  await quit(session);
}));

test('a storage folder with no room for a new file opens the game, which says records cannot be kept', async () => {
  const user = makeUserHome();
  mkdirSync(storageFolder(user), { recursive: true });
  mountSmallDisk(storageFolder(user), NO_NEW_FILE_DISK);
  try {
    const session = await launchHarness(user, xvfb.display);
    try {
      await playAndSave(session);
      assert.deepEqual(await saveOutcome(session), { button: 'Save Replay', disabled: false, notice: FULL_TEXT, stored: 0 });
    } finally {
      await quit(session);
    }
  } finally {
    unmount(storageFolder(user));
  }
});

test('the web view\'s own folder removed while the game runs: no save is claimed, and the game says why', async () => {
  const user = makeUserHome();
  const session = await launchHarness(user, xvfb.display);
  try {
    rmSync(join(storageFolder(user), 'storage'), { recursive: true });
    /* An answer serves for a second, so the one the page got at start may still be given for a moment. */
    await eventually(async () => (await storageStatus(session)).canPersist === false, 'the host to find the folder gone');
    await playAndSave(session);
    assert.deepEqual(await saveOutcome(session), { button: 'Save Replay', disabled: false, notice: REMOVED_TEXT, stored: 0 });
  } finally {
    await quit(session);
  }
});

test('Delete All Data on a full disk erases nothing and says so, and after a restart every record is still there', () => withSmallDisk(async (user, filler) => {
  let session = await launchHarness(user, xvfb.display);
  assert.deepEqual(await renameTo(session, 'Keeper'), { isOpen: false, notice: '', greeting: 'Keeper' });
  await playAndSave(session);
  assert.deepEqual(await saveOutcome(session), { button: 'Saved!', disabled: true, notice: '', stored: 1 });
  await quit(session);

  session = await launchHarness(user, xvfb.display);
  await fillUntilHostSeesFull(session, filler);
  await session.evaluate(`
    document.getElementById('settings-btn').click();
    document.getElementById('delete-data-btn').click();
    document.getElementById('confirm-delete-btn').click();`);
  const shown = await eventually(() => session.evaluate(`
    const notice = document.getElementById('delete-notice').textContent;
    return notice && { notice, greeting: document.getElementById('username-display').textContent,
      isConfirmOpen: !document.getElementById('delete-confirm-modal').classList.contains('hidden') };`),
  'the refusal to erase');
  assert.deepEqual(shown,
    { notice: CANNOT_ERASE_FULL_TEXT, greeting: 'Keeper', isConfirmOpen: true });
  await quit(session);

  rmSync(filler);
  session = await launchHarness(user, xvfb.display);
  assert.equal(await greeting(session), 'Keeper', 'the name reported as not erased was indeed kept');
  assert.equal(await storedReplayCount(session), 1, 'the replay reported as not erased was indeed kept');
  await quit(session);
}));
