// Asked to end, the real program ends and leaves nothing of itself running: a quit with a web process that does
// not answer ends that process, with the sandbox it runs in, rather than waiting on it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { setTimeout as delay } from 'node:timers/promises';
import {
  descendants, eventually, isRunning, makeUserHome, startHarness, startXvfb,
} from './desktop-session.js';

const QUIT_SIGNALS = ['SIGTERM', 'SIGINT'];
/** Generous for a program that ends within the two seconds the web process is given. */
const ENDS_WITHIN_MS = 8_000;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

/** How the process ended: its exit status, the signal that ended it, or 'still running' past the bound. */
const endingOf = (exited) => Promise.race([exited, delay(ENDS_WITHIN_MS, 'still running', { ref: false })]);

const programOf = (pid) => {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
  } catch {
    return '';
  }
};

/** The web process below the program, inside WebKit's sandbox. */
const webProcessOf = (pid) => descendants(pid).find((process) => programOf(process).endsWith('/WebKitWebProcess'));

describe('a quit while the web process does not answer', () => {
  for (const signal of QUIT_SIGNALS) {
    test(`${signal} with the web process stopped ends the program, the web process and every helper`, async () => {
      const started = startHarness(makeUserHome(), xvfb.display);
      const session = await started.ready;
      const helpers = descendants(session.pid);
      try {
        const stopped = webProcessOf(session.pid);
        assert.ok(stopped, 'the web process is running');
        process.kill(stopped, 'SIGSTOP');
        await eventually(() => readFileSync(`/proc/${stopped}/stat`, 'utf8').includes(') T '), 'the web process to stop');
        process.kill(session.pid, signal);
        assert.equal(await endingOf(started.exited), 0, session.stderr());
        assert.deepEqual(helpers.filter(isRunning), []);
        assert.match(session.stderr(), /the web view's process had not ended 2 s after the window closed; it was ended/);
      } finally {
        session.kill();
        /* Left running by a program that does not end them, they must not outlive the test. */
        for (const helper of helpers.filter(isRunning)) process.kill(helper, 'SIGKILL');
      }
    });
  }
});
