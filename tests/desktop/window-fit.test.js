// The real window fits the game screen at its default size, and will not shrink below the size the page needs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { eventually, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

const MINIMUM = { width: 480, height: 540 };

/** A match started by clicks, then where the parts that must be seen lie against the viewport. */
const GAME_SCREEN_FIT = `
  if (!document.getElementById('main-menu').classList.contains('hidden')) {
    document.getElementById('modes-btn').click();
    document.querySelector('.mode-select-btn[data-players="2"]').click();
  }
  const inside = (id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return box.width > 0 && box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
  };
  const container = document.querySelector('.game-container');
  return {
    viewport: [innerWidth, innerHeight],
    turnLine: inside('turn-indicator-container'),
    board: inside('game-board'),
    scores: inside('scores-container'),
    scrolls: container.scrollHeight > container.clientHeight,
  };
`;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

describe('the window and the game screen', () => {
  let session;
  before(async () => { session = await launchHarness(makeUserHome(), xvfb.display); });
  after(async () => { await session?.quit(); });

  test('at its default size the whole game screen shows, the turn line included, without scrolling', async () => {
    assert.deepEqual(await session.evaluate(GAME_SCREEN_FIT), {
      viewport: [1000, 700], turnLine: true, board: true, scores: true, scrolls: false,
    });
  });

  test('asked to shrink below its minimum, the window stays at the minimum and the screen still fits', async () => {
    const env = { ...process.env, DISPLAY: xvfb.display };
    const [windowId] = execFileSync('xdotool', ['search', '--name', '^Zorvane$'], { env }).toString().trim().split('\n');
    execFileSync('xdotool', ['windowsize', windowId, '200', '200'], { env });
    /* The X server takes any size at once; the window then puts itself back to its minimum, and the page follows. */
    let last = null;
    await eventually(async () => {
      const facts = await session.windowFacts();
      const viewport = await session.evaluate('return [innerWidth, innerHeight]');
      last = { client: [facts.clientWidth, facts.clientHeight], viewport };
      return [...last.client, ...viewport].join() === [MINIMUM.width, MINIMUM.height, MINIMUM.width, MINIMUM.height].join();
    }, 'the window to settle at its minimum').catch((error) => {
      throw new Error(`${error.message}; last seen ${JSON.stringify(last)}`);
    });
    assert.deepEqual(await session.evaluate(GAME_SCREEN_FIT), {
      viewport: [MINIMUM.width, MINIMUM.height], turnLine: true, board: true, scores: true, scrolls: false,
    });
  });
});
