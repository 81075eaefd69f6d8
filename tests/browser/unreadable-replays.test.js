// A stored replay list the game cannot read: what the library and "Save Replay" say, and the two ways out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useBrowser } from './harness.js';
import { finishMatch, MOVES, openDialogs, startPeopleMatch } from './flows.js';
import {
  EMPTY_LIBRARY_TEXT, libraryRows, openLibrary, REPLAYS_KEY, saveButtonState, saveMatch, storedReplayText,
} from './replay-flows.js';

const withPage = useBrowser();

const UNREADABLE_TEXT = "Your saved replays can't be read.";
const SAVE_REFUSED_TEXT = "Your saved replays can't be read, so this match was not added. "
  + 'Open Replays from the main menu to export them or start a new list.';
const NO_SHOWN_REPLAYS_TEXT = 'None of them is a replay this game can show. They are kept as they are.';
const NEW_LIST_TEXT = 'Started a new list of replays; the unreadable one is kept aside.';
const SET_ASIDE_PREFIX = 'zorvaneReplays.unreadable-';
const MAX_TABS = 8;

/** What a list that cannot be read may hold: none of it is a JSON list. */
const UNREADABLE = [
  ['text that is not JSON', '[{"timestamp": "2030-01-01T00:00:00.000Z"'],
  ['a JSON object', '{"replays":[]}'],
  ['a JSON string', '"no list \u00E9 \u{1F600} %20 #"'],
  ['a JSON number', '7'],
  ['JSON null', 'null'],
];

function storeText(page, key, text) {
  return page.evaluate(([storedKey, value]) => localStorage.setItem(storedKey, value), [key, text]);
}

/** Every key beside the list itself that holds a kept-aside list, with its text. */
function setAsideLists(page) {
  return page.evaluate((prefix) => Object.fromEntries(Object.keys(localStorage)
    .filter((key) => key.startsWith(prefix)).map((key) => [key, localStorage.getItem(key)])), SET_ASIDE_PREFIX);
}

/** The library's note for an unreadable list: its words and its buttons as a screen reader meets them. */
function unreadableNote(page) {
  return page.evaluate(() => {
    const note = document.querySelector('#replays-list .unreadable-library');
    if (!note) return null;
    const description = (button) => button.getAttribute('aria-describedby').split(' ')
      .map((id) => document.getElementById(id).textContent).join(' ');
    return {
      message: note.querySelector('p').textContent,
      buttons: Array.from(note.querySelectorAll('button'), (button) => ({
        name: button.textContent, type: button.type, describedBy: description(button),
      })),
    };
  });
}

/** Tabs through the dialog in front until the named button has the focus, then presses Enter on it. */
async function pressByKeyboard(page, name) {
  for (let tab = 0; tab < MAX_TABS; tab += 1) {
    if (await page.evaluate(() => document.activeElement?.textContent) === name) {
      await page.keyboard.press('Enter');
      return;
    }
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached "${name}"`);
}

for (const [what, text] of UNREADABLE) {
  test(`a list holding ${what} is said to be unreadable, and "Save Replay" says why it adds nothing`, () => withPage(async ({ page }) => {
    await storeText(page, REPLAYS_KEY, text);
    await openLibrary(page);
    const note = await unreadableNote(page);
    assert.equal(note.message, UNREADABLE_TEXT);
    assert.deepEqual(note.buttons.map(({ name, type }) => ({ name, type })),
      [{ name: 'Export', type: 'button' }, { name: 'Start a New List', type: 'button' }]);
    for (const button of note.buttons) assert.ok(button.describedBy.startsWith(UNREADABLE_TEXT), button.name);
    await page.click('#replays-modal .close-modal-btn');

    await startPeopleMatch(page, 2);
    await finishMatch(page, MOVES.seat0WinsRow);
    for (let press = 0; press < 2; press += 1) {
      await page.click('#save-replay-btn');
      assert.deepEqual(await saveButtonState(page), { text: 'Save Replay', disabled: false });
      assert.equal(await page.textContent('#records-notice'), SAVE_REFUSED_TEXT);
      assert.equal(await page.getAttribute('#records-notice', 'role'), 'status');
    }
    assert.equal(await storedReplayText(page), text);
  }));

  test(`a list holding ${what} exports as its exact text, by keyboard, and stays where it was`, () => withPage(async ({ page }) => {
    await storeText(page, REPLAYS_KEY, text);
    await openLibrary(page);
    const downloading = page.waitForEvent('download');
    await pressByKeyboard(page, 'Export');
    const download = await downloading;
    assert.match(download.suggestedFilename(), /^zorvane-replays-unreadable-\d{4}-\d\d-\d\d\.txt$/);
    assert.equal(await readFile(await download.path(), 'utf8'), text);
    assert.equal(await storedReplayText(page), text);
    assert.equal(await page.evaluate(() => document.querySelectorAll('a').length), 0);
  }));

  test(`starting a new list over ${what} keeps it aside under its own key; the new list saves`, () => withPage(async ({ page }) => {
    await storeText(page, REPLAYS_KEY, text);
    await storeText(page, `${SET_ASIDE_PREFIX}earlier`, 'kept from before');
    await openLibrary(page);
    await pressByKeyboard(page, 'Start a New List');
    assert.deepEqual((await libraryRows(page)).map((row) => row.text), [EMPTY_LIBRARY_TEXT]);
    assert.equal(await page.textContent('#announcer'), NEW_LIST_TEXT);
    assert.deepEqual(await openDialogs(page), ['replays-modal']);
    assert.equal(await page.evaluate(() => document.getElementById('replays-modal').contains(document.activeElement)), true,
      'the focus stays in the library');
    const kept = await setAsideLists(page);
    const keys = Object.keys(kept).filter((key) => key !== `${SET_ASIDE_PREFIX}earlier`);
    assert.equal(keys.length, 1);
    assert.equal(kept[keys[0]], text);
    assert.equal(kept[`${SET_ASIDE_PREFIX}earlier`], 'kept from before');
    assert.equal(await storedReplayText(page), null);
    await page.click('#replays-modal .close-modal-btn');

    await saveMatch(page, 2, MOVES.seat0WinsRow);
    await openLibrary(page);
    assert.deepEqual((await libraryRows(page)).map((row) => row.names), ['Player vs P2']);
    assert.deepEqual(await setAsideLists(page), kept);
  }));
}

/** Lists of entries the library cannot show, with the total it gives above them: every entry counts. */
const NOT_REPLAYS = [
  { text: '[{"timestamp":5}]', total: '1 saved replay' },
  { text: '[1,"x",null,{"timestamp":5}]', total: '4 saved replays' },
];

for (const { text, total } of NOT_REPLAYS) {
  test(`a list of entries that are not replays still reads: ${text} is counted, none listed, a save goes on top`, () => withPage(async ({ page }) => {
    await storeText(page, REPLAYS_KEY, text);
    await openLibrary(page);
    assert.equal(await unreadableNote(page), null);
    assert.equal(await page.textContent('#replays-total'), total);
    assert.deepEqual((await libraryRows(page)).map((row) => row.text), [NO_SHOWN_REPLAYS_TEXT]);
    await page.click('#replays-modal .close-modal-btn');
    await saveMatch(page, 2, MOVES.seat0WinsRow);
    const stored = JSON.parse(await storedReplayText(page));
    assert.deepEqual(stored.slice(1), JSON.parse(text));
  }));
}

test('with no room to keep an unreadable list aside, nothing changes and the library says so, once however often asked', () => withPage(async ({ page }) => {
  const text = '{"replays":[]}';
  await storeText(page, REPLAYS_KEY, text);
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  await openLibrary(page);
  await page.click('.new-replay-list-btn');
  await page.click('.new-replay-list-btn');
  assert.deepEqual(await page.$$eval('#replays-modal [role="alert"]', (alerts) => alerts.map((alert) => alert.textContent)),
    ["Can't start a new list right now: the storage for records is full. Nothing was changed."], 'one message, however often it is pressed');
  assert.equal((await unreadableNote(page)).message, UNREADABLE_TEXT);
  assert.equal(await storedReplayText(page), text);
  assert.deepEqual(await setAsideLists(page), {});
}));
