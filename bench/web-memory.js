// Whether the page holds on to what each match leaves: the web process's private memory (USS) after the first
// match, then after each further block of matches played in a row in the same window, up to the last.
//   cmake --build build --target zorvane_harness
//   node bench/web-memory.js [matches, 300 by default]   (ZORVANE_HARNESS overrides the harness's path)
// Each match is two people's 3 x 3 match played to its end through the page, the game-over dialog left by
// Main Menu as the next one starts, so the leaderboard is counted and saved each time as a person's would be.
// Each reading is taken a moment after the match, once the page has settled.
import { readFileSync } from 'node:fs';
import { setTimeout as delay } from 'node:timers/promises';
import { finishMatch, makeUserHome, startHarness, startXvfb } from '../tests/desktop/desktop-session.js';
import { processTree, ussKiB } from './process-memory.js';

const MATCHES = Number(process.argv[2] ?? 300);
const READ_EVERY = 50;
const SETTLE_MS = 2000;

const webProcessOf = (pid) => processTree(pid).slice(1).find((child) => {
  try {
    return readFileSync(`/proc/${child}/cmdline`, 'utf8').split('\0')[0].endsWith('/WebKitWebProcess');
  } catch {
    return false;
  }
});

function ussMiB(pid) {
  return ussKiB(pid) / 1024;
}

const xvfb = await startXvfb();
const session = await startHarness(makeUserHome(), xvfb.display).ready;
try {
  const webProcess = webProcessOf(session.pid);
  if (!webProcess) throw new Error('no web process runs below the harness');
  const readings = [];
  for (let match = 1; match <= MATCHES; match += 1) {
    await finishMatch(session);
    if (match === 1 || match % READ_EVERY === 0 || match === MATCHES) {
      await delay(SETTLE_MS);
      readings.push({ match, uss: ussMiB(webProcess) });
      console.log(`after match ${String(match).padStart(4)}: web process USS ${readings.at(-1).uss.toFixed(1)} MiB`);
    }
  }
  const [first, last] = [readings[0], readings.at(-1)];
  console.log(`growth from match ${first.match} to match ${last.match}: ${(last.uss - first.uss).toFixed(1)} MiB ` +
    `(load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')})`);
} finally {
  await session.quit();
  xvfb.stop();
}
