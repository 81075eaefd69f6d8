// "Open" in the replay library through the real file chooser: only a regular file reaches the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  eventually, FIRST_SEAT_WINS, launchHarness, makeUserHome, saveReplayOfMatch, startXvfb,
} from './desktop-session.js';

const WINDOW_TITLE = 'Zorvane';

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

const xEnv = () => ({ ...process.env, DISPLAY: xvfb.display });
const xdotool = (...args) => execFileSync('xdotool', args, { env: xEnv() }).toString().trim();

function windowsTitled(title) {
  const found = spawnSync('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], { env: xEnv(), encoding: 'utf8' });
  return found.stdout.split('\n').filter(Boolean);
}

/**
 * "Open", then the path given to the chooser as a person would: a "/" opens the location field, or goes into it
 * where the chooser remembered the field as open (Ctrl+L would close it then), and the path is pasted over it.
 * Typed a key at a time, the path raced the field's completion, which on GTK 4.18 can land a folder's ending after
 * later keys ("/tmp/…/x.jsonp/"). GTK 4 drops events sent to a window, so the pointer goes over the chooser, it
 * takes focus, and the keys are pressed.
 */
async function openThroughChooser(session, path) {
  await session.setClipboard(path);
  await session.evaluate(`document.getElementById('import-replay-btn').click();`);
  const title = await eventually(async () => (await session.toplevels()).find((shown) => shown !== WINDOW_TITLE),
    'the file chooser');
  const [chooser] = windowsTitled(title);
  // Not --sync: the second chooser opens where the first was, under the pointer, and xdotool then waits 15 s for a
  // move that never comes. The focus request after it is handled after the move.
  xdotool('mousemove', '--window', chooser, '20', '20');
  xdotool('windowfocus', '--sync', chooser);
  xdotool('type', '/');
  xdotool('key', 'ctrl+a', 'ctrl+v');
  /* The paste arrives later than the keys; Return before it would open the folder "/". */
  await eventually(async () => (await session.typedIn(title)) === path, 'the path in the location field');
  xdotool('key', 'Return');
  await eventually(() => windowsTitled(title).length === 0, 'the file chooser to close');
}

const pageState = `return {
  message: document.getElementById('replays-message').textContent,
  libraryOpen: !document.getElementById('replays-modal').classList.contains('hidden'),
  reviewing: !document.getElementById('review-controls').classList.contains('hidden'),
};`;

test('a FIFO named like a replay is refused with a message, the page keeps answering, and a replay file still opens', async () => {
  const user = makeUserHome();
  const fifo = join(user.home, 'x.json');
  const replayFile = join(user.home, 'replay.json');
  execFileSync('mkfifo', [fifo]);
  const session = await launchHarness(user, xvfb.display);
  try {
    const [record] = await saveReplayOfMatch(session, 2, FIRST_SEAT_WINS);
    writeFileSync(replayFile, JSON.stringify(record, null, 2));

    await openThroughChooser(session, fifo);
    const refused = await eventually(async () => {
      const state = await session.evaluate(pageState);
      return state.message !== '' && state;
    }, 'the refusal', 10_000);
    assert.deepEqual(refused, { message: 'Could not open x.json: it is not a regular file.', libraryOpen: true, reviewing: false });

    await openThroughChooser(session, replayFile);
    await eventually(async () => (await session.evaluate(pageState)).reviewing, 'the review of the chosen replay');
  } finally {
    await session.quit();
  }
});
