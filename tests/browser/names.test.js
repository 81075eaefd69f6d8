import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { finishMatch, MOVES, renameTo, startPeopleMatch } from './flows.js';
import { openLibrary, saveMatch } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

const FAMILY = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}';
const FLAG = '\u{1F1EB}\u{1F1F7}';
/** A name that would turn the rest of its line around: a right-to-left override, then letters. */
const OVERRIDING_NAME = '\u202Eevil';

/**
 * How names sit among the text around them as drawn: whether the element
 * holding each name isolates it, and which neighbours are drawn out of
 * reading order. Each name counts as one piece (its own letters may run
 * either way); every piece must be drawn after the one before it: further
 * right on the same line, or on a later line.
 */
function readPlacement(page, selector, names) {
  return page.evaluate(([wanted, wantedNames]) => {
    const container = document.querySelector(wanted);
    if (!container || container.getClientRects().length === 0) return { shown: false };
    const glyphs = [];
    const walker = document.createTreeWalker(container, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (let at = 0; at < node.data.length; at += 1) {
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        glyphs.push({ character: node.data[at], node, box: range.getBoundingClientRect() });
      }
    }
    const text = glyphs.map((glyph) => glyph.character).join('');
    const isolatingBidi = ['isolate', 'isolate-override', 'plaintext'];
    const isolating = [];
    const pieces = [];
    let at = 0;
    for (const name of wantedNames) {
      const start = text.indexOf(name, at);
      if (start === -1) return { shown: true, text, isolating, misordered: [`${name} is missing`] };
      pieces.push(...glyphs.slice(at, start));
      const letters = glyphs.slice(start, start + name.length).filter(({ box }) => box.width > 0);
      const box = {
        left: Math.min(...letters.map((glyph) => glyph.box.left)),
        right: Math.max(...letters.map((glyph) => glyph.box.right)),
        top: Math.min(...letters.map((glyph) => glyph.box.top)),
        bottom: Math.max(...letters.map((glyph) => glyph.box.bottom)),
      };
      pieces.push({ character: name, box });
      /* A block is isolated from its neighbours already; a name sharing one with other text needs an element of its own. */
      const holder = glyphs[start].node.parentElement;
      const isAlone = holder === container && text === name;
      isolating.push(isAlone || (holder !== container && isolatingBidi.includes(getComputedStyle(holder).unicodeBidi)));
      at = start + name.length;
    }
    pieces.push(...glyphs.slice(at));
    const isBefore = (a, b) => {
      if (a.bottom <= b.top + 1) return true;
      if (b.bottom <= a.top + 1) return false;
      return a.right <= b.left + 1;
    };
    const drawn = pieces.filter(({ box, character }) => box.width > 0 && character.trim() !== '');
    const misordered = [];
    drawn.forEach((piece, index) => {
      const next = drawn[index + 1];
      if (next && !isBefore(piece.box, next.box)) misordered.push(`${piece.character} | ${next.character}`);
    });
    return { shown: true, text, isolating, misordered };
  }, [selector, names]);
}

test('a name of emoji fills the name field to 32 characters as a reader counts them, none cut in two', () => withPage(async (page) => {
  const typed = [
    ['32 family emoji', FAMILY.repeat(32), FAMILY.repeat(32)],
    ['33 family emoji', FAMILY.repeat(33), FAMILY.repeat(32)],
    ['30 letters and 3 flags', `${'a'.repeat(30)}${FLAG.repeat(3)}`, `${'a'.repeat(30)}${FLAG.repeat(2)}`],
  ];
  for (const [what, text, kept] of typed) {
    await page.click('#settings-btn');
    await page.fill('#username-input', '');
    await page.keyboard.insertText(text);
    assert.equal(await page.inputValue('#username-input'), kept, `${what}: the field`);
    await page.click('#close-settings-btn');
    assert.equal(await page.textContent('#username-display'), kept, `${what}: the name in force`);
  }
}));

/**
 * Each place a name is shown, reached in the order of one session: the
 * element holding the name and the text around it, and the names in it.
 */
const UPPER_NAME = OVERRIDING_NAME.toUpperCase();
const PLACES = [
  { place: 'greeting', selector: '#main-menu p', names: [OVERRIDING_NAME] },
  { place: 'leaderboard', selector: '#leaderboard-content tbody tr', names: [OVERRIDING_NAME] },
  { place: 'score card', selector: '#score-card-0 > p:first-child', names: [OVERRIDING_NAME] },
  { place: 'turn line', selector: '#turn-indicator', names: [OVERRIDING_NAME] },
  { place: 'winner text', selector: '#winner-text', names: [UPPER_NAME] },
  { place: 'turn line at the end', selector: '#turn-indicator', names: [UPPER_NAME] },
  { place: 'replay row', selector: '.replay-row-names', names: [OVERRIDING_NAME, 'P2'] },
  { place: 'review score card', selector: '#score-card-0 > p:first-child', names: [OVERRIDING_NAME] },
  { place: 'review result', selector: '#review-value', names: [UPPER_NAME] },
];

test('a name with a right-to-left override is isolated wherever it is shown, and reorders nothing around it', () => withPage(async (page) => {
  const steps = {
    greeting: () => renameTo(page, OVERRIDING_NAME),
    leaderboard: () => page.click('#leaderboard-btn'),
    'score card': async () => {
      await page.keyboard.press('Escape');
      await startPeopleMatch(page, 2);
    },
    'winner text': () => finishMatch(page, MOVES.seat0WinsRow),
    /* The turn line tells the result once the winning mark is drawn. */
    'turn line at the end': () => finishAnimations(page),
    'replay row': async () => {
      await page.click('#quit-btn');
      await saveMatch(page, 2, MOVES.seat0WinsRow);
      await openLibrary(page);
    },
    'review score card': () => page.click('.review-replay-btn'),
    'review result': () => page.click('#review-end-btn'),
  };
  const found = [];
  for (const { place, selector, names } of PLACES) {
    await steps[place]?.();
    const placement = await readPlacement(page, selector, names);
    found.push({ place, ...placement });
  }
  const faults = found.filter(({ shown, isolating, misordered }) => !shown || isolating.includes(false) || misordered.length > 0);
  assert.deepEqual(faults.map(({ place }) => place), [], JSON.stringify(faults, null, 1));
}));

test('the replay row buttons say the names isolated in their accessible names', () => withPage(async (page) => {
  await renameTo(page, OVERRIDING_NAME);
  await saveMatch(page, 2, MOVES.seat0WinsRow);
  await openLibrary(page);
  const labels = await page.evaluate(() => Array.from(document.querySelectorAll('.replay-row button'), (button) => button.getAttribute('aria-label')));
  assert.equal(labels.length, 3);
  for (const label of labels) {
    assert.ok(label.includes(`\u2068${OVERRIDING_NAME}\u2069 vs \u2068P2\u2069, `), JSON.stringify(label));
  }
}));
