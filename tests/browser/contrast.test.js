import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import { clickCells, DIALOGS, finishMatch, GAME_OVER_DELAY_MS, MOVES, startPeopleMatch } from './flows.js';

const withCheckedPage = useBrowser();

/**
 * Every visible text under `rootSelector` with its contrast ratio against
 * what is really behind it: the background colours of its ancestors layered
 * together, and the opacity of every ancestor applied to the text.
 */
function textContrasts(page, rootSelector) {
  return page.evaluate((selector) => {
    const parse = (colour) => {
      const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
      return { r, g, b, a };
    };
    const over = (top, bottom) => ({
      r: top.r * top.a + bottom.r * (1 - top.a),
      g: top.g * top.a + bottom.g * (1 - top.a),
      b: top.b * top.a + bottom.b * (1 - top.a),
      a: 1,
    });
    const channel = (value) => {
      const c = value / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    const luminance = ({ r, g, b }) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    const ratio = (x, y) => {
      const [light, dark] = [luminance(x), luminance(y)].sort((p, q) => q - p);
      return (light + 0.05) / (dark + 0.05);
    };
    const background = (element) => {
      const layers = [];
      for (let at = element; at; at = at.parentElement) {
        const colour = parse(getComputedStyle(at).backgroundColor);
        if (colour.a > 0) layers.unshift(colour);
        if (colour.a === 1) break;
      }
      return layers.reduce((below, layer) => over(layer, below), { r: 255, g: 255, b: 255, a: 1 });
    };
    const opacity = (element) => {
      let product = 1;
      for (let at = element; at; at = at.parentElement) product *= Number(getComputedStyle(at).opacity);
      return product;
    };
    const root = document.querySelector(selector);
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const found = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      const text = node.textContent.trim();
      /* Disabled controls are exempt from contrast, and a screen reader's text is never seen. */
      if (!text || element.getClientRects().length === 0 || element.closest('button:disabled, .sr-only')) continue;
      const style = getComputedStyle(element);
      const behind = background(element);
      const colour = parse(style.color);
      const seen = over({ ...colour, a: colour.a * opacity(element) }, behind);
      const size = parseFloat(style.fontSize);
      const isLarge = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      found.push({ text: text.slice(0, 30), ratio: Math.round(ratio(seen, behind) * 100) / 100, isLarge });
    }
    return found;
  }, rootSelector);
}

/** The setting-up of a review of a match between people, stepped to where one of its buttons leads. */
const reviewAt = (seats, moves, button) => async (page) => {
  await startPeopleMatch(page, seats);
  await finishMatch(page, moves);
  await page.click('#review-btn');
  await page.click(button);
};

/** Where each screen's texts are looked at once it is set up. */
const SCREENS = [
  { name: 'main menu', root: '#main-menu', setUp: async () => {} },
  {
    name: 'a 4-player match',
    root: '#game-screen',
    setUp: async (page) => {
      await startPeopleMatch(page, 4);
      await clickCells(page, [0, 1]);
      /* Its words beside the turn line. */
      await page.keyboard.press('Control+h');
    },
  },
  {
    name: 'a tie called early, its reason under the result',
    root: '#game-screen',
    setUp: async (page) => {
      await startPeopleMatch(page, 4);
      await clickCells(page, MOVES.deadDrawOnSix);
    },
  },
  {
    name: 'the game-over dialog of a tie called early',
    root: '#game-over-modal .modal-content',
    setUp: async (page) => {
      await startPeopleMatch(page, 4);
      await clickCells(page, MOVES.deadDrawOnSix);
      await page.clock.runFor(GAME_OVER_DELAY_MS);
    },
  },
  {
    name: 'review',
    root: '#game-screen',
    setUp: async (page) => {
      await startPeopleMatch(page, 2);
      await finishMatch(page, MOVES.seat0WinsRow);
      await page.click('#save-replay-btn');
      await page.click('#review-btn');
      await page.click('#review-next-btn');
    },
  },
  {
    name: 'the final board, the game-over dialog folded away',
    root: '#game-over-modal .modal-content',
    setUp: async (page) => {
      await startPeopleMatch(page, 2);
      await finishMatch(page, MOVES.seat0WinsRow);
      await page.click('#show-board-btn');
    },
  },
  { name: 'review at its last move, with the result', root: '#game-screen', setUp: reviewAt(4, MOVES.seat3WinsOnSix, '#review-end-btn') },
  { name: 'review at the last move of a tie called early, with its reason', root: '#game-screen', setUp: reviewAt(4, MOVES.deadDrawOnSix, '#review-end-btn') },
  { name: 'review at a 3x3 mistake', root: '#game-screen', setUp: reviewAt(2, MOVES.seat1WinsRow, '#review-mistake-btn') },
  ...DIALOGS.map((id) => ({
    name: id,
    root: `#${id} .modal-content`,
    setUp: async (page) => {
      if (id === 'game-over-modal' || id === 'replays-modal') {
        await startPeopleMatch(page, 2);
        await finishMatch(page, MOVES.seat1WinsRow);
        await page.click('#save-replay-btn');
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await page.click('#quit-to-main-menu-btn');
      }
      if (id === 'replays-modal') await page.click('#replays-btn');
      await page.evaluate((dialogId) => {
        document.getElementById('manage-data-content').classList.remove('hidden');
        document.getElementById(dialogId).classList.remove('hidden');
      }, id);
    },
  })),
];

const CONTRASTS = [
  { name: 'default', options: {}, minimum: (text) => (text.isLarge ? 3 : 4.5) },
  { name: 'high contrast', options: { contrast: 'more' }, minimum: () => 7 },
];

/** Each look as Settings chooses it, stored before the page loads. */
const LOOKS = ['dark', 'light'].map((look) => ({
  look,
  beforeLoad: (page) => page.addInitScript((chosen) => localStorage.setItem('zorvaneLook', chosen), look),
}));

for (const { look, beforeLoad } of LOOKS) {
  for (const { name: contrast, options, minimum } of CONTRASTS) {
    test(`${look} look, ${contrast}: every visible text reaches its contrast, screen by screen`, async () => {
      const table = [];
      for (const { name, root, setUp } of SCREENS) {
        await withCheckedPage(async ({ page }) => {
          assert.equal(await page.evaluate(() => document.documentElement.dataset.look), look);
          await setUp(page);
          await finishAnimations(page);
          const texts = await textContrasts(page, root);
          assert.ok(texts.length > 0, `${name} shows text`);
          const lowest = texts.reduce((low, text) => (text.ratio < low.ratio ? text : low));
          table.push({ screen: name, lowest: lowest.ratio, text: lowest.text });
          const failing = texts.filter((text) => text.ratio < minimum(text));
          assert.deepEqual(failing, [], `${look}, ${contrast}, ${name}`);
        }, { ...options, beforeLoad });
      }
      console.table(table);
    });
  }
}

for (const { look, beforeLoad } of LOOKS) {
  test(`${look} look, high contrast: cell edges and the focus mark stand out from the board, and seat colours stay apart`, () => withCheckedPage(async ({ page }) => {
    await startPeopleMatch(page, 4);
    /* Round the screen's other controls back to the board, so the focus mark is a keyboard one. */
    for (const key of ['Tab', 'Tab', 'Tab', 'Tab']) await page.keyboard.press(key);
    const parts = await page.evaluate(() => {
      const channel = (value) => {
        const c = value / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      };
      const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
      const ratio = (x, y) => {
        const [light, dark] = [luminance(rgb(x)), luminance(rgb(y))].sort((p, q) => q - p);
        return (light + 0.05) / (dark + 0.05);
      };
      const cell = document.activeElement;
      const board = getComputedStyle(document.getElementById('game-board')).backgroundColor;
      const seatColours = ['--x-color', '--o-color', '--triangle-color', '--square-color'].map((name) => {
        const probe = document.createElement('span');
        probe.style.color = `var(${name})`;
        document.body.append(probe);
        const colour = rgb(getComputedStyle(probe).color);
        probe.remove();
        return colour;
      });
      return {
        focusedCell: cell.getAttribute('role'),
        edge: ratio(getComputedStyle(cell).boxShadow, board),
        focusMark: ratio(getComputedStyle(cell).outlineColor, board),
        focusWidth: parseFloat(getComputedStyle(cell).outlineWidth),
        seatColours,
      };
    });
    assert.equal(parts.focusedCell, 'gridcell');
    assert.ok(parts.edge >= 3, `cell edge ${parts.edge}`);
    assert.ok(parts.focusMark >= 3 && parts.focusWidth >= 2, `focus mark ${parts.focusMark}, ${parts.focusWidth} px`);
    for (const [at, colour] of parts.seatColours.entries()) {
      for (const other of parts.seatColours.slice(at + 1)) {
        const apart = Math.max(...colour.map((value, channel) => Math.abs(value - other[channel])));
        assert.ok(apart >= 80, `seat colours ${colour} and ${other} differ by ${apart}`);
      }
    }
  }, { contrast: 'more', beforeLoad }));
}

for (const { look, beforeLoad } of LOOKS) {
  for (const { name: contrast, options } of CONTRASTS) {
    test(`${look} look, ${contrast}: each seat's last-move marker stands out from its cell at 3:1 or more`, () => withCheckedPage(async ({ page }) => {
      await startPeopleMatch(page, 4);
      await clickCells(page, [0, 1, 2, 3]);
      await finishAnimations(page);
      const ratios = await page.evaluate(() => {
        const channel = (value) => {
          const c = value / 255;
          return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        };
        const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
        const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
        const ratio = (x, y) => {
          const [light, dark] = [luminance(rgb(x)), luminance(rgb(y))].sort((p, q) => q - p);
          return Math.round(((light + 0.05) / (dark + 0.05)) * 100) / 100;
        };
        return Array.from(document.querySelectorAll('#game-board .last-move-marker'), (marker) => ratio(
          getComputedStyle(marker).backgroundColor, getComputedStyle(marker.closest('.cell')).backgroundColor,
        ));
      });
      assert.equal(ratios.length, 4, 'one marker for each seat');
      assert.ok(ratios.every((ratio) => ratio >= 3), `${look}, ${contrast}: ${ratios}`);
    }, { ...options, beforeLoad }));
  }
}

for (const { look, beforeLoad } of LOOKS) {
  for (const { name: contrast, options } of CONTRASTS) {
    test(`${look} look, ${contrast}: the review bar's icons stand out from their buttons at 3:1 or more`, () => withCheckedPage(async ({ page }) => {
      await startPeopleMatch(page, 3);
      await finishMatch(page, MOVES.seat2WinsOnFive);
      await page.click('#review-btn');
      await page.click('#review-next-btn');
      await page.mouse.move(0, 0);
      await finishAnimations(page);
      const icons = await page.evaluate(() => {
        const channel = (value) => {
          const c = value / 255;
          return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        };
        const parse = (colour) => {
          const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
          return { r, g, b, a };
        };
        const over = (top, bottom) => ({
          r: top.r * top.a + bottom.r * (1 - top.a),
          g: top.g * top.a + bottom.g * (1 - top.a),
          b: top.b * top.a + bottom.b * (1 - top.a),
          a: 1,
        });
        const luminance = ({ r, g, b }) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
        const ratio = (x, y) => {
          const [light, dark] = [luminance(x), luminance(y)].sort((p, q) => q - p);
          return Math.round(((light + 0.05) / (dark + 0.05)) * 100) / 100;
        };
        const layers = [];
        for (let at = document.getElementById('review-controls'); at; at = at.parentElement) {
          layers.unshift(parse(getComputedStyle(at).backgroundColor));
        }
        const below = layers.reduce((under, layer) => over(layer, under), { r: 255, g: 255, b: 255, a: 1 });
        return Array.from(document.querySelectorAll('#review-controls button:enabled svg'), (icon) => {
          const button = icon.closest('button');
          const behind = over(parse(getComputedStyle(button).backgroundColor), below);
          const stroke = parse(getComputedStyle(icon).stroke);
          let opacity = 1;
          for (let at = icon; at; at = at.parentElement) opacity *= Number(getComputedStyle(at).opacity);
          return { id: button.id, ratio: ratio(over({ ...stroke, a: stroke.a * opacity }, behind), behind) };
        });
      });
      assert.deepEqual(icons.map(({ id }) => id),
        ['review-start-btn', 'review-prev-btn', 'review-next-btn', 'review-end-btn', 'review-mistake-btn'], 'every icon on an enabled button');
      assert.deepEqual(icons.filter(({ ratio }) => ratio < 3), [], `${look}, ${contrast}: ${icons.map(({ ratio }) => ratio)}`);
    }, { ...options, beforeLoad }));
  }
}
