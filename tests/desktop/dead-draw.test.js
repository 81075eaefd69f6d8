// A 6×6 match between four people played by keyboard in the real window until no line can be completed:
// xdotool's keys go through the X server, GTK and WebKit. Script in the page only reads its state and waits.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { eventually, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

/** Bound for a key to take effect, the game-over dialog's 500 ms included. */
const PAGE_WAIT_MS = 10_000;
const GRID_SIZE = 6;
/** After the 21st mark every line holds the marks of two seats or more, with eleven cells still free. */
const DEAD_DRAW = Object.freeze([9, 8, 14, 15, 21, 20, 13, 16, 19, 22, 12, 18, 17, 23, 27, 26, 32, 33, 5, 1, 3]);
const REASON = 'No one can complete a line any more.';

/**
 * `state()` names the focused element (a board cell by its index), counts the marks, and reads the result
 * and its reason on the game screen and in the game-over dialog; `settle` waits, within PAGE_WAIT_MS, until a
 * check holds, and returns what it saw last either way, so a failed step shows where the page stopped.
 */
const HELPERS = `
  const describe = (element) => {
    if (!element || element === document.body) return 'body';
    if (element.matches('#game-board .cell')) return 'cell ' + element.dataset.index;
    return element.tagName.toLowerCase() + ' "' + element.textContent.trim().replace(/\\s+/g, ' ') + '"';
  };
  const shownText = (id) => {
    const element = document.getElementById(id);
    return element.getClientRects().length > 0 ? element.textContent : null;
  };
  const state = () => ({
    focus: describe(document.activeElement),
    marks: document.querySelectorAll('#game-board .cell.p0, #game-board .cell.p1, #game-board .cell.p2, #game-board .cell.p3').length,
    turnLine: shownText('turn-indicator'),
    reason: shownText('result-reason'),
    gameOver: shownText('game-over-modal') === null ? null : { winner: shownText('winner-text'), reason: shownText('game-over-reason') },
  });
  const settle = (check) => new Promise((resolve) => {
    const done = () => {
      observer.disconnect();
      clearTimeout(timer);
      for (const type of ['focusin', 'focusout']) document.removeEventListener(type, recheck, true);
      resolve(state());
    };
    const recheck = () => { if (check(state())) done(); };
    const observer = new MutationObserver(recheck);
    const timer = setTimeout(done, ${PAGE_WAIT_MS});
    observer.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    for (const type of ['focusin', 'focusout']) document.addEventListener(type, recheck, true);
    recheck();
  });
`;

let xvfb;
let session;
before(async () => {
  xvfb = await startXvfb();
  session = await launchHarness(makeUserHome(), xvfb.display);
  await eventually(() => session.evaluate("return document.readyState === 'complete'"), 'the page to start');
  // GTK 4 drops events sent to a window, so the keys go to whatever X gives input focus: this window.
  const [window] = xdotool('search', '--onlyvisible', '--name', '^Zorvane$').split('\n');
  xdotool('mousemove', '--window', window, '--sync', '500', '20');
  xdotool('windowfocus', '--sync', window);
});
after(async () => {
  await session?.quit();
  xvfb?.stop();
});

function xdotool(...args) {
  return execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: xvfb.display } }).toString().trim();
}

/** Presses the keys, then waits until the page's state holds every member of `wanted`; answers the state. */
async function pressUntil(keys, wanted) {
  if (keys.length > 0) xdotool('key', ...keys);
  const check = `(seen) => Object.entries(${JSON.stringify(wanted)}).every(([member, value]) => JSON.stringify(seen[member]) === JSON.stringify(value))`;
  return session.evaluate(`${HELPERS} return settle(${check});`);
}

/** Presses Tab until the focus is on the control described, at most `most` times; answers the state. */
async function tabTo(focus, most) {
  let seen = await session.evaluate(`${HELPERS} return state();`);
  for (let tabs = 0; tabs < most && seen.focus !== focus; tabs += 1) {
    xdotool('key', 'Tab');
    seen = await session.evaluate(`${HELPERS} return settle((now) => now.focus !== ${JSON.stringify(seen.focus)});`);
  }
  return seen;
}

/** The arrow keys that take the focus from one cell to another. */
function arrowsBetween(from, to) {
  const rows = Math.floor(to / GRID_SIZE) - Math.floor(from / GRID_SIZE);
  const columns = (to % GRID_SIZE) - (from % GRID_SIZE);
  return [
    ...Array(Math.abs(rows)).fill(rows > 0 ? 'Down' : 'Up'),
    ...Array(Math.abs(columns)).fill(columns > 0 ? 'Right' : 'Left'),
  ];
}

test('four people on 6×6 by keyboard: the match ends as a tie at the move that leaves no line open, its reason on screen and in the dialog', async () => {
  assert.equal((await pressUntil([], { focus: 'button "Game Modes"' })).focus, 'button "Game Modes"');
  assert.equal((await pressUntil(['Return'], { focus: 'button "2 players · 3×3 · three in a row"' })).focus, 'button "2 players · 3×3 · three in a row"');
  assert.equal((await tabTo('button "4 players · 6×6 · four in a row"', 2)).focus, 'button "4 players · 6×6 · four in a row"');
  xdotool('key', 'Return');
  const seats = await session.evaluate(`${HELPERS} return settle((now) => now.focus.startsWith('select') || now.focus === 'button "Start"');`);
  assert.notEqual(seats.focus, 'button "4 players · 6×6 · four in a row"', 'the seats dialog took the focus');
  // The seats dialog offers every seat to a person; its Start button begins the match.
  assert.equal((await tabTo('button "Start"', 8)).focus, 'button "Start"');
  const seen = await pressUntil(['Return'], { focus: 'cell 0', marks: 0 });
  assert.deepEqual([seen.focus, seen.marks, seen.turnLine], ['cell 0', 0, "Player's Turn (X)"]);

  let at = 0;
  for (const [made, cell] of DEAD_DRAW.entries()) {
    const moved = await pressUntil(arrowsBetween(at, cell), { focus: `cell ${cell}` });
    assert.equal(moved.focus, `cell ${cell}`, `the arrows reach cell ${cell}`);
    at = cell;
    const placed = await pressUntil(['Return'], { marks: made + 1 });
    assert.equal(placed.marks, made + 1, `move ${made + 1} on cell ${cell}`);
    if (made + 1 < DEAD_DRAW.length) assert.deepEqual([placed.reason, placed.gameOver], [null, null], `still in play after move ${made + 1}`);
  }

  const ended = await pressUntil([], { turnLine: "IT'S A TIE!", reason: REASON });
  assert.deepEqual({ turnLine: ended.turnLine, reason: ended.reason, marks: ended.marks },
    { turnLine: "IT'S A TIE!", reason: REASON, marks: DEAD_DRAW.length });
  const dialog = await pressUntil([], { gameOver: { winner: "IT'S A TIE!", reason: REASON } });
  assert.deepEqual(dialog.gameOver, { winner: "IT'S A TIE!", reason: REASON });
  // Escape shows the board behind the dialog: its first cell, still free, takes no mark. Keys are handled in
  // order, so once the Right after the Return has moved the focus, the Return has been handled too.
  assert.equal(DEAD_DRAW.includes(0), false);
  await pressUntil(['Escape'], { gameOver: null });
  const after = await pressUntil(['ctrl+Home', 'Return', 'Right'], { focus: 'cell 1' });
  assert.deepEqual([after.focus, after.marks, after.reason], ['cell 1', DEAD_DRAW.length, REASON]);
});
