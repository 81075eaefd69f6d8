// The replay library with a full store, in headless Chromium: time from "Replays" to the first rows on
// screen with 2,000 and 7,000 stored replays, the renderer's private memory then, and the time of one
// save with 7,000 stored (the first in a run, and the median of later ones). Chromium's own reading and
// writing of the stored value is timed apart: any program pays it, for a value of that size.
//   cmake --build build                         (the page as built now, in build/page)
//   node bench/replay-library.js [baseline-revision] [opens]
// With a git revision, its page and records are built into a scratch folder and measured side by side
// with the current ones. Each open is made on a freshly loaded page, as a person opens the library
// once a run; a figure is the median of `opens` (default 5). Prints figures only.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { launchBrowser, PAGE_DIR, startPageServer } from '../tests/browser/harness.js';
import { savedReplays } from '../tests/support/stored-replays.js';

const ROOT = resolve(fileURLToPath(new URL('..', import.meta.url)));
const BASELINE = process.argv[2];
const OPENS = Number(process.argv[3] ?? 5);
const SIZES = [2000, 7000];
const SAVE_SIZE = 7000;
const SAVES = 21;
const REPLAYS_KEY = 'zorvaneReplays';
const OPEN_TIMEOUT_MS = 10 * 60_000;
/** The baseline's About dialog is never opened, so any version does. */
const BASELINE_VERSION = '0.0.0';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** The baseline's page and records, from git, built with this checkout's tools and packages. */
function checkOutBaseline(revision) {
  const root = mkdtempSync(join(tmpdir(), 'zorvane-baseline-'));
  const archive = execFileSync('git', ['-C', ROOT, 'archive', revision, 'page', 'records', 'game', 'tools',
    'tailwind.config.js', 'package.json']);
  execFileSync('tar', ['-x', '-C', root], { input: archive });
  symlinkSync(join(ROOT, 'node_modules'), join(root, 'node_modules'));
  const script = join(root, 'tools', 'build-page.mjs');
  /* Builds of the page since it shows the program's version take it as a second argument. */
  const takesVersion = readFileSync(script, 'utf8').includes('<version>');
  const args = [script, join(root, 'build', 'page'), ...(takesVersion ? [BASELINE_VERSION] : [])];
  execFileSync('node', args, { stdio: 'ignore' });
  return root;
}

/** The records module of a checkout, bundled for the page as `window.benchRecords`. */
async function recordsBundle(root) {
  const result = await build({
    stdin: { contents: "export { saveReplay } from './records/replays.js';", resolveDir: root },
    bundle: true, format: 'iife', globalName: 'benchRecords', write: false, logLevel: 'silent',
  });
  return `${result.outputFiles[0].text}\nwindow.benchRecords = benchRecords;`;
}

/** Private memory of the renderers now alive, in MiB; one page is open at a time. */
async function rendererMiB(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  let kib = 0;
  for (const { type, id } of processInfo) {
    if (type !== 'renderer') continue;
    try {
      const rollup = readFileSync(`/proc/${id}/smaps_rollup`, 'utf8');
      for (const field of ['Private_Clean', 'Private_Dirty']) kib += Number(rollup.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm'))[1]);
    } catch { /* gone meanwhile */ }
  }
  return kib / 1024;
}

async function freshPage(browser, origin, storedText) {
  const context = await browser.newContext();
  const page = await context.newPage();
  page.setDefaultTimeout(OPEN_TIMEOUT_MS);
  await page.goto(`${origin}/index.html`);
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [REPLAYS_KEY, storedText]);
  await page.reload();
  return { page, close: () => context.close() };
}

/**
 * From the click on "Replays" to the frame with the rows (the click runs the drawing at once; the frame
 * is painted right after its animation callbacks), and to the page's next free moment after that.
 */
function timeOpening(page) {
  return page.evaluate(() => new Promise((done) => {
    const start = performance.now();
    document.getElementById('replays-btn').click();
    requestAnimationFrame(() => {
      const drawn = performance.now() - start;
      const rows = document.querySelectorAll('#replays-list .replay-row').length;
      requestAnimationFrame(() => setTimeout(() => done({ drawn, free: performance.now() - start, rows }), 0));
    });
  }));
}

/** The store's first read of the value in a freshly loaded page: part of every first opening. */
function timeFirstRead(page) {
  return page.evaluate((key) => {
    const start = performance.now();
    localStorage.getItem(key);
    return performance.now() - start;
  }, REPLAYS_KEY);
}

async function measureOpening(browser, origin, storedText) {
  const runs = [];
  const reads = [];
  let memory = 0;
  for (let open = 0; open < OPENS; open += 1) {
    const opening = await freshPage(browser, origin, storedText);
    runs.push(await timeOpening(opening.page));
    memory = Math.max(memory, await rendererMiB(browser));
    await opening.close();
    const reading = await freshPage(browser, origin, storedText);
    reads.push(await timeFirstRead(reading.page));
    await reading.close();
  }
  return {
    drawn: median(runs.map((run) => run.drawn)), free: median(runs.map((run) => run.free)), rows: runs[0].rows,
    memory, read: median(reads),
  };
}

/** Saves in a row into the store as a run finds it: the first one pays for reading the list. */
async function measureSaving(browser, origin, storedText, bundle, match) {
  const { page, close } = await freshPage(browser, origin, storedText);
  await page.evaluate(bundle);
  const times = await page.evaluate(([saves, played]) => {
    let inStore = 0;
    const timedIn = (call) => {
      const start = performance.now();
      try {
        return call();
      } finally {
        inStore += performance.now() - start;
      }
    };
    const store = {
      getItem: (key) => timedIn(() => localStorage.getItem(key)),
      setItem: (key, value) => timedIn(() => localStorage.setItem(key, value)),
      removeItem: (key) => localStorage.removeItem(key),
      clear: () => localStorage.clear(),
    };
    const taken = [];
    for (let save = 0; save < saves; save += 1) {
      inStore = 0;
      const start = performance.now();
      const saved = window.benchRecords.saveReplay(store, played, () => Date.now());
      const total = performance.now() - start;
      taken.push({ total, own: total - inStore });
      if (!saved.ok) throw new Error(`save ${save} refused: ${saved.reason}`);
    }
    return taken;
  }, [SAVES, match]);
  await close();
  const later = times.slice(1);
  return {
    first: times[0],
    later: { total: median(later.map((time) => time.total)), own: median(later.map((time) => time.own)) },
  };
}

function playedMatchOf(record) {
  const { moveHistory, players, gridSize, winCondition, gameMode, aiDifficulty } = record;
  return { moveHistory, players, gridSize, winCondition, gameMode, aiDifficulty, username: 'Player' };
}

const variants = [{ name: 'now', root: ROOT, pageDir: PAGE_DIR }];
if (BASELINE) {
  const root = checkOutBaseline(BASELINE);
  variants.push({ name: BASELINE, root, pageDir: join(root, 'build', 'page'), scratch: true });
}
const lists = Object.fromEntries(SIZES.map((size) => [size, JSON.stringify(savedReplays(size))]));
const match = playedMatchOf(savedReplays(1)[0]);
const browser = await launchBrowser();
try {
  for (const variant of variants) {
    const server = await startPageServer(variant.pageDir);
    for (const size of SIZES) {
      const { drawn, free, rows, memory, read } = await measureOpening(browser, server.origin, lists[size]);
      console.log(`${variant.name}: ${size} stored: first rows (${rows}) on screen ${drawn.toFixed(0)} ms after "Replays", `
        + `page free again after ${free.toFixed(0)} ms `
        + `(Chromium's first read of the value alone: ${read.toFixed(0)} ms), renderer private memory `
        + `${memory.toFixed(0)} MiB (medians of ${OPENS})`);
    }
    const saving = await measureSaving(browser, server.origin, lists[SAVE_SIZE], await recordsBundle(variant.root), match);
    const ms = (time) => `${time.total.toFixed(1)} ms, ${time.own.toFixed(1)} ms of it outside the store`;
    console.log(`${variant.name}: ${SAVE_SIZE} stored: first save in a run ${ms(saving.first)}; `
      + `later saves median ${ms(saving.later)} (${SAVES - 1} saves)`);
    await server.close();
  }
} finally {
  await browser.close();
  for (const variant of variants) if (variant.scratch) rmSync(variant.root, { recursive: true, force: true });
}
