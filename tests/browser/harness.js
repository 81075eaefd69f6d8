/**
 * Serves the built page on the loopback interface and opens it in Chromium
 * with a test-driven clock, noting every request that leaves the server and
 * every policy violation or console error the page reports.
 */

import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, mkdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const ROOT = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const PAGE_DIR = resolve(ROOT, process.env.ZORVANE_PAGE_DIR ?? join('build', 'page'));
/** Beside the page folder, so two builds tested at once never write over each other's pictures. */
export const SCREENSHOT_DIR = join(dirname(PAGE_DIR), 'screenshots');
export const DEFAULT_VIEWPORT = { width: 1000, height: 700 };

const CHROMIUM = '/usr/bin/chromium';
const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
};

/** Maps a request path onto the page folder, refusing anything that climbs out of it. */
function fileForPath(root, urlPath) {
  const path = decodeURIComponent(urlPath === '/' ? '/index.html' : urlPath);
  const file = normalize(join(root, path));
  return file.startsWith(root + sep) ? file : null;
}

/** @param {string} [root] */
export async function startPageServer(root = PAGE_DIR) {
  if (!existsSync(join(root, 'index.html'))) {
    throw new Error(`no built page in ${root}: build the program (cmake --build build) first`);
  }
  const served = [];
  const server = createServer(async (request, response) => {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    served.push(pathname);
    const file = fileForPath(root, pathname);
    try {
      if (!file) throw new Error('outside the page');
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': CONTENT_TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, served, close: () => new Promise((done) => server.close(done)) };
}

export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });
}

/** Collects policy violations inside the page before any of its own script runs. */
function watchViolations() {
  window.__violations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.__violations.push(`${event.violatedDirective}: ${event.blockedURI}`);
  });
}

/** Far enough ahead that the clock, still following real time, cannot pass it before it is held. */
const CLOCK_HOLD_LEAD_MS = 60_000;

/**
 * Stops the page's clock from following real time, so timers and animation
 * frames run only when a test moves the clock on, however loaded the machine.
 * @param {import('playwright-core').Page} page
 */
export async function holdClock(page) {
  const now = await page.evaluate(() => Date.now());
  await page.clock.pauseAt(now + CLOCK_HOLD_LEAD_MS);
}

/**
 * CSS animations follow real time, not the test clock, and Playwright will not click or hover
 * an element that is still moving: it polls and backs off until the animation has run out.
 * Ending them first gives the same settled page at once.
 * @param {import('playwright-core').Page} page
 */
function settleBeforePointerActions(page) {
  for (const action of ['click', 'dblclick', 'hover']) {
    const act = page[action].bind(page);
    page[action] = async (...args) => {
      await finishAnimations(page);
      return act(...args);
    };
  }
}

/**
 * The page's chance, the computer's random source, pinned at 0 so that a
 * level drawing among equal cells takes the lowest and scripted matches
 * play out the same every run.
 */
function pinChance() {
  Math.random = () => 0;
}

/**
 * Opens the page in a fresh context, its clock held. Requests anywhere but the page server
 * are recorded and refused, so nothing can reach the network.
 * @param {import('playwright-core').Browser} browser
 * @param {string} origin
 * @param {{ viewport?: { width: number, height: number }, locale?: string, timezoneId?: string,
 *   reducedMotion?: 'reduce' | 'no-preference', contrast?: 'more' | 'no-preference',
 *   forcedColors?: 'active' | 'none',
 *   beforeLoad?: (page: import('playwright-core').Page) => Promise<void> }} [options]
 *   locale, time zone and the user's motion, contrast and forced colours settings default to the browser's own;
 *   `beforeLoad` prepares the page before its document loads, as a host or a stored record would be
 */
export async function openPage(browser, origin, {
  viewport = DEFAULT_VIEWPORT, locale, timezoneId, reducedMotion, contrast, forcedColors, beforeLoad,
} = {}) {
  const context = await browser.newContext({ viewport, locale, timezoneId, reducedMotion, contrast, forcedColors });
  const page = await context.newPage();
  const outsideRequests = [];
  const consoleErrors = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(`${origin}/`)) return route.continue();
    outsideRequests.push(url);
    return route.abort();
  });
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  settleBeforePointerActions(page);
  await page.clock.install();
  await page.addInitScript(watchViolations);
  await page.addInitScript(pinChance);
  await beforeLoad?.(page);
  await page.goto(`${origin}/index.html`);
  await holdClock(page);
  return {
    page,
    outsideRequests,
    consoleErrors,
    violations: () => page.evaluate(() => window.__violations),
    close: () => context.close(),
  };
}

/**
 * Bundles `contents` (module source resolved from the project root) and puts
 * its exports on `window[globalName]`. It goes in through the test driver,
 * so the page's own policy still governs everything the code then does.
 * @param {import('playwright-core').Page} page
 */
export async function exposeModules(page, globalName, contents) {
  const { build } = await import('esbuild');
  const result = await build({
    stdin: { contents, resolveDir: ROOT },
    bundle: true,
    format: 'iife',
    globalName,
    write: false,
    logLevel: 'silent',
  });
  await page.evaluate(`${result.outputFiles[0].text}\nwindow.${globalName} = ${globalName};`);
}

/** The game screen's drawing operations as `window.actuator`, with the seat table and the seats' colours beside them. */
export function exposeActuator(page) {
  return exposeModules(page, 'actuator',
    "export * from './page/board-drawing.js'; export * from './page/scoreboard-drawing.js';"
    + " export { SEAT_SYMBOLS, seatColor } from './page/seat-looks.js';");
}

/** Rounds of ending animations: what one round's ends set going (a transition, a drawing held back) ends in the next. */
const FINISH_ROUNDS = 4;

/**
 * Ends every running animation and transition, and those their ends set going, so geometry and
 * colours can be read in their final state.
 */
export function finishAnimations(page) {
  return page.evaluate(async (rounds) => {
    for (let round = 0; round < rounds; round += 1) {
      const running = document.getAnimations().filter((animation) => animation.playState !== 'finished');
      if (running.length === 0) return;
      running.forEach((animation) => animation.finish());
      /* Whatever waits on these ends runs before the next round looks. */
      await Promise.allSettled(running.map((animation) => animation.finished));
      /* A message is a task of its own that the held clock does not hold, where a timer would wait for it. */
      await new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(null);
      });
    }
  }, FINISH_ROUNDS);
}

/** Swaps the main menu for the game screen, as starting a match will. */
export async function showGameScreen(page) {
  await page.evaluate(() => {
    document.getElementById('main-menu').classList.add('hidden');
    document.getElementById('game-screen').classList.remove('hidden');
  });
  await finishAnimations(page);
}

/**
 * Opens a fresh page (and an empty store) for one test, then checks that the
 * test left no console error, no policy violation and no outside request.
 * `run` gets the page's view and `takeConsoleErrors`, for tests that expect some.
 */
export async function withCheckedPage(browser, origin, run, options) {
  const view = await openPage(browser, origin, options);
  const takeConsoleErrors = () => view.consoleErrors.splice(0);
  try {
    await run({ ...view, takeConsoleErrors });
    assert.deepEqual(view.consoleErrors, []);
    assert.deepEqual(await view.violations(), []);
    assert.deepEqual(view.outsideRequests, []);
  } finally {
    await view.close();
  }
}

/**
 * One page server and one browser for a whole test file, started before its
 * first test and closed after its last; returns `withPage(run, options)`.
 */
export function useBrowser() {
  let server;
  let browser;
  before(async () => {
    server = await startPageServer();
    browser = await launchBrowser();
    mkdirSync(SCREENSHOT_DIR, { recursive: true });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  return (run, options) => withCheckedPage(browser, server.origin, run, options);
}
