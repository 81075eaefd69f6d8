import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { boardSeats, finishMatch, MOVES, openDialogs, renameTo, startPeopleMatch } from './flows.js';
import { storedReplays } from './replay-flows.js';

const withCheckedPage = useBrowser();
const withPage = (run, options) => withCheckedPage(({ page }) => run(page), options);

/** The widest name the field takes: 32 graphemes, each as wide as a letter gets. */
const LONGEST_NAME = 'W'.repeat(32);
const HEADLINE_SIZES = [{ width: 480, height: 540 }, { width: 1000, height: 700 }];
/** Each language the page speaks, with what its result says after the name. */
const HEADLINE_LANGUAGES = [
  { locale: 'en-US', after: ' (X) WINS!' },
  { locale: 'de-DE', after: ' (X) GEWINNT!' },
  { locale: 'es-ES', before: '¡', after: ' (X) GANA!' },
  { locale: 'fr-FR', after: ' (X) GAGNE\u00A0!' },
  { locale: 'pt-BR', after: ' (X) VENCEU!' },
];

/**
 * The result as drawn: its text, how many lines it takes, and the characters
 * after the name that do not show whole: outside the dialog, the window, or
 * any box on the way up that cuts what overflows it.
 */
function readHeadline(page) {
  return page.evaluate(() => {
    const headline = document.getElementById('winner-text');
    const panel = headline.closest('.modal-content');
    const name = headline.querySelector('bdi');
    /* A letter's box is its font's height, a little taller than the line it sits on: its middle must be inside. */
    const inside = (rect, box) => rect.left >= box.left - 0.5 && rect.right <= box.right + 0.5
      && (rect.top + rect.bottom) / 2 >= box.top && (rect.top + rect.bottom) / 2 <= box.bottom;
    const clippers = [];
    for (let box = headline; box && box !== panel.parentElement; box = box.parentElement) {
      if (box === headline || box === panel || getComputedStyle(box).overflow !== 'visible') clippers.push(box.getBoundingClientRect());
    }
    clippers.push({ left: 0, top: 0, right: innerWidth, bottom: innerHeight });
    const hidden = [];
    const walker = document.createTreeWalker(headline, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (name.contains(node)) continue;
      for (let at = 0; at < node.data.length; at += 1) {
        if (node.data[at].trim() === '') continue;
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        const rect = range.getBoundingClientRect();
        /* A box cut by text-overflow or a line clamp still lays its letters out, past the edge that hides them. */
        const isCutByItsBox = (() => {
          for (let box = node.parentElement; box && box !== headline.parentElement; box = box.parentElement) {
            const style = getComputedStyle(box);
            if (style.overflow !== 'visible' && !inside(rect, box.getBoundingClientRect())) return true;
          }
          return false;
        })();
        if (isCutByItsBox || !clippers.every((box) => inside(rect, box))) hidden.push(node.data[at]);
      }
    }
    const lineHeight = parseFloat(getComputedStyle(headline).lineHeight);
    return {
      text: headline.textContent,
      name: name?.textContent ?? null,
      lines: Math.round(headline.getBoundingClientRect().height / lineHeight),
      hidden: hidden.join(''),
    };
  });
}

for (const { locale, before = '', after } of HEADLINE_LANGUAGES) {
  for (const viewport of HEADLINE_SIZES) {
    const size = `${viewport.width} x ${viewport.height}`;
    test(`in ${locale} at ${size}, the result of a 32-letter name cuts only the name, never the symbol or the verb`, () => withPage(async (page) => {
      await renameTo(page, LONGEST_NAME);
      await startPeopleMatch(page, 2);
      await finishMatch(page, MOVES.seat0WinsRow);
      await finishAnimations(page);
      const headline = await readHeadline(page);
      assert.equal(headline.text, `${before}${LONGEST_NAME}${after}`, 'the result holds the whole sentence');
      assert.equal(headline.name, LONGEST_NAME, 'the whole name is there for a screen reader');
      assert.equal(headline.hidden, '', 'nothing but the name is cut');
      assert.ok(headline.lines <= 2, `the result takes ${headline.lines} lines`);
    }, { viewport, locale }));
  }
}

test('a short result on one line keeps the space between the name and the symbol, in every language', async () => {
  for (const { locale } of HEADLINE_LANGUAGES) {
    await withPage(async (page) => {
      await renameTo(page, 'Ana');
      await startPeopleMatch(page, 2);
      await finishMatch(page, MOVES.seat0WinsRow);
      await finishAnimations(page);
      const drawn = await page.evaluate(() => {
        const headline = document.getElementById('winner-text');
        const name = headline.querySelector('bdi').getBoundingClientRect();
        const words = headline.querySelector('.headline-words').getBoundingClientRect();
        return { gap: words.left - name.right, sameLine: Math.abs(words.top - name.top) < 1,
          space: parseFloat(getComputedStyle(headline).fontSize) * 0.15 };
      });
      assert.ok(drawn.sameLine, `${locale}: one line`);
      assert.ok(drawn.gap >= drawn.space, `${locale}: ${drawn.gap.toFixed(1)} px between the name and the symbol`);
    }, { viewport: { width: 1000, height: 700 }, locale });
  }
});

/** The game-over dialog's buttons: which has the focus, and which wear the default's colour. */
function dialogButtons(page) {
  return page.evaluate(() => {
    const buttons = Array.from(document.querySelectorAll('#game-over-modal button'));
    const colourOf = (element) => getComputedStyle(element).backgroundColor;
    const primary = getComputedStyle(document.documentElement).getPropertyValue('--accent-color').trim();
    const probe = document.createElement('div');
    probe.style.backgroundColor = primary;
    document.body.append(probe);
    const accent = colourOf(probe);
    probe.remove();
    return {
      focused: document.activeElement.id,
      lookingDefault: buttons.filter((button) => colourOf(button) === accent).map((button) => button.id),
    };
  });
}

test('Enter on the game-over dialog presses the button that looks like the default: a fresh board, nothing saved', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  const { focused, lookingDefault } = await dialogButtons(page);
  assert.deepEqual(lookingDefault, [focused], 'the one button in the default colour has the focus');
  await page.keyboard.press('Enter');
  assert.deepEqual(await openDialogs(page), [], 'the dialog gave way');
  assert.deepEqual(await boardSeats(page), Array(9).fill(null), 'a fresh board');
  assert.equal(await storedReplays(page), null, 'no replay was stored');
}));

/** Where the board, the winning line and the dialog's shown parts lie, and what dims the screen. */
function boardAndDialog(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const backdrop = getComputedStyle(document.querySelector('#game-over-modal .modal-backdrop'));
    return {
      board: box(document.getElementById('game-board')),
      line: box(document.getElementById('winning-line')),
      panel: box(document.querySelector('#game-over-modal .modal-content')),
      dims: backdrop.backgroundColor !== 'rgba(0, 0, 0, 0)' || backdrop.backdropFilter !== 'none',
      focusedText: document.activeElement.innerText,
      window: { left: 0, top: 0, right: innerWidth, bottom: innerHeight },
    };
  });
}

const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const isInside = (a, b) => a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;

for (const viewport of HEADLINE_SIZES) {
  test(`at ${viewport.width} x ${viewport.height}, one button of the game-over dialog shows the final board and its line, and one brings the result back`, () => withPage(async (page) => {
    await startPeopleMatch(page, 2);
    await finishMatch(page, MOVES.seat0WinsRow);
    await finishAnimations(page);
    const covered = await boardAndDialog(page);
    assert.ok(covered.dims && overlaps(covered.panel, covered.board), 'the result first lies over the board');

    await page.getByRole('button', { name: 'Show Board', exact: true }).click();
    await finishAnimations(page);
    const shown = await boardAndDialog(page);
    assert.equal(shown.dims, false, 'nothing dims the board');
    assert.ok(!overlaps(shown.panel, shown.board), 'the dialog lies clear of the board');
    assert.ok(isInside(shown.line, shown.board) && shown.line.right > shown.line.left, 'the winning line is drawn on it');
    assert.ok(isInside(shown.panel, shown.window), 'the button is inside the window');
    assert.equal(shown.focusedText, 'Show Result', 'the focus stays on the button, which now brings the result back');
    assert.deepEqual(await openDialogs(page), ['game-over-modal'], 'the dialog is still open');

    await page.keyboard.press('Enter');
    await finishAnimations(page);
    const back = await boardAndDialog(page);
    assert.ok(back.dims && overlaps(back.panel, back.board), 'the result is back over the board');
    assert.equal(back.focusedText, 'Show Board');
  }, { viewport }));
}
