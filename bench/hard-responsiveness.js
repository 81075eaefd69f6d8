/**
 * The page's responsiveness while the hard computer thinks: whole 6×6
 * matches of the person against three hard computers in Chromium on the
 * real clock, the person taking the first free cell at each turn. Prints the
 * longest main-thread task Chromium reports (its long-task timing, which
 * names only tasks of 50 ms and more) and the round trip of each search, from
 * the page's question to the worker's answer, and, finer than the long-task
 * timing, the longest time between two animation frames, and how long each
 * computer's turn takes against its 600 ms pause. The same matches are played
 * side by side with the search moved onto the page's thread, by a stand-in
 * Worker that runs it there, to show what the worker spares the page.
 * Prints figures only; run after a build with `node bench/hard-responsiveness.js [matches]`.
 */

import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { AI_MOVE_DELAY_MS } from '../game/computer-turn.js';
import { launchBrowser, startPageServer } from '../tests/browser/harness.js';

const ROOT = resolve(fileURLToPath(new URL('..', import.meta.url)));
const DEFAULT_MATCHES = 3;
const GOAL_MS = 50;
const P99 = 0.99;
const FRAME_MS = 1000 / 60;
/** A whole match is at most 27 computer moves of 600 ms and their searches; this is far beyond it. */
const MATCH_LIMIT_MS = 120_000;

/** Runs in the page before its script: long tasks and each search's round trip are noted. */
function watchThePage() {
  window.benchLongTasks = [];
  window.benchSearchMs = [];
  window.benchLongestFrameGap = 0;
  let lastFrame = null;
  const onFrame = (time) => {
    if (lastFrame !== null) window.benchLongestFrameGap = Math.max(window.benchLongestFrameGap, time - lastFrame);
    lastFrame = time;
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
  /* A computer's turn runs from the mark before its own to its own. */
  window.benchTurnMs = [];
  let lastMark = null;
  new MutationObserver((changes) => {
    for (const { target, oldValue } of changes) {
      const seat = target.className.match(/\bp(\d)\b/)?.[1];
      if (seat === undefined || /\bp\d\b/.test(oldValue ?? '')) continue;
      const now = performance.now();
      if (seat !== '0' && lastMark !== null) window.benchTurnMs.push(now - lastMark);
      lastMark = now;
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'], attributeOldValue: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.benchLongTasks.push(entry.duration);
  }).observe({ type: 'longtask', buffered: true });
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    #asked = new Map();

    constructor(...args) {
      super(...args);
      this.addEventListener('message', ({ data }) => {
        const askedAt = this.#asked.get(data.id);
        if (askedAt !== undefined) window.benchSearchMs.push(performance.now() - askedAt);
      });
    }

    postMessage(message) {
      this.#asked.set(message.id, performance.now());
      super.postMessage(message);
    }
  };
}

/**
 * The search's own code as a script that replaces Worker with one running the search on the page's
 * thread, answering in a task of its own as a worker's message would arrive.
 */
async function sameThreadWorkerScript() {
  const contents = `
    import { largeBoardPlayer } from './game/large-board-players.js';
    import { DIFFICULTY_HARD } from './game/vocabulary.js';
    const player = largeBoardPlayer({ random: Math.random, now: () => performance.now() });
    window.Worker = class {
      onmessage = null;
      onerror = null;
      onmessageerror = null;
      #listeners = [];
      addEventListener(type, listener) { if (type === 'message') this.#listeners.push(listener); }
      postMessage({ id, position }) {
        setTimeout(() => {
          const event = { data: { id, cell: player.chooseCell(position, DIFFICULTY_HARD) } };
          for (const listener of this.#listeners) listener(event);
          this.onmessage?.(event);
        }, 0);
      }
      terminate() {}
    };`;
  const result = await build({
    stdin: { contents, resolveDir: ROOT }, bundle: true, format: 'iife', target: ['es2022'], write: false, logLevel: 'silent',
  });
  return result.outputFiles[0].text;
}

/** Starts 6×6 with three hard computers and plays it to the game-over dialog. */
async function playMatch(page) {
  await page.click('#modes-btn');
  await page.click('.mode-select-btn[data-players="4"]');
  for (const seat of [1, 2, 3]) await page.selectOption(`#seats-modal select[data-seat="${seat}"]`, 'hard');
  await page.click('#seats-start-btn');
  for (;;) {
    const state = await page.waitForFunction(() => {
      if (!document.getElementById('game-over-modal').classList.contains('hidden')) return 'over';
      /* The hint is offered exactly when a person is to move in a match still in play. */
      const isFree = (cell) => !/\bp\d\b/.test(cell.className);
      const hasFreeCell = Array.from(document.querySelectorAll('#game-board .cell')).some(isFree);
      return document.getElementById('hint-btn').disabled || !hasFreeCell ? false : 'person';
    }, null, { timeout: MATCH_LIMIT_MS, polling: 10 });
    if ((await state.jsonValue()) === 'over') break;
    /* The match may end between the wait and the click, leaving no cell to take: then the wait sees it over. */
    await page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'))
      .find((cell) => !/\bp\d\b/.test(cell.className))?.click());
  }
  await page.click('#quit-btn');
}

async function measure(browser, origin, matches, extraScript) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  /* The stand-in goes first, so the watch times its answers as it does the worker's. */
  if (extraScript) await page.addInitScript(extraScript);
  await page.addInitScript(watchThePage);
  await page.goto(`${origin}/index.html`);
  for (let match = 0; match < matches; match += 1) await playMatch(page);
  const figures = await page.evaluate(() => ({
    longTasks: window.benchLongTasks, searches: window.benchSearchMs, frameGap: window.benchLongestFrameGap,
    turns: window.benchTurnMs,
  }));
  await context.close();
  return figures;
}

function quantile(sorted, q) {
  return sorted.length === 0 ? NaN : sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${quantile(sorted, 0.5).toFixed(1)} ms, p99 ${quantile(sorted, P99).toFixed(1)} ms,`
    + ` max ${sorted.at(-1).toFixed(1)} ms`;
}

function report(name, { longTasks, searches, frameGap, turns }) {
  const longest = longTasks.length === 0 ? `none of ${GOAL_MS} ms or more` : `${Math.max(...longTasks).toFixed(0)} ms`;
  const met = longTasks.every((duration) => duration <= GOAL_MS) ? 'met' : 'missed';
  console.log(`${name}:`);
  console.log(`  longest main-thread task: ${longest} (${longTasks.length} long tasks; goal at most ${GOAL_MS} ms: ${met})`);
  console.log(`  longest time between two animation frames: ${frameGap.toFixed(0)} ms (a frame is ${FRAME_MS.toFixed(0)} ms)`);
  console.log(`  hard search round trip, ${searches.length} searches: ${spread(searches)}`);
  console.log(`  computer's turn, from the mark before to its own (the pause is ${AI_MOVE_DELAY_MS} ms): ${spread(turns)}`);
}

async function main(args) {
  const matches = Number(args[0] ?? DEFAULT_MATCHES);
  const server = await startPageServer();
  const browser = await launchBrowser();
  try {
    const sameThread = await sameThreadWorkerScript();
    console.log(`6×6, the person against three hard computers, ${matches} matches each, real clock`);
    report('search in its worker', await measure(browser, server.origin, matches, null));
    report('search on the page\'s thread (for comparison)', await measure(browser, server.origin, matches, sameThread));
  } finally {
    await browser.close();
    await server.close();
  }
}

main(process.argv.slice(2)).catch((error) => {
  console.error(error);
  process.exit(1);
});
