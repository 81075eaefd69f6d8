import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';

const withCheckedPage = useBrowser();

/**
 * A host whose desktop prefers `desktop` (a look or null): it answers
 * "desktopLook" with it, keeps the records, and notes each look the page says
 * it shows in window.shownLooks.
 */
function hostPreferring(desktop) {
  return (page) => page.addInitScript((preferred) => {
    window.shownLooks = [];
    const answers = {
      desktopLook: () => ({ look: preferred }),
      storageStatus: () => ({ canPersist: true }),
      shownLook: ({ look }) => { window.shownLooks.push(look); return null; },
    };
    const postMessage = (text) => {
      const { command, args } = JSON.parse(text);
      return Promise.resolve(answers[command]?.(args) ?? null);
    };
    window.webkit = { messageHandlers: { zorvane: { postMessage } } };
  }, desktop);
}

/** The desktop's preference changing as the host tells it. */
const desktopTurns = (page, look) => page.evaluate((next) => {
  window.dispatchEvent(new CustomEvent('zorvane-desktop-look', { detail: { look: next } }));
}, look);

function shown(page) {
  return page.evaluate(() => ({
    look: document.documentElement.dataset.look,
    background: getComputedStyle(document.body).backgroundColor,
    choice: document.getElementById('look-choice').value,
    told: window.shownLooks.at(-1),
  }));
}

const DARK_BACKGROUND = 'rgb(18, 18, 18)';
const LIGHT_BACKGROUND = 'rgb(244, 244, 245)';

test('"System" follows the desktop\'s preference at start and as it changes, and the host hears each look', () => withCheckedPage(async ({ page }) => {
  assert.deepEqual(await shown(page), { look: 'light', background: LIGHT_BACKGROUND, choice: 'system', told: 'light' });
  await desktopTurns(page, 'dark');
  assert.deepEqual(await shown(page), { look: 'dark', background: DARK_BACKGROUND, choice: 'system', told: 'dark' });
  await desktopTurns(page, null);
  assert.equal((await shown(page)).look, 'dark', 'a desktop that says nothing gets the dark look');
  await desktopTurns(page, 'light');
  assert.equal((await shown(page)).look, 'light');
}, { beforeLoad: hostPreferring('light') }));

test('a look chosen in Settings holds over the desktop\'s, outlives a restart, and Delete All Data gives "System" back', () => withCheckedPage(async ({ page }) => {
  assert.equal((await shown(page)).look, 'dark');
  await page.click('#settings-btn');
  await page.selectOption('#look-choice', 'light');
  assert.deepEqual(await shown(page), { look: 'light', background: LIGHT_BACKGROUND, choice: 'light', told: 'light' });
  await desktopTurns(page, 'dark');
  assert.equal((await shown(page)).look, 'light', 'the choice holds');
  await page.click('#sound-switch');
  assert.equal(await page.evaluate(() => localStorage.getItem('zorvaneLook')), 'light');

  await page.reload();
  assert.deepEqual(await shown(page), { look: 'light', background: LIGHT_BACKGROUND, choice: 'light', told: 'light' });
  assert.equal(await page.getAttribute('#sound-switch', 'aria-checked'), 'false');
  await page.click('#settings-btn');
  await page.click('#manage-data-toggle');
  await page.click('#delete-data-btn');
  await page.click('#confirm-delete-btn');
  assert.deepEqual(await shown(page), { look: 'dark', background: DARK_BACKGROUND, choice: 'system', told: 'dark' });
  assert.equal(await page.getAttribute('#sound-switch', 'aria-checked'), 'true', 'sound is on again');
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('zorvaneLook'), localStorage.getItem('zorvaneSound')]), [null, null]);
}, { beforeLoad: hostPreferring(null) }));
