// How many replays the store of the real window takes: one run of the real host (the test harness) under a
// private Xvfb, whose page saves the matches of the tests' long-time player (two, three and four seats, or two
// only) one after the other through the records code, from an empty store, until the store refuses one. A
// fresh copy of the records code then writes the list whole, one longer and one shorter. Prints figures only.
// The game is not started again on the filled store: a restart right after thousands of saves in seconds found
// an older, shorter list on disk, so the figures come from the run that filled it.
//   cmake --build build --target zorvane_harness
//   node bench/store-capacity.js [baseline-revision]
// With a git revision, its records code is measured beside the current one, in the same window build.
// ZORVANE_HARNESS overrides the harness.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { eventually, launchHarness, makeUserHome, startXvfb } from '../tests/desktop/desktop-session.js';

const ROOT = resolve(fileURLToPath(new URL('..', import.meta.url)));
const BASELINE = process.argv[2];
/** More than any store of today's quota takes. */
const MOST_MATCHES = 12_000;
const SAVES_A_BATCH = 50;
const FILL_TIMEOUT_MS = 30 * 60_000;
const REPLAYS_KEY = 'zorvaneReplays';
const LISTS = [
  { name: 'mixed list (1 in 50 three-seat, 1 in 50 four-seat)', twoSeatsOnly: false },
  { name: 'two-seat matches only', twoSeatsOnly: true },
];

/** The records code of `root` and the long-time player's matches of this checkout, as `window.benchStore`. */
async function benchBundle(root) {
  const contents = `
    export { deleteReplay, saveReplay } from ${JSON.stringify(join(root, 'records/replays.js'))};
    export { savedMatches } from ${JSON.stringify(join(ROOT, 'tests/support/stored-replays.js'))};`;
  const result = await build({
    stdin: { contents, resolveDir: root }, bundle: true, format: 'iife', globalName: 'benchStore', write: false,
    logLevel: 'silent',
  });
  return `${result.outputFiles[0].text}\nwindow.benchStore = benchStore;`;
}

/** A revision's records and game code, from git, in a scratch folder. */
function checkOutBaseline(revision) {
  const root = mkdtempSync(join(tmpdir(), 'zorvane-baseline-'));
  const archive = execFileSync('git', ['-C', ROOT, 'archive', revision, 'records', 'game']);
  execFileSync('tar', ['-x', '-C', root], { input: archive });
  return root;
}

/**
 * Starts saving the matches in turn from an empty store until one is refused, a batch at a time so that the
 * window can answer meanwhile; `window.benchResult` then says what was taken.
 */
function fillScript(twoSeatsOnly) {
  return `
    localStorage.clear();
    window.benchResult = null;
    const { saveReplay, savedMatches } = window.benchStore;
    const matches = savedMatches(${MOST_MATCHES}).filter(({ match }) => !${twoSeatsOnly} || match.players.length === 2);
    (async () => {
      const started = performance.now();
      let taken = 0;
      while (taken < matches.length && saveReplay(localStorage, matches[taken].match, matches[taken].now).ok) {
        taken += 1;
        if (taken % ${SAVES_A_BATCH} === 0) await new Promise((resolve) => setTimeout(resolve, 0));
      }
      const text = localStorage.getItem(${JSON.stringify(REPLAYS_KEY)});
      window.benchResult = { taken, characters: text.length, ms: performance.now() - started };
    })();`;
}

/**
 * With a fresh copy of the records code, which knows nothing of the list and so reads and writes it whole:
 * whether it takes the next save (the list as filled plus one), and the deletion of the newest (less one).
 */
function wholeListScript(twoSeatsOnly) {
  return `
    const { deleteReplay, saveReplay, savedMatches } = window.benchStore;
    const stored = JSON.parse(localStorage.getItem(${JSON.stringify(REPLAYS_KEY)})).length;
    const next = savedMatches(${MOST_MATCHES}).filter(({ match }) => !${twoSeatsOnly} || match.players.length === 2)[stored];
    const oneMore = saveReplay(localStorage, next.match, next.now).ok;
    const oneLess = deleteReplay(localStorage, 0).ok;
    return { oneMore, oneLess, left: JSON.parse(localStorage.getItem(${JSON.stringify(REPLAYS_KEY)})).length };`;
}

const taken = (ok) => (ok ? 'taken' : 'refused');

async function measure(display, bundle, { name, twoSeatsOnly }) {
  const user = makeUserHome();
  const session = await launchHarness(user, display);
  try {
    await session.evaluate(bundle);
    await session.evaluate(fillScript(twoSeatsOnly));
    const filled = await eventually(() => session.evaluate('return window.benchResult;'), 'the store to refuse a save',
      FILL_TIMEOUT_MS);
    await session.evaluate(bundle);
    const whole = await session.evaluate(wholeListScript(twoSeatsOnly));
    console.log(`  ${name}: ${filled.taken} replays taken before a refusal (${filled.characters} characters stored, `
      + `${(filled.characters / filled.taken).toFixed(0)} a replay, filled in ${(filled.ms / 1000).toFixed(1)} s); `
      + `written whole: one more ${taken(whole.oneMore)}, one less ${taken(whole.oneLess)} (${whole.left} left)`);
  } finally {
    await session.quit();
    rmSync(user.home, { recursive: true, force: true });
  }
}

const builds = [{ label: 'current records code', root: ROOT }];
if (BASELINE) builds.push({ label: `records code of ${BASELINE}`, root: checkOutBaseline(BASELINE) });
const xvfb = await startXvfb();
try {
  for (const { label, root } of builds) {
    console.log(`${label}:`);
    const bundle = await benchBundle(root);
    for (const list of LISTS) await measure(xvfb.display, bundle, list);
  }
} finally {
  xvfb.stop();
  for (const { root } of builds.slice(1)) rmSync(root, { recursive: true, force: true });
}
