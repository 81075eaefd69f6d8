// The replay library under any locale the user's session may carry: the C locale in its spellings, none at all,
// or a name that is no locale. A replay stored in one run is listed with its date in the next, the library opened
// by a click on the main menu's Replays button in the real window.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { eventually, FIRST_SEAT_WINS, launchHarness, makeUserHome, saveReplayOfMatch, startXvfb } from './desktop-session.js';

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

const WINDOW_TITLE = 'Zorvane';
/** What the page shows where the locale names no language it can read: English, its dates as English writes them. */
const ENGLISH = 'en';

const LOCALES = [
  { LANG: 'C.UTF-8' },
  { LC_ALL: 'C.UTF-8' },
  {},
  { LANG: 'xx_@@.!' },
];

const READ_LIBRARY = `
  const isOpen = !document.getElementById('replays-modal').classList.contains('hidden');
  const rows = Array.from(document.querySelectorAll('#replays-list .replay-row'), (row) => ({
    names: row.children[0].children[0].textContent,
    date: row.children[0].children[1].textContent,
  }));
  return isOpen && rows.length > 0 && { rows, language: navigator.language, lang: document.documentElement.lang };`;

/** A pointer click at the middle of the element, through the X server into the window as a person's would be. */
async function clickOn(session, selector) {
  const { x, y } = await session.evaluate(`const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`);
  const xdotool = (...args) => execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: xvfb.display } })
    .toString().trim();
  const [window] = xdotool('search', '--onlyvisible', '--name', `^${WINDOW_TITLE}$`).split('\n');
  xdotool('mousemove', '--window', window, '--sync', String(x), String(y));
  xdotool('click', '1');
}

for (const locale of LOCALES) {
  test(`under ${JSON.stringify(locale)} a replay stored in one run is listed with its date in the next`, async () => {
    const user = { ...makeUserHome(), locale };
    let stored;
    const first = await launchHarness(user, xvfb.display);
    try {
      [stored] = await saveReplayOfMatch(first, 2, FIRST_SEAT_WINS);
    } finally {
      assert.equal(await first.quit(), 0);
    }

    const next = await launchHarness(user, xvfb.display);
    try {
      await clickOn(next, '#replays-btn');
      const library = await eventually(() => next.evaluate(READ_LIBRARY), 'the replay library');
      const date = await next.evaluate(`return new Date(${JSON.stringify(stored.timestamp)}).toLocaleString('${ENGLISH}');`);
      assert.deepEqual(library, { rows: [{ names: 'Player vs P2', date }], language: ENGLISH, lang: ENGLISH });
    } finally {
      assert.equal(await next.quit(), 0);
    }
  });
}
