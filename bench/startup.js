// What a person waits for and what the machine pays: the game's window against a bare GtkApplication
// window with one web view (bench/minimal_webview.cpp), both started the same way on one private Xvfb.
//   cmake --build build --target zorvane zorvane_minimal_webview zorvane_first_frame
//   node bench/startup.js [pairs] [without-bus|with-bus] [as-is|loaded]   (every kind when none is given;
//   ZORVANE_PROGRAM, ZORVANE_MINIMAL, ZORVANE_FIRST_FRAME override the paths)
// For each run: time from starting the process to the first frame with the page on screen, CPU time of
// its process tree until then, and the peak private memory (USS) summed over its processes until a
// moment after. Runs go in pairs, in alternating order; each figure is the median of per-pair ratios.
// Done without and with a private session bus, since a bus changes what GApplication does at start; and on the
// machine as it is, then under a load of the benchmark's own, a busy loop on every core, since software GL
// and CPU painting weigh differently on a busy machine. Each block gives the load average it ran at: "as it
// is" is quiet only on a machine that nothing else uses.
//
// The first frame is read from the X server itself: under Xvfb no compositor stands between a window
// and the screen, so the window's pixels that XGetImage returns are what a monitor would show. The
// pixel (20, 20) turns the page's background colour only when the web view has painted the page;
// before that it is the toolkit's own background.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { createInterface } from 'node:readline';
import { PROGRAM, makeUserHome, startSessionBus, startXvfb, userEnv } from '../tests/desktop/desktop-session.js';
import { processTree, ussKiB } from './process-memory.js';

const MINIMAL = process.env.ZORVANE_MINIMAL ?? 'build/bench/zorvane_minimal_webview';
const FIRST_FRAME = process.env.ZORVANE_FIRST_FRAME ?? 'build/bench/zorvane_first_frame';
const PAIRS = Number(process.argv[2] ?? 10);
const SESSION_KINDS = [['without a session bus', 'without-bus', false], ['with a session bus', 'with-bus', true]]
  .filter(([, name]) => (process.argv[3] ?? name) === name);
const LOAD_KINDS = [['as it is', 'as-is', false], ['under a busy loop on each core', 'loaded', true]]
  .filter(([, name]) => (process.argv[4] ?? name) === name);
const BACKGROUND = '121212';  // --background-color of page/page.css, and the bare page's
const SETTLE_MS = 1500;
const SAMPLE_MS = 25;

function treeUssKiB(root) {
  return processTree(root).reduce((total, pid) => total + ussKiB(pid), 0);
}

// Each run with a bus gets a bus of its own: on a shared one the last run's name may still be owned
// when the next starts, which then only asks that one to come forward and shows nothing.
async function measure(program, display, withBus) {
  const bus = withBus ? await startSessionBus() : null;
  try {
    return await measureOnce(program, display, bus?.address ?? null);
  } finally {
    bus?.stop();
  }
}

async function measureOnce(program, display, busAddress) {
  const env = userEnv(makeUserHome(), display, busAddress);
  const watcher = spawn(FIRST_FRAME, [BACKGROUND, '20', '20', program], { env, stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => watcher.on('exit', resolve));
  const lines = createInterface({ input: watcher.stdout })[Symbol.asyncIterator]();
  const next = async () => {
    const { value, done } = await lines.next();
    if (done) throw new Error(`${program} ended before its first frame`);
    return JSON.parse(value);
  };
  const { pid } = await next();
  let peak = 0;
  const sampler = setInterval(() => { peak = Math.max(peak, treeUssKiB(pid)); }, SAMPLE_MS);
  const { firstFrameMs, cpuMs } = await next();
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  clearInterval(sampler);
  peak = Math.max(peak, treeUssKiB(pid));
  watcher.stdin.end();
  await exited;
  return { firstFrameMs, cpuMs, ussMiB: peak / 1024 };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function comparePairs(display, withBus) {
  await measure(MINIMAL, display, withBus);  // warm the disk cache for both
  await measure(PROGRAM, display, withBus);
  const pairs = [];
  for (let pair = 0; pair < PAIRS; pair += 1) {
    const runs = {};
    const order = pair % 2 === 0 ? [['bare', MINIMAL], ['game', PROGRAM]] : [['game', PROGRAM], ['bare', MINIMAL]];
    for (const [name, program] of order) runs[name] = await measure(program, display, withBus);
    pairs.push(runs);
  }
  return pairs;
}

function report(label, pairs) {
  const figure = (key) => ({
    game: median(pairs.map((p) => p.game[key])),
    bare: median(pairs.map((p) => p.bare[key])),
    ratio: median(pairs.map((p) => p.game[key] / p.bare[key])),
  });
  console.log(`${label}: ${pairs.length} pairs, medians (ratio = median of per-pair game/bare)`);
  for (const [key, name, unit] of [['firstFrameMs', 'first frame', 'ms'], ['cpuMs', 'CPU to then', 'ms'],
    ['ussMiB', 'peak USS', 'MiB']]) {
    const { game, bare, ratio } = figure(key);
    console.log(`  ${name.padEnd(12)} game ${game.toFixed(1).padStart(7)} ${unit.padEnd(3)}  ` +
      `bare ${bare.toFixed(1).padStart(7)} ${unit.padEnd(3)}  ratio ${ratio.toFixed(3)}`);
  }
}

const loadAverage = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

/** A busy loop on each core, at the priority the programs run at; stop() ends them. */
function busyLoops() {
  const loops = Array.from({ length: availableParallelism() }, () => spawn(process.execPath, ['-e', 'for (;;) {}'],
    { stdio: 'ignore' }));
  return { stop: () => loops.forEach((loop) => loop.kill('SIGKILL')) };
}

const xvfb = await startXvfb();
try {
  for (const [loadLabel, , loaded] of LOAD_KINDS) {
    const load = loaded ? busyLoops() : null;
    try {
      for (const [label, , withBus] of SESSION_KINDS) {
        const before = loadAverage();
        const pairs = await comparePairs(xvfb.display, withBus);
        report(`${loadLabel}, ${label} (load average ${before} before, ${loadAverage()} after)`, pairs);
      }
    } finally {
      load?.stop();
    }
  }
} finally {
  xvfb.stop();
}
