// Asked to end, the real program ends at every stage and leaves nothing of itself running: SIGTERM and SIGINT
// end a start held up before any window exists, and a quit with a web process that does not answer ends that
// process, with the sandbox it runs in, rather than waiting on it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import {
  PROGRAM, descendants, eventually, isRunning, makeUserHome, startHarness, startXvfb, userEnv,
} from './desktop-session.js';

const QUIT_SIGNALS = ['SIGTERM', 'SIGINT'];
/** Generous for a program that ends at once, or within the two seconds the web process is given. */
const ENDS_WITHIN_MS = 8_000;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

/** How the process ended: its exit status, the signal that ended it, or 'still running' past the bound. */
const endingOf = (exited) => Promise.race([exited, delay(ENDS_WITHIN_MS, 'still running', { ref: false })]);

/**
 * A session bus that takes a connection and never answers, as a broken or overloaded one does: GLib then waits on
 * it for ever. Gives its address and a promise of the first connection.
 */
async function silentBus(user) {
  const path = join(user.home, 'silent-bus');
  const sockets = [];
  let connected;
  const firstConnection = new Promise((resolve) => { connected = resolve; });
  const server = createServer((socket) => {
    sockets.push(socket);
    connected();
  });
  await new Promise((resolve) => server.listen(path, resolve));
  return {
    address: `unix:path=${path}`,
    firstConnection,
    stop: () => {
      sockets.forEach((socket) => socket.destroy());
      server.close();
    },
  };
}

function startProgram(env) {
  const child = spawn(PROGRAM, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
  return { pid: child.pid, exited, stderr: () => stderr, kill: (signal) => child.kill(signal) };
}

const programOf = (pid) => {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
  } catch {
    return '';
  }
};

/** The web process below the program, inside WebKit's sandbox. */
const webProcessOf = (pid) => descendants(pid).find((process) => programOf(process).endsWith('/WebKitWebProcess'));

describe('a start held up before any window exists', () => {
  for (const signal of QUIT_SIGNALS) {
    test(`held up on the session bus, ${signal} ends it with status 0 and nothing of it left running`, async () => {
      const user = makeUserHome();
      const bus = await silentBus(user);
      const program = startProgram(userEnv(user, xvfb.display, bus.address));
      let started = [];
      try {
        await bus.firstConnection;
        started = descendants(program.pid);
        process.kill(program.pid, signal);
        assert.equal(await endingOf(program.exited), 0, program.stderr());
        await eventually(() => !started.some(isRunning), 'what it started to end', ENDS_WITHIN_MS);
      } finally {
        program.kill('SIGKILL');
        for (const child of started.filter(isRunning)) process.kill(child, 'SIGKILL');
        bus.stop();
      }
    });
  }
});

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
