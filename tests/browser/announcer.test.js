// What the page tells a screen reader in the game's window: each sentence it writes to its live region is also
// sent to the host's "announce", whose toolkit speaks it; a stand-in host takes the calls here.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import { clickCells, MOVES } from './flows.js';
import { openLibrary, REPLAYS_KEY } from './replay-flows.js';

const withCheckedPage = useBrowser();

const NOT_AVAILABLE = 'announce is not available: GTK 4.8 has no announcements; they came in GTK 4.14';
const NEW_LIST_TEXT = 'Started a new list of replays; the unreadable one is kept aside.';

/**
 * A page whose host keeps records and answers "announce" with `announceReply` (null, or the words of a
 * refusal); it notes each announce call and, in order, each text the live region takes.
 */
function withHostPage(announceReply, run) {
  const beforeLoad = (page) => page.addInitScript((reply) => {
    window.announceCalls = [];
    window.regionTexts = [];
    const postMessage = (text) => {
      const { command, args } = JSON.parse(text);
      if (command !== 'announce') return Promise.resolve({ canPersist: true, reason: '' });
      window.announceCalls.push(args);
      return reply === null ? Promise.resolve(null) : Promise.reject(new Error(reply));
    };
    window.webkit = { messageHandlers: { zorvane: { postMessage } } };
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('announcer');
      new MutationObserver(() => window.regionTexts.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
  }, announceReply);
  return withCheckedPage(({ page }) => run(page), { beforeLoad });
}

const heard = (page) => page.evaluate(() => ({ calls: window.announceCalls, region: window.regionTexts }));

for (const [what, reply] of [['a host that announces', null], ['a host whose toolkit cannot', NOT_AVAILABLE]]) {
  test(`${what}: a keyboard match sends each sentence of the live region, the mark on the focused cell and the result among them`, () => withHostPage(reply, async (page) => {
    /* From the focus at launch: "Game Modes", "2 players", then the focused cell is taken. */
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await clickCells(page, MOVES.seat0WinsRow.slice(1));
    const { calls, region } = await heard(page);
    assert.deepEqual(region, [
      "Player's Turn (X)",
      "X in row 1, column 1. P2's Turn (O)",
      "O in row 2, column 1. Player's Turn (X)",
      "X in row 1, column 2. P2's Turn (O)",
      "O in row 2, column 2. Player's Turn (X)",
      'X in row 1, column 3. PLAYER (X) WINS!',
    ]);
    assert.deepEqual(calls, region.map((text) => ({ text, priority: 'medium' })));
  }));
}

test('"Start a New List" is sent as it is written to the live region', () => withHostPage(null, async (page) => {
  await page.evaluate((key) => localStorage.setItem(key, 'not a list'), REPLAYS_KEY);
  await openLibrary(page);
  await page.click('.new-replay-list-btn');
  assert.deepEqual(await heard(page), { calls: [{ text: NEW_LIST_TEXT, priority: 'medium' }], region: [NEW_LIST_TEXT] });
}));
