/**
 * Mutated replay files fed through the page's real file input, from a fixed
 * seed. Whatever a file holds, the document gets nothing from it but text,
 * the store never changes, a refused file changes nothing on screen and
 * writes one console message, and an accepted one is reviewed as it reads.
 * The deep fuzz of the import itself runs without a browser.
 */
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import { boardSeats, MOVES, renameTo, scoreRow, SEAT_COLOURS } from './flows.js';
import {
  importSettled, jsonFile, openLibrary, saveMatch, seatLabelColours, storedReplays,
} from './replay-flows.js';
import { seededRandom } from '../support/seeded-random.js';

const SEED = 0x2f1e5;
const CASES = 300;
const IMPORT_MESSAGES = ['Error parsing replay file:', 'Invalid replay file format.'];

const HOSTILE_TEXTS = [
  '<img src="x" onerror="window.pwned=1">', '<script>window.pwned=1</script>', '"><svg onload="window.pwned=1">',
  '</p><b>bold</b>', '&amp;&lt;&gt;', '\u00A0', 'var(--x-color)', 'var(--o-color)', 'red', 'url(x)',
  'var(--x-color); background: url(x)', '4', '04', '-1', '', 'X', '\u25B3', '__proto__',
];
const ODD_VALUES = [null, true, false, 0, -1, 1, 2, 3, 4, 5, 6, 1.5, 1e308, [], {}, [0], { index: 4, playerIdx: 0 }];
const TEXT_MEMBERS = ['symbol', 'color', 'playerNames'];
const ALLOWED_TAGS = {
  '#scores-container': ['div', 'p', 'bdi'],
  '#game-board': ['div', 'span', 'svg', 'line', 'circle', 'polygon', 'rect'],
};

function makeMutator(random) {
  const below = (n) => Math.floor(random() * n);
  const pick = (list) => list[below(list.length)];
  const anyValue = () => (random() < 0.5 ? pick(HOSTILE_TEXTS) : structuredClone(pick(ODD_VALUES)));

  function containers(value, found = []) {
    if (typeof value === 'object' && value !== null) {
      found.push(value);
      Object.values(value).forEach((inner) => containers(inner, found));
    }
    return found;
  }

  /** A hostile text where a record holds text: a name, a symbol or a colour. */
  function poisonText(record) {
    const member = pick(TEXT_MEMBERS);
    if (member === 'playerNames' && Array.isArray(record.playerNames) && record.playerNames.length) {
      record.playerNames[below(record.playerNames.length)] = pick(HOSTILE_TEXTS);
    } else if (Array.isArray(record.players) && record.players.length) {
      const seat = record.players[below(record.players.length)];
      if (typeof seat === 'object' && seat !== null) seat[member === 'color' ? 'color' : 'symbol'] = pick(HOSTILE_TEXTS);
    }
  }

  function mutateValue(record) {
    const target = pick(containers(record));
    const keys = Object.keys(target);
    switch (below(4)) {
      case 0: if (keys.length) target[pick(keys)] = anyValue(); break;
      case 1: if (keys.length) delete target[pick(keys)]; break;
      case 2: if (Array.isArray(target) && target.length) target.push(structuredClone(pick(target))); break;
      default: poisonText(record);
    }
  }

  function mutateText(text) {
    const at = below(text.length + 1);
    return random() < 0.5 ? text.slice(0, at) : text.slice(0, at) + pick(['"', '{', ']', ',', '<b>', '\\']) + text.slice(at + 1);
  }

  /** Mostly records with poisoned texts, some with broken members, some broken JSON. */
  return function nextFile(records) {
    const record = structuredClone(pick(records));
    const kind = below(10);
    if (kind < 4) poisonText(record);
    else if (kind < 8) for (let round = 0; round <= below(2); round += 1) mutateValue(record);
    const text = JSON.stringify(record, null, 2);
    return kind === 9 ? mutateText(text) : text;
  };
}

const withPage = useBrowser();

function storeSnapshot(page) {
  return page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
}

/** The page's markup less the library's message, which a refusal fills with its reason. */
function pageWithoutMessage() {
  const body = document.body.cloneNode(true);
  body.querySelector('#replays-message').textContent = '';
  return body.innerHTML;
}

/** Elements the page made from the file that are not the program's own kinds, or carry handlers or addresses. */
function foreignElements(page) {
  return page.evaluate((allowedTags) => {
    const found = [];
    for (const [container, tags] of Object.entries(allowedTags)) {
      for (const element of document.querySelectorAll(`${container} *`)) {
        if (!tags.includes(element.localName)) found.push(element.localName);
      }
    }
    /* The one source the page's own markup names: the program's icon in About. */
    const isShippedIcon = (element) => element.id === 'about-icon' && element.getAttribute('src') === '/icon.png';
    for (const element of document.querySelectorAll('*')) {
      for (const { name } of element.attributes) {
        if (name.startsWith('on') || (name === 'src' && !isShippedIcon(element))) found.push(`${element.localName}[${name}]`);
      }
    }
    return found;
  }, ALLOWED_TAGS);
}

/** The cards and the board of an accepted file, read as text from the file itself. */
async function assertReviewedAsWritten(page, value) {
  const cards = await scoreRow(page);
  if (Array.isArray(value.playerNames)) {
    const labels = value.playerNames.map((name, seat) => `${name} (${value.players[seat].symbol})`);
    assert.deepEqual(cards.labels, [...labels, 'TIES']);
  }
  assert.equal(cards.labels.length, value.players.length + 1);
  const colours = await seatLabelColours(page);
  assert.ok(colours.every((colour) => SEAT_COLOURS.includes(colour)), colours.join());
  assert.equal(await page.textContent('#review-counter'), `Move 0 / ${value.moveHistory.length}`);
  if (value.moveHistory.length === 0) return;
  await page.click('#review-end-btn');
  const seats = new Array(value.gridSize * value.gridSize).fill(null);
  for (const move of value.moveHistory) seats[Number(move.index)] = move.playerIdx;
  assert.deepEqual(await boardSeats(page), seats);
}

test(`${CASES} mutated files through the file input put only text into the page and never touch the store`, (t) => withPage(async ({ page, takeConsoleErrors }) => {
  await renameTo(page, '<i>Ann</i> & co');
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await saveMatch(page, 3, MOVES.seat2WinsOnFive);
  await saveMatch(page, 4, MOVES.seat3WinsOnSix);
  const records = await storedReplays(page);
  const store = await storeSnapshot(page);
  await openLibrary(page);

  const nextFile = makeMutator(seededRandom(SEED));
  let accepted = 0;
  for (let at = 0; at < CASES; at += 1) {
    const text = nextFile(records);
    const pageBefore = await page.evaluate(pageWithoutMessage);
    await page.setInputFiles('#replay-file-input', jsonFile(text));
    await importSettled(page);
    const messages = takeConsoleErrors();
    if (messages.length === 0) {
      accepted += 1;
      await assertReviewedAsWritten(page, JSON.parse(text));
    } else {
      assert.equal(messages.length, 1, text);
      assert.ok(IMPORT_MESSAGES.some((message) => messages[0].startsWith(message)), messages[0]);
      assert.match(await page.textContent('#replays-message'), /^Could not open /, text);
      assert.ok(await page.evaluate(pageWithoutMessage) === pageBefore, `a refused file changed the page: ${text}`);
    }
    assert.deepEqual(await foreignElements(page), [], text);
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    assert.equal(await storeSnapshot(page), store, text);
  }
  t.diagnostic(`${accepted} accepted, ${CASES - accepted} refused`);
  // Both outcomes must be reached often, or the run proves little.
  assert.ok(accepted >= CASES / 5 && accepted <= CASES * 0.8, `${accepted} of ${CASES} accepted`);
}));
