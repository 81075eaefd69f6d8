// Records on a disk that will not keep them, as the host reports it, and records read back after saving:
// a host stands in for the game's window, answering the page's storage question as the test sets it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import {
  finishMatch, GAME_OVER_DELAY_MS, leaderboardTable, MOVES, openDialogs, READ_BACK_DELAY_MS, renameTo, startPeopleMatch,
  storedItems,
} from './flows.js';
import { openLibrary, saveButtonState, saveMatch, storedReplays } from './replay-flows.js';

const withCheckedPage = useBrowser();

/** The host's answers, its reasons worded for the page to translate. */
const hostRefusal = (id, params = {}) => ({ canPersist: false, reason: { id, params } });
const KEPT = { canPersist: true };
const READ_ONLY = hostRefusal('the storage folder is read-only');
const FULL = hostRefusal('the disk is full');
const READ_ONLY_EARLIER_REASON = 'the storage folder was read-only earlier; restart the game to keep records again';
const READ_ONLY_EARLIER = hostRefusal(READ_ONLY_EARLIER_REASON);
const READ_ONLY_RUN_TEXT = "Can't keep records right now: the storage folder is read-only. "
  + 'Nothing will be saved until the game restarts.';
const FULL_RUN_TEXT = "Can't keep records right now: the disk is full. Nothing will be saved until the game restarts.";
const STORED = {
  zorvaneUsername: 'Ann',
  zorvaneLeaderboard: '{"x":50,"o":7,"ties":9}',
};

/**
 * A page whose host answers "storageStatus" with `status`, and whose store
 * holds `stored` when the document loads. The answer can be changed later
 * with setHostStatus.
 */
function withHostPage(status, stored, run, options = {}) {
  const beforeLoad = (page) => page.addInitScript(({ initialStatus, initialItems }) => {
    if (!sessionStorage.getItem('prepared')) {
      sessionStorage.setItem('prepared', 'yes');
      for (const [key, value] of Object.entries(initialItems)) localStorage.setItem(key, value);
    }
    window.hostStatus = initialStatus;
    window.storageQuestions = 0;
    const postMessage = (text) => {
      if (JSON.parse(text).command === 'storageStatus') window.storageQuestions += 1;
      return Promise.resolve(window.hostStatus);
    };
    window.webkit = { messageHandlers: { zorvane: { postMessage } } };
  }, { initialStatus: status, initialItems: stored });
  return withCheckedPage(({ page }) => run(page), { ...options, beforeLoad });
}

function setHostStatus(page, status) {
  return page.evaluate((next) => { window.hostStatus = next; }, status);
}

function recordsStatus(page) {
  return page.evaluate(() => {
    const status = document.getElementById('records-status');
    const box = status.getBoundingClientRect();
    return { text: status.textContent, role: status.getAttribute('role'), isShown: box.height > 0 && box.bottom <= innerHeight };
  });
}

function textOf(page, id) {
  return page.evaluate((elementId) => document.getElementById(elementId).textContent, id);
}

async function deleteAllData(page) {
  await page.click('#settings-btn');
  await page.click('#manage-data-toggle');
  await page.click('#delete-data-btn');
  await page.click('#confirm-delete-btn');
}

test('a host that says no at start: the main menu says so at once, and nothing of the run is written over the records', () => withHostPage(READ_ONLY, STORED, async (page) => {
  assert.deepEqual(await recordsStatus(page), { text: READ_ONLY_RUN_TEXT, role: 'status', isShown: true });
  const storedReplayList = JSON.stringify([{ timestamp: 'not a replay' }]);
  await page.evaluate((text) => localStorage.setItem('zorvaneReplays', text), storedReplayList);
  const before = await storedItems(page);

  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  assert.deepEqual(await openDialogs(page), ['game-over-modal'], 'the match still ends in its dialog');
  assert.equal(await textOf(page, 'records-notice'), "Can't keep records right now: the storage folder is read-only.");
  await page.click('#save-replay-btn');
  assert.deepEqual(await saveButtonState(page), { text: 'Save Replay', disabled: false });
  await page.click('#quit-btn');

  await renameTo(page, 'Bob');
  assert.equal(await textOf(page, 'settings-notice'),
    "Can't keep records right now: the storage folder is read-only. Your name is used until the game closes.");
  assert.equal(await textOf(page, 'username-display'), 'Bob', 'the name is used for this run');
  await page.click('#settings-modal .close-modal-btn');
  assert.deepEqual(await storedItems(page), before, 'no counters, name or replay written');
}));

test('the host\'s reason is told in the language shown, its number written as that language writes it', () => withHostPage(
  hostRefusal('the disk has less than {megabytes} MB free', { megabytes: 1024 }), STORED, async (page) => {
    assert.equal((await recordsStatus(page)).text, 'Speichern derzeit nicht möglich: weniger als 1.024 MB frei auf dem '
      + 'Datenträger. Bis zum Neustart des Spiels wird nichts gespeichert.');
  }, { locale: 'de-DE' }));

// A host with no clear yes (one that cannot be read among them) keeps a language choice from being stored.
const QUESTION_WAIT_MS = 5_000;
const LANGUAGE_KEEPING = [
  { answer: 'yes', status: KEPT, stored: 'es' },
  { answer: 'no', status: READ_ONLY, stored: null },
  { answer: 'what the page cannot read', status: { canPersist: 'yes' }, stored: null },
];

for (const { answer, status, stored } of LANGUAGE_KEEPING) {
  test(`a language chosen while the host says ${answer} is shown at once, ${stored ? '' : 'not '}stored`, () => withHostPage(status, {}, async (page) => {
    const asked = await page.evaluate(() => window.storageQuestions);
    await page.click('#settings-btn');
    await page.selectOption('#language-choice', 'es');
    assert.equal(await textOf(page, 'modes-btn'), 'Modos de juego');
    /* Each evaluation is a task of its own, by which the answer's promise has settled. */
    const deadline = Date.now() + QUESTION_WAIT_MS;
    let questions = asked;
    while (questions === asked && Date.now() < deadline) questions = await page.evaluate(() => window.storageQuestions);
    assert.ok(questions > asked, 'the host is asked whether records can be kept');
    assert.equal(await page.evaluate(() => localStorage.getItem('zorvaneLanguage')), stored);
  }));
}

test('a host that says no later: from then on nothing is written, even once it says yes again', () => withHostPage(KEPT, STORED, async (page) => {
  assert.equal((await recordsStatus(page)).text, '');
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  assert.equal((await storedItems(page)).zorvaneLeaderboard, '{"x":51,"o":7,"ties":9}');

  await setHostStatus(page, FULL);
  await page.click('#play-again-btn');
  await finishMatch(page, MOVES.seat1WinsRow);
  assert.equal(await textOf(page, 'records-notice'), "Can't keep records right now: the disk is full.");
  await setHostStatus(page, KEPT);
  await page.click('#play-again-btn');
  await finishMatch(page, MOVES.tieOnThree);
  await page.click('#save-replay-btn');
  assert.deepEqual(await saveButtonState(page), { text: 'Save Replay', disabled: false });
  await page.click('#quit-btn');
  assert.deepEqual(await leaderboardTable(page), ['Ann', '51', '8', '10'], 'the counters go on in memory');
  assert.equal((await storedItems(page)).zorvaneLeaderboard, '{"x":51,"o":7,"ties":9}');
  assert.equal(await storedReplays(page), null);
  assert.deepEqual(await recordsStatus(page), { text: FULL_RUN_TEXT, role: 'status', isShown: true });
}));

test('a folder read-only at start and writable since: the main menu says "was read-only earlier", as the dialogs do', () => withHostPage(READ_ONLY, STORED, async (page) => {
  assert.equal((await recordsStatus(page)).text, READ_ONLY_RUN_TEXT);
  await setHostStatus(page, READ_ONLY_EARLIER);
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  assert.equal(await textOf(page, 'records-notice'), `Can't keep records right now: ${READ_ONLY_EARLIER_REASON}.`);
  await page.click('#quit-btn');
  assert.deepEqual(await recordsStatus(page), {
    text: `Can't keep records right now: ${READ_ONLY_EARLIER_REASON}. Nothing will be saved until the game restarts.`,
    role: 'status', isShown: true,
  });
  assert.deepEqual(await storedItems(page), STORED, 'nothing of the run was written');
}));

test('erasing while the host says no erases nothing, and the library and the dialog say why', () => withHostPage(KEPT, STORED, async (page) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await setHostStatus(page, FULL);
  const before = await storedItems(page);

  await openLibrary(page);
  await page.click('.delete-replay-btn');
  assert.equal(await textOf(page, 'replays-message'), "Can't delete right now: the disk is full. Nothing was deleted.");
  assert.equal(await page.locator('#replays-list .replay-row').count(), 1, 'the row is still listed');
  await page.click('#replays-modal .close-modal-btn');

  await deleteAllData(page);
  assert.equal(await textOf(page, 'delete-notice'), "Can't delete right now: the disk is full. Nothing was deleted.");
  assert.equal(await page.getAttribute('#delete-notice', 'role'), 'alert');
  assert.deepEqual(await openDialogs(page), ['settings-modal', 'delete-confirm-modal']);
  assert.equal(await textOf(page, 'username-display'), 'Ann', 'the name shown is still the stored one');
  assert.deepEqual(await storedItems(page), before);
  await page.click('#cancel-delete-btn');
  await page.click('#delete-data-btn');
  assert.equal(await textOf(page, 'delete-notice'), '', 'the dialog opened again starts without the notice');
}));

test('"Start a New List" while the host says no keeps the unreadable list where it is, and the library says why', () => withHostPage(READ_ONLY, { zorvaneReplays: '{"not":"a list"}' }, async (page) => {
  await openLibrary(page);
  await page.click('.new-replay-list-btn');
  assert.equal(await textOf(page, 'replays-message'),
    "Can't start a new list right now: the storage folder is read-only. Nothing was changed.");
  assert.deepEqual(await storedItems(page), { zorvaneReplays: '{"not":"a list"}' });
  assert.equal(await page.locator('.new-replay-list-btn').count(), 1, 'the choice is still offered');
}));

test('with the host saying yes, erasing is done as asked', () => withHostPage(KEPT, STORED, async (page) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await openLibrary(page);
  await page.click('.delete-replay-btn');
  assert.equal(await textOf(page, 'replays-message'), '');
  assert.deepEqual(await storedReplays(page), []);
  await page.click('#replays-modal .close-modal-btn');
  await deleteAllData(page);
  assert.deepEqual(await storedItems(page), {});
  assert.equal(await textOf(page, 'username-display'), 'Player');
}));

const UNREADABLE_LEADERBOARD_TEXT = "Your leaderboard can't be read. It is kept aside, and a new one starts from zero.";

test('a leaderboard that cannot be read is said to be so, and kept aside exactly before new counters are written', () => withHostPage(KEPT, { zorvaneLeaderboard: '{"x":50,"o":7,"ties":"9"}' }, async (page) => {
  assert.deepEqual(await recordsStatus(page), { text: UNREADABLE_LEADERBOARD_TEXT, role: 'status', isShown: true });
  await page.click('#leaderboard-btn');
  assert.deepEqual(await leaderboardTable(page), ['Player', '0', '0', '0']);
  await page.click('#leaderboard-modal .close-modal-btn');
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  const items = await storedItems(page);
  const asideKeys = Object.keys(items).filter((key) => key.startsWith('zorvaneLeaderboard.unreadable-'));
  assert.equal(asideKeys.length, 1);
  assert.equal(items[asideKeys[0]], '{"x":50,"o":7,"ties":"9"}');
  assert.equal(items.zorvaneLeaderboard, '{"x":1,"o":0,"ties":0}');
}));

test('a store that fails to read is never taken for an empty one: nothing is written in that run', () => withCheckedPage(async ({ page }) => {
  await page.evaluate(() => localStorage.setItem('zorvaneLeaderboard', '{"x":50,"o":7,"ties":9}'));
  await page.addInitScript(() => {
    Storage.prototype.getItem = () => { throw new DOMException('denied', 'SecurityError'); };
  });
  await page.reload();
  assert.equal((await recordsStatus(page)).text,
    "Can't keep records right now: the saved records can't be read. Nothing will be saved until the game restarts.");
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  const stored = await page.evaluate(() => JSON.stringify(Object.entries(localStorage)));
  assert.equal(stored, JSON.stringify([['zorvaneLeaderboard', '{"x":50,"o":7,"ties":9}']]));
}));

/** What the web view does when its network process ends before committing a write: the store holds the old value. */
function loseStoredValue(page, key, value) {
  return page.evaluate(([lostKey, oldValue]) => {
    if (oldValue === null) localStorage.removeItem(lostKey);
    else localStorage.setItem(lostKey, oldValue);
  }, [key, value]);
}

test('a replay lost after "Saved!" gives the button back and the dialog says so; one that stays is left claimed', () => withHostPage(KEPT, {}, async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.click('#save-replay-btn');
  assert.deepEqual(await saveButtonState(page), { text: 'Saved!', disabled: true });
  await page.clock.runFor(READ_BACK_DELAY_MS);
  assert.deepEqual(await saveButtonState(page), { text: 'Saved!', disabled: true });
  assert.equal(await textOf(page, 'records-notice'), '');

  await page.click('#play-again-btn');
  await finishMatch(page, MOVES.seat1WinsRow);
  const kept = await page.evaluate(() => localStorage.getItem('zorvaneReplays'));
  await page.click('#save-replay-btn');
  assert.deepEqual(await saveButtonState(page), { text: 'Saved!', disabled: true });
  await loseStoredValue(page, 'zorvaneReplays', kept);
  await page.clock.runFor(READ_BACK_DELAY_MS - 1);
  assert.deepEqual(await saveButtonState(page), { text: 'Saved!', disabled: true }, 'read back only after the commit');
  await page.clock.runFor(1);
  assert.deepEqual(await saveButtonState(page), { text: 'Save Replay', disabled: false });
  assert.equal(await textOf(page, 'records-notice'), 'The replay was not kept after all: the storage lost it. You can save it again.');
  await page.click('#save-replay-btn');
  await page.clock.runFor(READ_BACK_DELAY_MS);
  assert.deepEqual(await saveButtonState(page), { text: 'Saved!', disabled: true });
  assert.equal((await storedReplays(page)).length, 2);
}));

test('a name or a result lost after it was written is told of on the main menu, until a later write is kept', () => withHostPage(KEPT, STORED, async (page) => {
  await renameTo(page, 'Bob');
  await loseStoredValue(page, 'zorvaneUsername', 'Ann');
  await page.clock.runFor(READ_BACK_DELAY_MS);
  assert.equal((await recordsStatus(page)).text, 'Your new name was not kept after all: the storage lost it.');

  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await loseStoredValue(page, 'zorvaneLeaderboard', STORED.zorvaneLeaderboard);
  await page.clock.runFor(READ_BACK_DELAY_MS - GAME_OVER_DELAY_MS);
  await page.click('#quit-btn');
  assert.equal((await recordsStatus(page)).text, 'Your new name was not kept after all: the storage lost it. '
    + 'The last result was not kept in the leaderboard: the storage lost it.');

  await renameTo(page, 'Cy');
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.clock.runFor(READ_BACK_DELAY_MS);
  await page.click('#quit-btn');
  assert.equal((await recordsStatus(page)).text, '');
  assert.deepEqual(await storedItems(page), { zorvaneUsername: 'Cy', zorvaneLeaderboard: '{"x":52,"o":7,"ties":9}' });
}));
