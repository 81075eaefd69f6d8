// The large boards' hard search runs in a worker of its own, which costs the web process a thread and a
// script engine: it is started by the first hard search, not with the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { descendants, eventually, inPage, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

/** The name WebKit gives a worker's thread, as the kernel keeps it (its first 15 bytes). */
const WORKER_THREAD = 'WebCore: Worker';

const webProcessOf = (pid) => descendants(pid).find((child) => {
  try {
    return readFileSync(`/proc/${child}/cmdline`, 'utf8').split('\0')[0].endsWith('/WebKitWebProcess');
  } catch {
    return false;
  }
});

const workerThreads = (pid) => readdirSync(`/proc/${pid}/task`).filter((thread) => {
  try {
    return readFileSync(`/proc/${pid}/task/${thread}/comm`, 'utf8').trim() === WORKER_THREAD;
  } catch {
    return false;
  }
}).length;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

test('the hard search worker starts with the first hard move on a large board, not with the page', async () => {
  const session = await launchHarness(makeUserHome(), xvfb.display);
  try {
    const webProcess = webProcessOf(session.pid);
    assert.ok(webProcess, 'the web process is running');
    await inPage(session, `
      click('#modes-btn');
      click('.mode-select-btn[data-players="3"]');
      click('#seats-start-btn');
      clickCells([12, 0, 24]);`);
    assert.equal(workerThreads(webProcess), 0, 'a match of people on a large board starts no worker');
    await inPage(session, `
      click('#hamburger-icon');
      click('#quit-to-main-menu-btn');
      click('#modes-btn');
      click('.mode-select-btn[data-players="3"]');
      document.querySelector('#seats-modal select[data-seat="1"]').value = 'hard';
      click('#seats-start-btn');
      clickCells([12]);`);
    await eventually(() => workerThreads(webProcess) === 1, 'the worker to start for the hard computer');
  } finally {
    assert.equal(await session.quit(), 0);
  }
});
