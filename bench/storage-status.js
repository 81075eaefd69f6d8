// What the page's storage question costs the window: one run of the real host (the test harness) under a
// private Xvfb, where the page asks `storageStatus` N times, in a row (each after the last answer) or all at
// once, while this script keeps asking the window's own thread for its facts. It prints how long the N
// answers took and how long the window's thread took to answer meanwhile, against the same round trip when
// the page asks nothing.
//   cmake --build build --target zorvane_harness
//   node bench/storage-status.js [calls] [in-a-row|at-once]   (1000 in a row when not given;
//   ZORVANE_HARNESS overrides the harness)
import { launchHarness, makeUserHome, startXvfb } from '../tests/desktop/desktop-session.js';

const CALLS = Number(process.argv[2] ?? 1000);
const MODE = process.argv[3] ?? 'in-a-row';
const IDLE_PINGS = 50;
const ASKING = {
  'in-a-row': `for (let call = 0; call < ${CALLS}; call += 1) await window.zorvane.invoke('storageStatus');`,
  'at-once': `await Promise.all(Array.from({ length: ${CALLS} }, () => window.zorvane.invoke('storageStatus')));`,
};

/**
 * Asks the window's thread for its facts, then whether `isDone`, again and again until it is; answers the
 * round trips of both in ms, since either may be the one held up.
 */
async function pingUntil(session, isDone) {
  const trips = [];
  const timed = async (ask) => {
    const started = performance.now();
    const answer = await ask();
    trips.push(performance.now() - started);
    return answer;
  };
  while (!(await timed(isDone))) await timed(() => session.windowFacts());
  return trips;
}

function summary(trips) {
  const sorted = [...trips].sort((a, b) => a - b);
  const at = (fraction) => sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))].toFixed(1);
  return `median ${at(0.5)} ms, 99th ${at(0.99)} ms, longest ${sorted.at(-1).toFixed(1)} ms over ${sorted.length} round trips`;
}

const xvfb = await startXvfb();
try {
  const session = await launchHarness(makeUserHome(), xvfb.display);
  try {
    let idlePings = 0;
    const idle = await pingUntil(session, () => idlePings++ >= IDLE_PINGS);
    /* The page starts asking before this answer comes back, so its round trip counts too. */
    const starting = performance.now();
    await session.evaluate(`
      window.benchResult = null;
      (async () => {
        const started = performance.now();
        ${ASKING[MODE]}
        window.benchResult = performance.now() - started;
      })();`);
    const startTrip = performance.now() - starting;
    const busy = [startTrip, ...await pingUntil(session, () => session.evaluate('return window.benchResult !== null;'))];
    const took = await session.evaluate('return window.benchResult;');
    console.log(`${CALLS} storageStatus calls ${MODE.replaceAll('-', ' ')}: ${took.toFixed(0)} ms (${(took / CALLS).toFixed(2)} ms each)`);
    console.log(`window's thread, page idle: ${summary(idle)}`);
    console.log(`window's thread, during the calls: ${summary(busy)}`);
  } finally {
    await session.quit();
  }
} finally {
  xvfb.stop();
}
