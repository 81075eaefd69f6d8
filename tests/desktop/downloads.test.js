// Replay exports in the real window: many at once, a download folder that cannot take them, and data
// addresses no person asked for.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { eventually, launchHarness, makeUserHome, saveReplayOfMatch, startXvfb } from './desktop-session.js';

const EXPORTS_AT_ONCE = 30;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

/** Plays a two-player match to a win, saves its replay and opens the library; answers the stored record. */
async function openLibraryWithOneReplay(session) {
  const [record] = await saveReplayOfMatch(session, 2, [0, 3, 1, 4, 2]);
  return { record, fileName: `zorvane-replay-${record.timestamp.slice(0, 10)}.json` };
}

const EXPORT_FIRST_ROW = `document.querySelector('#replays-list .download-replay-btn[data-index="0"]').click();`;
const libraryMessage = (session) => session.evaluate(`return document.getElementById('replays-message').textContent`);

async function withSession(user, work) {
  const session = await launchHarness(user, xvfb.display);
  try {
    return await work(session);
  } finally {
    await session.quit();
  }
}

test(`${EXPORTS_AT_ONCE} exports started at once each land as their own file`, async () => {
  const user = makeUserHome();
  await withSession(user, async (session) => {
    const { record, fileName } = await openLibraryWithOneReplay(session);
    await session.evaluate(`for (let i = 0; i < ${EXPORTS_AT_ONCE}; i += 1) { ${EXPORT_FIRST_ROW} }`);
    const exported = Buffer.from(JSON.stringify(record, null, 2), 'utf8');
    const stem = fileName.replace(/\.json$/, '');
    const names = [fileName, ...Array.from({ length: EXPORTS_AT_ONCE - 1 }, (_, n) => `${stem} (${n + 1}).json`)];
    const written = (name) => readFileSync(join(user.downloads, name)).equals(exported);
    await eventually(() => readdirSync(user.downloads).length === EXPORTS_AT_ONCE
      && readdirSync(user.downloads).every(written), `${EXPORTS_AT_ONCE} written files`);
    assert.deepEqual(readdirSync(user.downloads).sort(), names.sort());
    assert.equal(await libraryMessage(session), '');
  });
});

test('an export keeps its file name when the page\'s link has lost its download name', async () => {
  const user = makeUserHome();
  await withSession(user, async (session) => {
    const { record, fileName } = await openLibraryWithOneReplay(session);
    assert.match(fileName, /^zorvane-replay-\d{4}-\d{2}-\d{2}\.json$/);
    // The host names the file from the address alone, so a link without its download name saves the same file.
    await session.evaluate(`const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function clickWithoutName() {
        this.removeAttribute('download');
        click.call(this);
      };
      ${EXPORT_FIRST_ROW}`);
    const exported = Buffer.from(JSON.stringify(record, null, 2), 'utf8');
    const landed = () => readdirSync(user.downloads);
    await eventually(() => landed().length === 1 && readFileSync(join(user.downloads, landed()[0])).equals(exported),
      'the exported file, written whole');
    assert.deepEqual(landed(), [fileName]);
  });
});

describe('a download folder that cannot take the file: the library says so', () => {
  test('a file stands where the folder should be', async () => {
    const user = makeUserHome();
    rmSync(user.downloads, { recursive: true });
    writeFileSync(user.downloads, 'not a folder');
    await withSession(user, async (session) => {
      const { fileName } = await openLibraryWithOneReplay(session);
      assert.equal(await libraryMessage(session), '');
      await session.evaluate(EXPORT_FIRST_ROW);
      const message = await eventually(() => libraryMessage(session), 'the failure message');
      assert.equal(message, `Could not save ${fileName}: the download folder ${user.downloads} is a file, not a folder.`);
      assert.equal(await session.evaluate(`return document.getElementById('replays-message').getAttribute('role')`), 'alert');
      assert.equal(readFileSync(user.downloads, 'utf8'), 'not a folder');
    });
  });

  test('the folder is on a read-only disk', async () => {
    const user = makeUserHome();
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=1m', 'tmpfs', user.downloads]);
    try {
      execFileSync('mount', ['-o', 'remount,ro', user.downloads]);
      await withSession(user, async (session) => {
        const { fileName } = await openLibraryWithOneReplay(session);
        await session.evaluate(EXPORT_FIRST_ROW);
        const message = await eventually(() => libraryMessage(session), 'the failure message');
        assert.equal(message,
          `Could not save ${fileName}: cannot write into the download folder ${user.downloads}: Read-only file system.`);
        assert.deepEqual(readdirSync(user.downloads), []);
        // Opened afresh, the library no longer shows a message about an earlier export.
        await session.evaluate(`document.querySelector('.close-modal-btn[data-modal-id="replays-modal"]').click();
          document.getElementById('replays-btn').click();`);
        assert.equal(await libraryMessage(session), '');
      });
    } finally {
      execFileSync('umount', [user.downloads]);
    }
  });
});

test('a data address the page opens without a person asking saves nothing', async () => {
  const user = makeUserHome();
  await withSession(user, async (session) => {
    const { fileName } = await openLibraryWithOneReplay(session);
    // Script the harness runs counts as a person's gesture, and WebKit carries that into timers of up to a
    // second; a navigation from a later timer is the page's alone.
    await session.evaluate(`await new Promise((resolve) => setTimeout(() => {
      location.href = 'data:text/json;charset=utf-8,%7B%7D#unasked.json';
      resolve();
    }, 1500));`);
    // Navigations are decided in order, so once an asked-for export has landed the one before was refused.
    await session.evaluate(EXPORT_FIRST_ROW);
    await eventually(() => readdirSync(user.downloads).includes(fileName), 'the asked-for export');
    assert.deepEqual(readdirSync(user.downloads), [fileName]);
    assert.equal((await session.windowFacts()).pageUri, 'zorvane://app/index.html');
  });
});
