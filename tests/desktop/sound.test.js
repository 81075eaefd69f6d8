// Sound in the real window on a machine with no sound device (this one's session has no sound server, and its
// ALSA no card): a match played by keys, with sound on, makes its sounds and says nothing about it, neither on the
// page's console nor on the program's standard error.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  eventually, launchHarness, makeUserHome, startSessionBus, startWindowManager, startXvfb,
} from './desktop-session.js';

let xvfb;
let manager;
let bus;
/* A session bus as every desktop has: without one the sound server's client asks for one and says so. */
before(async () => {
  xvfb = await startXvfb();
  manager = await startWindowManager(xvfb.display);
  bus = await startSessionBus();
});
after(() => {
  bus?.stop();
  manager?.stop();
  xvfb?.stop();
});

/** Everything the page could say, kept from now on: the console's every kind, errors and refused promises. */
const LISTEN_TO_THE_PAGE = `
  window.said = [];
  for (const kind of ['log', 'info', 'warn', 'error', 'debug']) {
    console[kind] = (...parts) => window.said.push(kind + ': ' + parts.join(' '));
  }
  window.addEventListener('error', (event) => window.said.push('error event: ' + event.message));
  window.addEventListener('unhandledrejection', (event) => window.said.push('refused: ' + event.reason));
  window.contextsMade = 0;
  if (window.AudioContext) {
    const PageAudioContext = window.AudioContext;
    window.AudioContext = class extends PageAudioContext {
      constructor(...options) {
        window.contextsMade += 1;
        super(...options);
      }
    };
  }
  return { hasWebAudio: typeof PageAudioContext !== 'undefined' || Boolean(window.AudioContext), sound: document.getElementById('sound-switch').getAttribute('aria-checked') };`;

/** From the main menu: "Game Modes", "2 Players", then the first seat takes the top row while the second answers. */
const WINNING_KEYS = [['Return'], ['Return'], ['Return'], ['Down'], ['Return'], ['Up', 'Right'], ['Return'], ['Down'],
  ['Return'], ['Up', 'Right'], ['Return']];

test('a match with sound on, and no sound device, makes its sounds and logs nothing', async () => {
  const session = await launchHarness(makeUserHome(), xvfb.display, bus.address);
  try {
    await eventually(() => session.evaluate("return document.readyState === 'complete'"), 'the page to start');
    const listening = await session.evaluate(LISTEN_TO_THE_PAGE);
    assert.deepEqual(listening, { hasWebAudio: true, sound: 'true' });
    const env = { ...process.env, DISPLAY: xvfb.display };
    const xdotool = (...args) => execFileSync('xdotool', args, { env });
    const [window] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Zorvane$'], { env })
      .toString().trim().split('\n');
    xdotool('mousemove', '--window', window, '--sync', '500', '20');
    xdotool('windowfocus', '--sync', window);
    const stderrBefore = session.stderr();
    for (const keys of WINNING_KEYS) xdotool('key', ...keys);
    await eventually(() => session.evaluate(
      "return !document.getElementById('game-over-modal').classList.contains('hidden')"), 'the game-over dialog');
    /* The ending's notes are started a moment after the last move's; a turn of the page's loop later they have. */
    const heard = await session.evaluate(`
      await new Promise((resolve) => setTimeout(resolve, 500));
      return { said: window.said, contextsMade: window.contextsMade };`);
    assert.deepEqual(heard, { said: [], contextsMade: 1 });
    assert.equal(session.stderr().slice(stderrBefore.length), '', 'the program wrote nothing on standard error');
  } finally {
    await session.quit();
  }
});
