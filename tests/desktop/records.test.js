// The stored records and replay files in the real window, web view and download folder.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { savedReplays, storedListText } from '../support/stored-replays.js';
import {
  eventually, finishMatch, inOneRun, inPage, launchHarness, makeUserHome, saveReplayOfMatch, startXvfb,
} from './desktop-session.js';

/** 5 x 5, three seats: seat 2 completes a line of four, so the file holds the triangle symbol. */
const THREE_SEAT_WIN = [0, 5, 10, 2, 7, 11, 4, 9, 12, 16, 18, 13];
/** 6 x 6, four seats: seat 3 takes column 3 from the top. */
const FOUR_SEAT_WIN = [30, 24, 0, 3, 32, 26, 2, 9, 34, 28, 4, 15, 12, 14, 35, 21];
const TRIANGLE = '\u25B3';
const SQUARE = '\u25A1';
/** A long-time player's list, two more saves short of 6,000: at two bytes a character it is past the quota. */
const LONG_LIST = savedReplays(5998);

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

test('a username saved in one run is shown in the next', async () => {
  const user = makeUserHome();
  /* The dialog closes once the host has said the name is kept. */
  await inOneRun(user, xvfb.display, `
    document.getElementById('settings-btn').click();
    document.getElementById('username-input').value = '  Zo\u00EB <&> "one"  ';
    document.getElementById('close-settings-btn').click();
    const dialog = document.getElementById('settings-modal');
    while (!dialog.classList.contains('hidden')) await new Promise((resolve) => setTimeout(resolve, 50));`);
  const shown = await inOneRun(user, xvfb.display, `return {
    greeting: document.getElementById('username-display').textContent,
    field: document.getElementById('username-input').value,
  };`);
  assert.deepEqual(shown, { greeting: 'Zo\u00EB <&> "one"', field: 'Zo\u00EB <&> "one"' });
});

test('a replay downloaded twice gives two files, the second under a free name, both with the exported bytes', async () => {
  const user = makeUserHome();
  const session = await launchHarness(user, xvfb.display);
  try {
    const [record] = await saveReplayOfMatch(session, 3, THREE_SEAT_WIN);
    const exported = Buffer.from(JSON.stringify(record, null, 2), 'utf8');
    const date = record.timestamp.slice(0, 10);
    const names = [`zorvane-replay-${date}.json`, `zorvane-replay-${date} (1).json`];
    const read = (name) => readFileSync(join(user.downloads, name));

    for (const name of names) {
      await session.evaluate(`document.querySelector('#replays-list .download-replay-btn[data-index="0"]').click();`);
      await eventually(() => readdirSync(user.downloads).includes(name) && read(name).equals(exported), name);
    }
    assert.deepEqual(readdirSync(user.downloads).sort(), names.slice().sort());
    assert.ok(exported.includes(Buffer.from('\u25B3', 'utf8')));
    assert.equal(await session.evaluate('return document.querySelectorAll("a").length'), 0);
  } finally {
    await session.quit();
  }
});

test('an unreadable replay list exports its exact text into the download folder, and a new list keeps it aside', async () => {
  const user = makeUserHome();
  const unreadable = '{"replays": "not a list \u00E9"}';
  const session = await launchHarness(user, xvfb.display);
  try {
    await session.evaluate(`
      localStorage.setItem('zorvaneReplays', ${JSON.stringify(unreadable)});
      document.getElementById('replays-btn').click();
      document.querySelector('#replays-list .export-unreadable-btn').click();`);
    const [name] = await eventually(() => {
      const names = readdirSync(user.downloads);
      return names.length === 1 && readFileSync(join(user.downloads, names[0]), 'utf8') === unreadable && names;
    }, 'the exported list');
    assert.match(name, /^zorvane-replays-unreadable-\d{4}-\d\d-\d\d\.txt$/);
    await session.evaluate("document.querySelector('#replays-list .new-replay-list-btn').click();");
    /* The host is asked first whether the list may be changed, so the new list follows its answer. */
    const kept = await eventually(async () => {
      const keys = await session.evaluate(`
        return Object.keys(localStorage).filter((key) => key.startsWith('zorvaneReplays'))
          .map((key) => [key.replace(/-[0-9T:.Z-]+$/, ''), localStorage.getItem(key)]);`);
      return !keys.some(([key]) => key === 'zorvaneReplays') && keys;
    }, 'the new list');
    assert.deepEqual(kept, [['zorvaneReplays.unreadable', unreadable]]);
  } finally {
    assert.equal(await session.quit(), 0);
  }
});

/** A match of `players` seats played through `cells`, then "Save Replay": what the dialog says once answered. */
async function saveMatchShown(session, players, cells) {
  await finishMatch(session, cells, players);
  await session.evaluate("document.getElementById('save-replay-btn').click();");
  const shown = await eventually(() => session.evaluate(`
    const button = document.getElementById('save-replay-btn');
    const notice = document.getElementById('records-notice').textContent;
    return ('saving' in button.dataset || (button.textContent !== 'Saved!' && notice === '')) ? null
      : { button: button.textContent, notice };`), 'the save to be answered');
  await session.evaluate("document.getElementById('quit-btn').click();");
  return shown;
}

test('6,000 replays of two, three and four seats are kept and read back: a mixed list fits the store\'s quota', async () => {
  const user = makeUserHome();
  await inOneRun(user, xvfb.display, `localStorage.setItem('zorvaneReplays', ${JSON.stringify(storedListText(LONG_LIST))});`);
  let session = await launchHarness(user, xvfb.display);
  try {
    assert.equal(await session.evaluate("return JSON.parse(localStorage.getItem('zorvaneReplays')).length;"), LONG_LIST.length);
    /* The first save reads the list and writes it whole; the second puts its record in front of what the first wrote. */
    assert.deepEqual(await saveMatchShown(session, 3, THREE_SEAT_WIN), { button: 'Saved!', notice: '' });
    assert.deepEqual(await saveMatchShown(session, 4, FOUR_SEAT_WIN), { button: 'Saved!', notice: '' });
  } finally {
    assert.equal(await session.quit(), 0);
  }

  session = await launchHarness(user, xvfb.display);
  try {
    const read = await inPage(session, `
      click('#replays-btn');
      await until(() => document.getElementById('replays-total').textContent !== '');
      const text = localStorage.getItem('zorvaneReplays');
      let widest = 0;
      for (let at = 0; at < text.length; at += 1) widest = Math.max(widest, text.charCodeAt(at));
      return { list: JSON.parse(text), widest, total: document.getElementById('replays-total').textContent };`);
    assert.equal(read.total, '6,000 saved replays');
    assert.ok(read.widest <= 0xff, `the stored text holds a character ${read.widest.toString(16)}`);
    const [four, three, ...older] = read.list;
    assert.deepEqual([four.players.map(({ symbol }) => symbol), three.players.map(({ symbol }) => symbol)],
      [['X', 'O', TRIANGLE, SQUARE], ['X', 'O', TRIANGLE]]);
    assert.deepEqual(older, LONG_LIST, 'every earlier replay reads back as it was');
  } finally {
    assert.equal(await session.quit(), 0);
  }
});
