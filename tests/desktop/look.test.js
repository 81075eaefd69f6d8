// The look in the real window, read from the display's pixels: the parts GTK draws (a seat's select popup, the file
// chooser) take the page's look, and the desktop's colour preference, from GTK's settings or the settings portal,
// sets the page's look while it runs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import {
  eventually, inPage, launchHarness, makeUserHome, noSessionBus, startSessionBus, startWindowManager, startXvfb,
} from './desktop-session.js';
import { changedBetween, medianLuminance, readScreen, screenFile } from './frame-buffer.js';

const FAKE_PORTAL = process.env.ZORVANE_FAKE_PORTAL ?? 'build/tests/zorvane_fake_portal';
const WINDOW_TITLE = 'Zorvane';
/**
 * Below this a background reads as dark, above the other as light: GTK's and the page's own are far from both, the
 * light page under a dialog's backdrop at about 0.4 the nearest.
 */
const DARK_AT_MOST = 0.2;
const LIGHT_AT_LEAST = 0.35;
/** A popup of four options covers far more than the select's own focus ring or hover. */
const POPUP_PIXELS = 3000;
const COLOR_SCHEME = Object.freeze({ none: 0, dark: 1, light: 2 });

let xvfb;
let manager;
let frameBuffer;
before(async () => {
  const folder = mkdtempSync(join(tmpdir(), 'zorvane-screen-'));
  xvfb = await startXvfb({ frameBufferDir: folder });
  frameBuffer = screenFile(folder);
  manager = await startWindowManager(xvfb.display);
});
after(() => {
  manager?.stop();
  xvfb?.stop();
});

const xdotool = (...args) => execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: xvfb.display } })
  .toString().trim();

/** Where a window titled so is on screen: its id and box. */
async function windowBox(title) {
  const id = await eventually(() => {
    try {
      return xdotool('search', '--onlyvisible', '--name', `^${title}$`).split('\n')[0];
    } catch {
      return null;
    }
  }, `a window titled ${title}`);
  const geometry = Object.fromEntries(xdotool('getwindowgeometry', '--shell', id).split('\n')
    .map((line) => line.split('=')).map(([key, value]) => [key, Number(value)]));
  return { id, left: geometry.X, top: geometry.Y, right: geometry.X + geometry.WIDTH, bottom: geometry.Y + geometry.HEIGHT };
}

const setLook = (session, look) => session.evaluate(`
  const choice = document.getElementById('look-choice');
  choice.value = ${JSON.stringify(look)};
  choice.dispatchEvent(new Event('change'));
  return document.documentElement.dataset.look;`);

const isSameColour = (colour, other) => colour.every((value, channel) => Math.abs(value - other[channel]) <= 8);

/** Readings, a tenth of a second apart, that must agree before a box of the screen counts as still. */
const STILL_READINGS = 4;

/**
 * The screen once a box of it has stayed the same over several readings and a point of it shows the colour the page
 * gives it: the window has painted what the page shows, where it may otherwise still show an earlier frame.
 */
function settledScreen(box, point, colour) {
  let last = readScreen(frameBuffer);
  let stillFor = 0;
  return eventually(() => {
    const now = readScreen(frameBuffer);
    const isStill = changedBetween(last, now, box).count === 0 && isSameColour(now.at(point.x, point.y), colour);
    stillFor = isStill ? stillFor + 1 : 0;
    last = now;
    return stillFor >= STILL_READINGS ? now : null;
  }, 'the screen to settle');
}

/**
 * Opens the first seat's select of the seats dialog with a click on the screen, as a person does, and answers the
 * median luminance of the box the popup changed; closes it with Escape.
 */
async function seatPopupLuminance(session) {
  const window = await windowBox(WINDOW_TITLE);
  const select = await session.evaluate(`
    document.getAnimations().forEach((animation) => animation.finish());
    const box = document.getElementById('seat-choice-1').getBoundingClientRect();
    const start = document.getElementById('seats-start-btn');
    const startBox = start.getBoundingClientRect();
    return {
      left: box.left, top: box.top, right: box.right, bottom: box.bottom,
      start: { x: (startBox.left + startBox.right) / 2, y: (startBox.top + startBox.bottom) / 2 },
      startColour: getComputedStyle(start).backgroundColor.match(/\\d+/g).map(Number),
    };`);
  const x = Math.round(window.left + (select.left + select.right) / 2);
  const y = Math.round(window.top + (select.top + select.bottom) / 2);
  xdotool('mousemove', '--sync', String(x), String(y));
  xdotool('windowfocus', '--sync', window.id);
  const around = { left: x - 250, right: x + 250, top: y - 250, bottom: y + 250 };
  /* The dialog's "Start", in the accent colour, is drawn where the main menu beneath has none. */
  const startPoint = { x: Math.round(window.left + select.start.x), y: Math.round(window.top + select.start.y) };
  const shut = await settledScreen(around, startPoint, select.startColour);
  xdotool('click', '1');
  const popup = await eventually(() => {
    const screen = readScreen(frameBuffer);
    const changed = changedBetween(shut, screen, around);
    return changed.count > POPUP_PIXELS ? { ...changed, screen } : null;
  }, 'the seat popup to open');
  xdotool('key', 'Escape');
  await eventually(() => changedBetween(shut, readScreen(frameBuffer), around).count < POPUP_PIXELS, 'the popup to close');
  return medianLuminance(popup.screen, popup.box);
}

/** Opens the library's "Open" and answers the median luminance of the chooser's window; closes it with Escape. */
async function chooserLuminance(session) {
  const beneath = readScreen(frameBuffer);
  await session.evaluate(`document.getElementById('replays-btn').click();
    document.getElementById('import-replay-btn').click();`);
  const title = await eventually(async () => (await session.toplevels()).find((shown) => shown !== WINDOW_TITLE),
    'the file chooser');
  const chooser = await windowBox(title);
  /* Drawn once most of its box differs from the game's window beneath, which it covers. */
  const area = (chooser.right - chooser.left) * (chooser.bottom - chooser.top);
  const drawn = await eventually(() => {
    const now = readScreen(frameBuffer);
    return changedBetween(beneath, now, chooser).count > area / 2 ? now : null;
  }, 'the chooser to be drawn');
  const luminance = medianLuminance(drawn, chooser);
  xdotool('mousemove', '--window', chooser.id, '20', '20');
  xdotool('windowfocus', '--sync', chooser.id);
  xdotool('key', 'Escape');
  await eventually(async () => (await session.toplevels()).length === 1, 'the file chooser to close');
  await session.evaluate("document.querySelector('#replays-modal .close-modal-btn').click();");
  return luminance;
}

/** Whether the game's window, where the page's background is most of it, comes to show that luminance. */
async function windowComesTo(isSo) {
  const window = await windowBox(WINDOW_TITLE);
  return eventually(() => isSo(medianLuminance(readScreen(frameBuffer), window)), 'the window to be drawn so');
}

const isDark = (luminance) => luminance <= DARK_AT_MOST;
const isLight = (luminance) => luminance >= LIGHT_AT_LEAST;

describe('the parts GTK draws take the page\'s look', () => {
  let session;
  before(async () => {
    session = await launchHarness(makeUserHome(), xvfb.display);
    await inPage(session, `click('#modes-btn'); click('.mode-select-btn[data-players="3"]');`);
  });
  after(async () => { await session?.quit(); });

  const LOOKS = [{ look: 'dark', isSo: isDark }, { look: 'light', isSo: isLight }, { look: 'dark', isSo: isDark }];
  for (const { look, isSo } of LOOKS) {
    test(`with the ${look} look, a seat's popup and the file chooser are ${look}`, async () => {
      assert.equal(await setLook(session, look), look);
      await windowComesTo(isSo);
      const popup = await seatPopupLuminance(session);
      assert.ok(isSo(popup), `the popup's background has luminance ${popup}`);
      const chooser = await chooserLuminance(session);
      assert.ok(isSo(chooser), `the chooser's background has luminance ${chooser}`);
      await inPage(session, `if (!isShown('seats-modal')) { click('#modes-btn'); click('.mode-select-btn[data-players="3"]'); }`);
    });
  }
});

/** A user whose GTK settings name a theme, or ask for its dark variant. */
function userWithGtkSettings(settings) {
  const user = makeUserHome();
  mkdirSync(join(user.home, 'config', 'gtk-4.0'), { recursive: true });
  writeFileSync(join(user.home, 'config', 'gtk-4.0', 'settings.ini'), `[Settings]\n${settings}\n`);
  return user;
}

const pageLook = (session) => session.evaluate('return document.documentElement.dataset.look');

describe('"System" follows the desktop\'s colour preference', () => {
  const GTK_SETTINGS = [
    { settings: 'gtk-theme-name=Adwaita', look: 'light' },
    { settings: 'gtk-theme-name=Adwaita-dark', look: 'dark' },
    { settings: 'gtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=true', look: 'dark' },
  ];
  for (const { settings, look } of GTK_SETTINGS) {
    test(`with no portal, GTK's settings "${settings.replace('\n', ', ')}" give the ${look} look`, async () => {
      const user = userWithGtkSettings(settings);
      const session = await launchHarness(user, xvfb.display, noSessionBus(user));
      try {
        assert.equal(await pageLook(session), look);
      } finally {
        await session.quit();
      }
    });
  }

  test('the settings portal\'s color-scheme sets the look at start and each time it changes', async () => {
    const bus = await startSessionBus();
    const portal = spawn(FAKE_PORTAL, [bus.address, String(COLOR_SCHEME.light)], { stdio: ['pipe', 'pipe', 'inherit'] });
    const said = createInterface({ input: portal.stdout })[Symbol.asyncIterator]();
    let session;
    try {
      assert.deepEqual(JSON.parse((await said.next()).value), { ready: true });
      /* A theme named dark in GTK's settings: the portal, where there is one, is what the desktop says. */
      session = await launchHarness(userWithGtkSettings('gtk-theme-name=Adwaita-dark'), xvfb.display, bus.address);
      await eventually(async () => (await pageLook(session)) === 'light', 'the portal\'s light look');
      await windowComesTo(isLight);
      for (const [scheme, look] of [[COLOR_SCHEME.dark, 'dark'], [COLOR_SCHEME.light, 'light'], [COLOR_SCHEME.none, 'dark']]) {
        portal.stdin.write(`${scheme}\n`);
        assert.deepEqual(JSON.parse((await said.next()).value), { changed: scheme });
        await eventually(async () => (await pageLook(session)) === look, `the ${look} look after ${scheme}`);
      }
      await windowComesTo(isDark);
      assert.equal(await setLook(session, 'light'), 'light');
      portal.stdin.write(`${COLOR_SCHEME.dark}\n`);
      await said.next();
      assert.equal(await session.evaluate(`
        await new Promise((resolve) => setTimeout(resolve, 0));
        return document.documentElement.dataset.look;`), 'light', 'a look chosen in Settings holds');
    } finally {
      await session?.quit();
      portal.stdin.end();
      bus.stop();
    }
  });
});
