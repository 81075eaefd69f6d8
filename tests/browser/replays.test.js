import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, finishMatch, GAME_OVER_DELAY_MS, HARD_TIE, MOVES, openDialogs, playAgainstComputer,
  refuseStoreWrites, renameTo, scoreRow, SEAT_COLOURS, shownScreens, startComputerMatch, startPeopleMatch,
  startSeatedMatch,
} from './flows.js';
import {
  boardSeatsAtEnd, chooseVanishedFile, EMPTY_LIBRARY_TEXT, jsonFile, libraryRows, openLibrary, openReplayFile,
  REPLAYS_KEY, saveButtonState, saveMatch, seatLabelColours, storedReplays, storedReplayText,
} from './replay-flows.js';

const CELL_BACKGROUND = 'rgb(44, 44, 44)';
const SECONDARY_TEXT = 'rgb(160, 160, 160)';
const ROW_BUTTONS = [
  { kind: 'download-replay-btn', title: 'Download Replay' },
  { kind: 'review-replay-btn', title: 'Review Replay' },
  { kind: 'delete-replay-btn', title: 'Delete Replay' },
];

const withPage = useBrowser();


/** The buttons every row must carry, in order, for the row at `position`. */
function rowButtons(position) {
  return ROW_BUTTONS.map((button) => ({ ...button, index: String(position) }));
}

async function saveComputerTie(page) {
  await startComputerMatch(page, 'player', 'hard');
  await playAgainstComputer(page, HARD_TIE);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await page.click('#save-replay-btn');
  await page.click('#quit-btn');
}

async function clickRowButton(page, kind, position) {
  await page.click(`#replays-list .${kind}[data-index="${position}"]`);
}

test('replays are listed newest first with their names, date and three buttons; each save goes on top', () => withPage(async ({ page }) => {
  await openLibrary(page);
  assert.deepEqual(await page.evaluate(() => document.getElementById('replays-list').innerHTML),
    `<p class="text-center text-gray-400">${EMPTY_LIBRARY_TEXT}</p>`);
  await page.click('#replays-modal .close-modal-btn');

  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await saveComputerTie(page);
  await saveMatch(page, 4, MOVES.seat3WinsOnSix);
  await openLibrary(page);
  const rows = await libraryRows(page);
  assert.deepEqual(rows.map((row) => row.names), ['Player vs P2 vs P3 vs P4', 'Player vs Hard AI', 'Player vs P2']);
  rows.forEach((row, position) => assert.deepEqual(row.buttons, rowButtons(position)));

  const stored = await storedReplays(page);
  assert.deepEqual(stored.map((record) => record.aiDifficulty), ['hard', 'hard', null],
    'a match between people carries the level chosen last in the run');
  assert.deepEqual(stored[1].moveHistory.map((move) => typeof move.index),
    ['string', 'number', 'string', 'number', 'string', 'number', 'string', 'number', 'string']);

  const look = await page.evaluate(() => {
    const row = document.querySelector('#replays-list > div');
    const date = row.children[0].children[1];
    return {
      row: row.className,
      background: getComputedStyle(row).backgroundColor,
      names: getComputedStyle(row.children[0].children[0]).fontWeight,
      date: [date.className, getComputedStyle(date).color],
      group: row.children[1].className,
      buttons: Array.from(row.children[1].children, (button) => button.className),
      icons: Array.from(row.querySelectorAll('svg'), (icon) => [icon.getAttribute('width'), icon.getAttribute('viewBox'),
        icon.getAttribute('stroke'), icon.getAttribute('stroke-width'), icon.getAttribute('fill')].join(' ')),
    };
  });
  assert.deepEqual(look, {
    row: 'replay-row p-3 rounded-lg flex justify-between items-center',
    background: CELL_BACKGROUND,
    names: '700',
    date: ['text-sm text-gray-400', SECONDARY_TEXT],
    group: 'replay-row-buttons flex gap-2',
    buttons: ROW_BUTTONS.map(({ kind }) => `btn-modern p-2 rounded-lg ${kind}${kind.startsWith('delete') ? ' btn-danger' : ''}`),
    icons: new Array(3).fill('20 0 0 24 24 currentColor 2 none'),
  });
}));

test('deleting rows removes their records at once and renumbers the rest; the last brings back the note', () => withPage(async ({ page }) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await saveMatch(page, 3, MOVES.seat2WinsOnFive);
  await saveMatch(page, 2, MOVES.tieOnThree);
  const [newest, middle, oldest] = await storedReplays(page);
  await openLibrary(page);

  await clickRowButton(page, 'delete-replay-btn', 1);
  assert.deepEqual(await storedReplays(page), [newest, oldest]);
  const rows = await libraryRows(page);
  assert.deepEqual(rows.map((row) => row.names), ['Player vs P2', 'Player vs P2']);
  rows.forEach((row, position) => assert.deepEqual(row.buttons, rowButtons(position)));
  assert.notDeepEqual(middle, oldest);

  await clickRowButton(page, 'delete-replay-btn', 0);
  assert.deepEqual(await storedReplays(page), [oldest]);
  await clickRowButton(page, 'delete-replay-btn', 0);
  assert.deepEqual(await storedReplays(page), []);
  assert.deepEqual((await libraryRows(page)).map((row) => row.text), [EMPTY_LIBRARY_TEXT]);
  assert.deepEqual(await openDialogs(page), ['replays-modal']);
}));

test('the date shows in the user\'s locale and zone; the download holds the exact file under the UTC date', () => withPage(async ({ page }) => {
  await page.clock.pauseAt(new Date('2031-03-04T23:30:00.000Z'));
  await saveMatch(page, 3, MOVES.seat2WinsOnFive);
  const [record] = await storedReplays(page);
  await openLibrary(page);
  const [row] = await libraryRows(page);
  assert.equal(row.date, new Date(record.timestamp).toLocaleString('de-DE', { timeZone: 'Asia/Tokyo' }));
  assert.match(row.date, /^5\.3\.2031/, 'already the next day in Tokyo');

  const [download] = await Promise.all([page.waitForEvent('download'), clickRowButton(page, 'download-replay-btn', 0)]);
  assert.equal(download.suggestedFilename(), 'zorvane-replay-2031-03-04.json');
  const bytes = readFileSync(await download.path());
  assert.deepEqual(bytes, Buffer.from(JSON.stringify(record, null, 2), 'utf8'));
  assert.ok(bytes.includes(Buffer.from('"symbol": "\u25B3"', 'utf8')), 'the triangle is written as itself');
  assert.equal(await page.locator('a').count(), 0, 'the temporary link is gone');
  assert.deepEqual(await openDialogs(page), ['replays-modal']);
}, { locale: 'de-DE', timezoneId: 'Asia/Tokyo' }));

// Where the system's locale and the language shown write dates differently: the date follows the locale.
const LOCALE_DATES = [
  { locale: 'en-GB', lang: 'en', date: /^04\/03\/2031, 22:30:\d\d$/ },
  { locale: 'en-AU', lang: 'en', date: /^04\/03\/2031, 10:30:\d\d\spm$/ },
  { locale: 'es-MX', lang: 'es', date: /^4\/3\/2031, 10:30:\d\d\sp\.\s?m\.$/ },
  { locale: 'fr-CA', lang: 'fr', date: /^2031-03-04 22 h 30 min \d\d s$/ },
];

for (const { locale, lang, date } of LOCALE_DATES) {
  test(`an ${locale} player sees the library's dates as ${locale} writes them, on a page in ${lang}`, () => withPage(async ({ page }) => {
    await page.clock.pauseAt(new Date('2031-03-04T22:30:00.000Z'));
    await saveMatch(page, 2, MOVES.seat0WinsRow);
    await openLibrary(page);
    const [row] = await libraryRows(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    assert.match(row.date, date);
  }, { locale, timezoneId: 'UTC' }));
}

test('an exported file imports again and reviews the same match; it is not added to the library', () => withPage(async ({ page }) => {
  await saveMatch(page, 3, MOVES.seat2WinsOnFive);
  await openLibrary(page);
  await clickRowButton(page, 'review-replay-btn', 0);
  const fromRow = { cards: await scoreRow(page), board: await boardSeatsAtEnd(page) };
  await page.click('#review-exit-btn');

  await openLibrary(page);
  const [download] = await Promise.all([page.waitForEvent('download'), clickRowButton(page, 'download-replay-btn', 0)]);
  const file = await download.path();
  await clickRowButton(page, 'delete-replay-btn', 0);
  const storedBefore = await storedReplayText(page);

  await openReplayFile(page, file);
  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  assert.deepEqual({ cards: await scoreRow(page), board: await boardSeatsAtEnd(page) }, fromRow);
  assert.equal(await storedReplayText(page), storedBefore);
}));

test('the same file chosen twice is imported twice; a byte-order mark before it is dropped', () => withPage(async ({ page }) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  const [record] = await storedReplays(page);
  const text = JSON.stringify(record, null, 2);
  const files = [jsonFile(text), jsonFile(text), jsonFile(`\uFEFF${text}`)];
  for (const file of files) {
    await openLibrary(page);
    await openReplayFile(page, file);
    assert.deepEqual(await shownScreens(page), ['game-screen']);
    assert.equal(await page.textContent('#review-counter'), 'Move 0 / 5');
    assert.equal(await page.inputValue('#replay-file-input'), '');
    await page.click('#review-exit-btn');
    assert.deepEqual(await shownScreens(page), ['main-menu']);
  }
}));

const NOT_SHOWABLE = /^Could not open replay\.json: it is not a replay this game can show\.$/;
const REFUSED_FILES = [
  {
    name: 'a file that can no longer be read', choose: chooseVanishedFile, message: /^Error reading file\.$/,
    shown: /^Could not open zorvane-vanishing-\d+-\d+\.json: it could not be read\.$/,
  },
  {
    name: 'text that is not JSON', file: '{"moveHistory": [', message: /^Error parsing replay file: SyntaxError/,
    shown: /^Could not open replay\.json: it is not a replay file\.$/,
  },
  {
    name: 'a file larger than any replay', file: ' '.repeat(64 * 1024 + 1), message: /^Replay file too large\. 65537 bytes/,
    shown: /^Could not open replay\.json: it is too large to be a replay\.$/,
  },
  { name: 'a record without winCondition', drop: 'winCondition', message: /^Invalid replay file format\.$/, shown: NOT_SHOWABLE },
  { name: 'a record with winCondition 0', change: { winCondition: 0 }, message: /^Invalid replay file format\.$/, shown: NOT_SHOWABLE },
  { name: 'a record with an empty players text', change: { players: '' }, message: /^Invalid replay file format\.$/, shown: NOT_SHOWABLE },
  { name: 'an array holding a record', wrap: true, message: /^Invalid replay file format\.$/, shown: NOT_SHOWABLE },
];

test('a refused file writes its message to the console and says why in the library; the library stays open and nothing else changes', () => withPage(async ({ page, takeConsoleErrors }) => {
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  const storedBefore = await storedReplayText(page);
  const [record] = await storedReplays(page);
  await openLibrary(page);
  for (const refused of REFUSED_FILES) {
    if (refused.choose) {
      await refused.choose(page);
    } else {
      const value = { ...record, ...refused.change };
      if (refused.drop) delete value[refused.drop];
      const text = refused.file ?? JSON.stringify(refused.wrap ? [value] : value);
      await openReplayFile(page, jsonFile(text));
    }
    const messages = takeConsoleErrors();
    assert.equal(messages.length, 1, refused.name);
    assert.match(messages[0], refused.message, refused.name);
    assert.match(await page.textContent('#replays-message'), refused.shown, refused.name);
    assert.deepEqual(await openDialogs(page), ['replays-modal'], refused.name);
    assert.deepEqual(await shownScreens(page), ['main-menu'], refused.name);
    assert.equal(await page.inputValue('#replay-file-input'), '', refused.name);
    assert.equal(await storedReplayText(page), storedBefore, refused.name);
  }
  assert.equal((await libraryRows(page)).length, 1);
  assert.equal(await page.getAttribute('#replays-message', 'role'), 'alert');
  await page.click('#replays-modal .close-modal-btn');
  await openLibrary(page);
  assert.equal(await page.textContent('#replays-message'), '', 'a library opened afresh starts without the message');
}));

test('a full store leaves "Save Replay" as it was and the library intact', () => withPage(async ({ page }) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.click('#save-replay-btn');
  assert.deepEqual(await saveButtonState(page), { text: 'Saved!', disabled: true });
  await page.click('#play-again-btn');
  await finishMatch(page, MOVES.seat1WinsRow);
  assert.deepEqual(await saveButtonState(page), { text: 'Save Replay', disabled: false });

  const storedBefore = await storedReplayText(page);
  await refuseStoreWrites(page);
  await page.click('#save-replay-btn');
  assert.deepEqual(await saveButtonState(page), { text: 'Save Replay', disabled: false });
  assert.equal(await page.textContent('#records-notice'), "Can't keep records right now: the storage for records is full.");
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  assert.equal(await storedReplayText(page), storedBefore);
  await page.click('#quit-btn');
  await openLibrary(page);
  assert.deepEqual((await libraryRows(page)).map((row) => row.names), ['Player vs P2']);
}));

test('names with "<", "&" and ">" show exactly as text in the list and on the cards; a symbol not the seat\'s own is refused', () => withPage(async ({ page, takeConsoleErrors }) => {
  const name = '<b>Zed</b> & co > "all"';
  await renameTo(page, name);
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await openLibrary(page);
  assert.equal((await libraryRows(page))[0].names, `${name} vs P2`);
  await clickRowButton(page, 'review-replay-btn', 0);
  assert.deepEqual((await scoreRow(page)).labels, [`${name} (X)`, 'P2 (O)', 'TIES']);

  const [record] = await storedReplays(page);
  const hostile = { ...record, playerNames: ['<img src="x" onerror="window.pwned=1">', '&lt;P2&gt; &amp;\u00A0'] };
  await page.click('#review-exit-btn');
  await openLibrary(page);
  const hostileSymbol = { ...hostile, players: [record.players[0], { ...record.players[1], symbol: '<svg onload="window.pwned=1">' }] };
  await openReplayFile(page, jsonFile(JSON.stringify(hostileSymbol)));
  assert.deepEqual(takeConsoleErrors(), ['Invalid replay file format. seat 1 has a symbol or shape that is not its own']);
  await openReplayFile(page, jsonFile(JSON.stringify(hostile)));
  const [first, second] = hostile.playerNames;
  assert.deepEqual((await scoreRow(page)).labels, [`${first} (X)`, `${second} (O)`, 'TIES']);
  assert.deepEqual(await seatLabelColours(page), SEAT_COLOURS.slice(0, 2));
  assert.equal(await page.locator('#replays-list b, #scores-container img, #scores-container svg, #scores-container b').count(), 0);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
}));

const COMPUTER_SEATS_FILE = new URL('../js/records/files-written-before/computer-seats.json', import.meta.url);

/** The score cards' labels as they read, each computer's line apart. */
function seatCardLines(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#scores-container > .score-card:not(#score-card-ties)'),
    (card) => [card.querySelector('p').textContent, card.querySelector('.score-card-tag')?.textContent ?? null]));
}

test('a match against computers on 5×5 is saved and exported naming them, and such a file reviews with each computer on its card', () => withPage(async ({ page }) => {
  await renameTo(page, 'Ann');
  await startSeatedMatch(page, ['medium', 'easy']);
  for (let turn = 0; turn < 25 && (await openDialogs(page)).length === 0; turn += 3) {
    await page.click('#game-board .cell:not(.p0):not(.p1):not(.p2)');
    await page.clock.runFor(2 * AI_MOVE_DELAY_MS + GAME_OVER_DELAY_MS);
  }
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  await page.click('#save-replay-btn');
  await page.click('#quit-btn');
  const [record] = await storedReplays(page);
  assert.deepEqual([record.playerNames, record.seatLevels], [['Ann', 'P2 \u00B7 Medium AI', 'P3 \u00B7 Easy AI'], [null, 'medium', 'easy']]);

  await openLibrary(page);
  assert.equal((await libraryRows(page))[0].names, 'Ann vs P2 \u00B7 Medium AI vs P3 \u00B7 Easy AI');
  const [download] = await Promise.all([page.waitForEvent('download'), clickRowButton(page, 'download-replay-btn', 0)]);
  const file = await download.path();
  assert.deepEqual(readFileSync(file), Buffer.from(JSON.stringify(record, null, 2), 'utf8'));
  await clickRowButton(page, 'delete-replay-btn', 0);
  await page.keyboard.press('Escape');
  await renameTo(page, 'Zed');
  await openLibrary(page);
  await openReplayFile(page, file);
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  assert.deepEqual(await seatCardLines(page), [['Ann (X)', null], ['P2 (O)', ' Medium AI'], ['P3 (\u25B3)', ' Easy AI']]);

  await page.click('#review-exit-btn');
  await openLibrary(page);
  await openReplayFile(page, COMPUTER_SEATS_FILE.pathname);
  assert.deepEqual(await seatCardLines(page), [['Zo\u00EB (X)', null], ['P2 (O)', ' Medium AI'], ['P3 (\u25B3)', null], ['P4 (\u25A1)', ' Easy AI']]);
  assert.deepEqual(await storedReplays(page), [], 'an imported file is not added');
}));
