// The real window, web view and page-to-host bridge, under a private Xvfb.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  PROGRAM, eventually, launchHarness, makeUserHome, startSessionBus, startXvfb, userEnv,
} from './desktop-session.js';

const PAGE_DIR = process.env.ZORVANE_PAGE_DIR ?? 'build/page';

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

describe('one run of the window', () => {
  const user = makeUserHome();
  let session;
  before(async () => { session = await launchHarness(user, xvfb.display); });
  after(async () => { await session?.quit(); });

  // First, before any other script: every test's first click relies on the page having started when the harness
  // says it is ready.
  test("when the harness says the page is ready, the page's own script has run", async () => {
    const started = await session.evaluate(`return { state: document.readyState, bridge: typeof window.zorvane?.invoke }`);
    assert.deepEqual(started, { state: 'complete', bridge: 'function' });
  });

  test('the window is titled Zorvane and its client area and viewport are 1000 x 700', async () => {
    const facts = await session.windowFacts();
    assert.equal(facts.title, 'Zorvane');
    assert.deepEqual([facts.clientWidth, facts.clientHeight], [1000, 700]);
    const viewport = await session.evaluate('return [innerWidth, innerHeight, devicePixelRatio]');
    assert.deepEqual(viewport.slice(0, 2), [1000, 700]);
  });

  test('the page is the built page, served from the program under its own origin', async () => {
    const built = readFileSync(join(PAGE_DIR, 'index.html'), 'utf8');
    const builtPolicy = built.match(/http-equiv="Content-Security-Policy" content="([^"]+)"/)[1];
    const page = await session.evaluate(`return {
      href: location.href,
      title: document.title,
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
      menuShown: !document.getElementById('main-menu').classList.contains('hidden'),
    }`);
    assert.equal(page.href, 'zorvane://app/index.html');
    assert.equal(page.title, 'Zorvane - Modern & Sleek');
    assert.equal(page.policy, builtPolicy);
    assert.equal(page.menuShown, true);
  });

  // Each file must come back as itself: a host that answered every address with the entry page
  // would still show the page, with its fonts silently replaced. The policy lets only fonts be
  // fetched, so fonts are what the page loads here.
  test('every page file, fonts too, is served as itself', async () => {
    const seen = await session.evaluate(`
      const settle = (promise) => promise.then((value) => value, (error) => String(error));
      const faces = await settle(document.fonts.load('700 16px Inter').then((loaded) => loaded.map((f) => f.status)));
      await document.fonts.ready;
      const probe = new FontFace('ZorvaneProbe', 'url(/fonts/inter-700.woff2?v=1)');
      const probed = await settle(probe.load().then((face) => face.status));
      return { faces, rendered: document.fonts.check('700 16px Inter'), probed };`);
    assert.deepEqual(seen, { faces: ['loaded'], rendered: true, probed: 'loaded' });
  });

  test('greet answers through the page-to-host bridge', async () => {
    const answers = await session.evaluate(`
      const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: String(error.message ?? error) }));
      return {
        ada: await settle(zorvane.invoke('greet', { name: 'Ada' })),
        extra: await settle(zorvane.invoke('greet', { name: '<i>"Zoë"</i>', other: 1 })),
        number: await settle(zorvane.invoke('greet', { name: 42 })),
        missing: await settle(zorvane.invoke('greet', {})),
        unknown: await settle(zorvane.invoke('launch', { name: 'Ada' })),
      };`);
    assert.deepEqual(answers.ada, { value: "Hello, Ada! You've been greeted from C++!" });
    assert.deepEqual(answers.extra, { value: `Hello, <i>"Zoë"</i>! You've been greeted from C++!` });
    for (const rejected of [answers.number, answers.missing]) {
      assert.match(rejected.error, /`name`.*`greet`/);
    }
    assert.match(answers.unknown.error, /command launch not found/);
  });

  test('the bridge refuses a call too large or too deeply nested, and answers the next one', async () => {
    const answers = await session.evaluate(`
      const settle = (promise) => promise.then((value) => ({ value }), (error) => ({ error: String(error.message ?? error) }));
      const post = (text) => settle(webkit.messageHandlers.zorvane.postMessage(text));
      const depth = 150000;
      return {
        deepArrays: await post('{"command":"greet","args":' + '['.repeat(depth) + ']'.repeat(depth) + '}'),
        deepObjects: await post('{"command":"greet","args":' + '{"a":'.repeat(depth) + '1' + '}'.repeat(depth) + '}'),
        deepWithinSize: await post('{"command":"greet","args":' + '['.repeat(1000) + ']'.repeat(1000) + '}'),
        oversized: await settle(zorvane.invoke('greet', { name: 'a'.repeat(1024 * 1024) })),
        malformed: await post('{"command":'),
        after: await settle(zorvane.invoke('greet', { name: 'Ada' })),
      };`);
    assert.deepEqual(answers, {
      deepArrays: { error: 'refused: the message is larger than 32768 bytes' },
      deepObjects: { error: 'refused: the message is larger than 32768 bytes' },
      deepWithinSize: { error: 'refused: the message nests deeper than 64 levels' },
      oversized: { error: 'refused: the message is larger than 32768 bytes' },
      malformed: { error: 'malformed call: expected {command, args}' },
      after: { value: "Hello, Ada! You've been greeted from C++!" },
    });
  });

  test('the window never leaves the page', async () => {
    await session.evaluate(`
      location.href = 'https://example.com/';
      window.open('https://example.com/', '_blank');
      location.href = 'file:///etc/hostname';
      location.href = 'about:blank';
      const link = Object.assign(document.createElement('a'), { href: 'https://example.com/', target: '_blank' });
      document.body.append(link);
      link.click();
      link.remove();
      await new Promise((resolve) => setTimeout(resolve, 300));`);
    const facts = await session.windowFacts();
    assert.equal(facts.pageUri, 'zorvane://app/index.html');
    assert.equal(await session.evaluate('return document.title'), 'Zorvane - Modern & Sleek');
  });

  test('a data: download lands in the download folder and never overwrites', async () => {
    const download = `
      const link = Object.assign(document.createElement('a'), {
        href: 'data:application/json;charset=utf-8,%7B%22a%22%3A%20%22%E2%96%B3%22%7D#zorvane-replay-2026-12-15.json',
        download: 'zorvane-replay-2026-12-15.json',
      });
      document.body.append(link);
      link.click();
      link.remove();`;
    await session.evaluate(download);
    await eventually(() => readdirSync(user.downloads).includes('zorvane-replay-2026-12-15.json'), 'the first file');
    await session.evaluate(download);
    await eventually(() => readdirSync(user.downloads).includes('zorvane-replay-2026-12-15 (1).json'), 'the second file');
    const read = (name) => readFileSync(join(user.downloads, name), 'utf8');
    await eventually(() => read('zorvane-replay-2026-12-15 (1).json').length > 0, 'the second file to be written');
    assert.equal(read('zorvane-replay-2026-12-15.json'), '{"a": "△"}');
    assert.equal(read('zorvane-replay-2026-12-15 (1).json'), '{"a": "△"}');
    assert.deepEqual(readdirSync(user.downloads).sort(),
      ['zorvane-replay-2026-12-15 (1).json', 'zorvane-replay-2026-12-15.json']);
  });

  test('a file input for .json opens the file chooser', async () => {
    const before = await session.toplevels();
    await session.evaluate(`
      const input = Object.assign(document.createElement('input'), { type: 'file', accept: '.json' });
      document.body.append(input);
      input.click();`);
    const opened = await eventually(async () => {
      const now = await session.toplevels();
      return now.length > before.length && now;
    }, 'the file chooser');
    assert.equal(opened.length, before.length + 1);
  });
});

test('local storage written in one run is read in the next', async () => {
  const user = makeUserHome();
  const first = await launchHarness(user, xvfb.display);
  await first.evaluate(`localStorage.setItem('zorvaneProbe', 'kept "across" runs ✓')`);
  assert.equal(await first.quit(), 0);
  const second = await launchHarness(user, xvfb.display);
  const value = await second.evaluate(`return localStorage.getItem('zorvaneProbe')`);
  await second.quit();
  assert.equal(value, 'kept "across" runs ✓');
});

test('without a display the program ends with 101 and says why', () => {
  const user = makeUserHome();
  const run = spawnSync(PROGRAM, [], { env: userEnv(user, null), encoding: 'utf8', timeout: 30_000 });
  assert.equal(run.status, 101);
  assert.match(run.stderr, /an error occurred while running the application: cannot open a display/);
});

test('a second launch brings the running game forward instead of opening another window', async () => {
  const bus = await startSessionBus();
  const user = makeUserHome();
  const first = await launchHarness(user, xvfb.display, bus.address);
  try {
    const second = spawnSync(PROGRAM, [], { env: userEnv(user, xvfb.display, bus.address), encoding: 'utf8', timeout: 30_000 });
    assert.equal(second.status, 0, second.stderr);
    assert.deepEqual(await first.toplevels(), ['Zorvane']);
  } finally {
    await first.quit();
    bus.stop();
  }
});
