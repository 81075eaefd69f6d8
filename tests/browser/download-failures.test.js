import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import { openLibrary } from './replay-flows.js';

const withPage = useBrowser();

/** What the window's host does when an export cannot be saved. */
function reportFailure(page, detail) {
  return page.evaluate((sent) => window.dispatchEvent(new CustomEvent('zorvane-download-failed', { detail: sent })), detail);
}

function shownMessage(page) {
  return page.evaluate(() => {
    const message = document.getElementById('replays-message');
    const box = message.getBoundingClientRect();
    return {
      text: message.textContent,
      role: message.getAttribute('role'),
      inLibrary: document.getElementById('replays-modal').contains(message),
      visible: box.height > 0 && box.width > 0,
    };
  });
}

test('a failed export is shown in the library as an alert, the latest one only, and gone when the library opens again', () => withPage(async ({ page }) => {
  await openLibrary(page);
  assert.deepEqual(await shownMessage(page), { text: '', role: 'alert', inLibrary: true, visible: false });

  await reportFailure(page, { fileName: 'zorvane-replay-2026-12-15.json', reason: 'the disk is full' });
  assert.deepEqual(await shownMessage(page), {
    text: 'Could not save zorvane-replay-2026-12-15.json: the disk is full.', role: 'alert', inLibrary: true, visible: true,
  });
  assert.deepEqual(
    await page.getByRole('alert').allTextContents(),
    ['Could not save zorvane-replay-2026-12-15.json: the disk is full.'],
  );

  await reportFailure(page, { fileName: '<b>r (1).json</b>', reason: 'no room' });
  assert.equal((await shownMessage(page)).text, 'Could not save <b>r (1).json</b>: no room.');
  assert.equal(await page.locator('#replays-message b').count(), 0, 'names are text, never markup');

  await page.click('#replays-modal .close-modal-btn');
  await openLibrary(page);
  assert.deepEqual(await shownMessage(page), { text: '', role: 'alert', inLibrary: true, visible: false });
}));
