// Start-up time and peak memory of the game's window against the smallest window of the same web view.
// Runs both side by side, alternating, under one private Xvfb, and prints medians and ratios.
//   cmake --build build --target zorvane_harness zorvane_minimal_webview
//   node bench/startup.js [runs]        (paths follow build/; ZORVANE_HARNESS and ZORVANE_MINIMAL override them)
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { HARNESS, makeUserHome, startXvfb, userEnv } from '../tests/desktop/desktop-session.js';

const MINIMAL = process.env.ZORVANE_MINIMAL ?? 'build/bench/zorvane_minimal_webview';
const RUNS = Number(process.argv[2] ?? 10);
const SETTLE_MS = 1500;
const SAMPLE_MS = 25;

function childrenOf(pid) {
  const children = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === pid) children.push(Number(entry));
    } catch { /* the process ended meanwhile */ }
  }
  return children;
}

function processTree(pid) {
  const tree = [pid];
  for (let i = 0; i < tree.length; i += 1) tree.push(...childrenOf(tree[i]));
  return tree;
}

// Proportional set size, so libraries shared between the processes are counted once.
function treePssKiB(pid) {
  let total = 0;
  for (const member of processTree(pid)) {
    try {
      const rollup = readFileSync(`/proc/${member}/smaps_rollup`, 'utf8');
      total += Number(rollup.match(/^Pss:\s+(\d+)/m)[1]);
    } catch { /* the process ended meanwhile */ }
  }
  return total;
}

async function measure(program, display) {
  const user = makeUserHome();
  const started = process.hrtime.bigint();
  const child = spawn(program, [], { env: userEnv(user, display), stdio: ['pipe', 'pipe', 'ignore'] });
  let peak = 0;
  const sampler = setInterval(() => { peak = Math.max(peak, treePssKiB(child.pid)); }, SAMPLE_MS);
  const lines = createInterface({ input: child.stdout });
  const readyMs = await new Promise((resolve, reject) => {
    lines.on('line', (line) => {
      if (JSON.parse(line).event === 'ready') resolve(Number(process.hrtime.bigint() - started) / 1e6);
    });
    child.on('exit', (code) => reject(new Error(`${program} exited with ${code}`)));
  });
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  clearInterval(sampler);
  peak = Math.max(peak, treePssKiB(child.pid));
  child.stdin.end('{"quit":true}\n');
  await new Promise((resolve) => child.on('exit', resolve));
  return { readyMs, peakMiB: peak / 1024 };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const xvfb = await startXvfb();
const results = { game: [], minimal: [] };
try {
  await measure(MINIMAL, xvfb.display);  // warm the disk cache for both
  await measure(HARNESS, xvfb.display);
  for (let run = 0; run < RUNS; run += 1) {
    results.minimal.push(await measure(MINIMAL, xvfb.display));
    results.game.push(await measure(HARNESS, xvfb.display));
  }
} finally {
  xvfb.stop();
}

const summary = {};
for (const [name, runs] of Object.entries(results)) {
  summary[name] = { readyMs: median(runs.map((r) => r.readyMs)), peakMiB: median(runs.map((r) => r.peakMiB)) };
}
console.log(`runs: ${RUNS} each, alternating; medians`);
for (const [name, figures] of Object.entries(summary)) {
  console.log(`${name.padEnd(8)} ready ${figures.readyMs.toFixed(0)} ms, peak PSS ${figures.peakMiB.toFixed(1)} MiB`);
}
console.log(`ratio game/minimal: start-up ${(summary.game.readyMs / summary.minimal.readyMs).toFixed(3)}, ` +
  `memory ${(summary.game.peakMiB / summary.minimal.peakMiB).toFixed(3)}`);
