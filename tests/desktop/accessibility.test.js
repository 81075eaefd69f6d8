// What a screen reader finds of the real window: its accessibility tree, read over AT-SPI's own bus with gdbus,
// and what it hears, from a listener registered on that bus as a screen reader registers. GTK links the page's
// tree into the window and announces from 4.14 on; older GTK is held to what it does: a named window and web
// view with nothing under them, and the page's announcements refused as not available.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import {
  eventually, launchHarness, makeUserHome, noSessionBus, startSessionBus, startXvfb, xWindows,
} from './desktop-session.js';

const EVENTS_TOOL = process.env.ZORVANE_ATSPI_EVENTS ?? 'build/tests/zorvane_atspi_events';
const LINKED_SINCE = [4, 14];
const PAGE_TITLE = 'Zorvane - Modern & Sleek';
const CELL_NAME = /^Row \d+, column \d+, /;
/** AT-SPI's state bit for the object that has the keyboard focus. */
const FOCUSED_STATE = 12;
/** Far more than the page's tree holds on the game screen, so a walk that loops still ends. */
const MAX_WALK = 2000;

let xvfb;
let bus;
let address;
before(async () => {
  xvfb = await startXvfb();
  bus = await startSessionBus();
  // GTK finds AT-SPI's bus through the session bus, which starts it on first use.
  address = gdbus('--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus',
    '--method', 'org.a11y.Bus.GetAddress').match(/'([^']+)'/)[1];
});
after(() => {
  bus?.stop();
  xvfb?.stop();
});

function gdbus(...args) {
  return execFileSync('gdbus', ['call', ...args], {
    env: { PATH: process.env.PATH, DBUS_SESSION_BUS_ADDRESS: bus.address },
  }).toString();
}

const xdotool = (...args) => execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: xvfb.display } });

/** An accessible object's name and children (as [bus name, object path] pairs), and whether it has the focus. */
function accessible([name, path]) {
  const call = (method, ...args) => gdbus('--address', address, '--dest', name, '--object-path', path, '--method', method, ...args);
  const property = (key) => call('org.freedesktop.DBus.Properties.Get', 'org.a11y.atspi.Accessible', key);
  const low = Number(call('org.a11y.atspi.Accessible.GetState').match(/\[uint32 (\d+),/)[1]);
  return {
    // GLib quotes a text that holds an apostrophe in double quotes.
    name: property('Name').match(/<(['"])(.*)\1>/)[2],
    isFocused: (low & (1 << FOCUSED_STATE)) !== 0,
    // One by one, as screen readers ask: WebKit's document answers GetChildren with none.
    children: Array.from({ length: Number(property('ChildCount').match(/<(\d+)>/)[1]) }, (_, index) => {
      const [, childName, childPath] = call('org.a11y.atspi.Accessible.GetChildAtIndex', String(index))
        .match(/\('([^']+)', objectpath '([^']+)'\)/);
      return [childName, childPath];
    }),
  };
}

/** The window named "Zorvane" among the applications on the bus, once it has joined. */
function findWindow() {
  const desktop = ['org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root'];
  // An application that has ended may stay listed a while, and its calls fail; it has no window to give.
  const windowsOf = (application) => {
    try {
      return accessible(application).children.map(accessible);
    } catch {
      return [];
    }
  };
  // The window joins the tree on its own schedule; until then a call may find no registry or no window yet.
  const find = () => {
    try {
      return accessible(desktop).children.flatMap(windowsOf).find((child) => child.name === 'Zorvane');
    } catch {
      return undefined;
    }
  };
  return eventually(find, 'the window in the accessibility tree');
}

/** Every object under `root`, breadth first, as {name, isFocused}. */
function descendants(root) {
  const found = [];
  const queue = [...root.children];
  while (queue.length > 0 && found.length < MAX_WALK) {
    const node = accessible(queue.shift());
    found.push({ name: node.name, isFocused: node.isFocused });
    queue.push(...node.children);
  }
  return found;
}

const webViewOf = async () => accessible((await findWindow()).children[0]);

const isLinked = ([major, minor]) => major > LINKED_SINCE[0] || (major === LINKED_SINCE[0] && minor >= LINKED_SINCE[1]);

/** Starts the listener; `heard()` gives the announcements' texts so far, `stop()` ends it. */
async function listenForAnnouncements() {
  const listener = spawn(EVENTS_TOOL, [address, 'object:announcement'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const texts = [];
  const lines = createInterface({ input: listener.stdout });
  const registered = new Promise((resolve, reject) => {
    lines.on('line', (line) => {
      const event = JSON.parse(line);
      if (event.registered) resolve();
      else if (event.member === 'Announcement') texts.push(event.text);
    });
    listener.on('exit', (code) => reject(new Error(`the listener exited with ${code}`)));
  });
  await registered;
  return { heard: () => [...texts], stop: () => listener.stdin.end() };
}

async function openWindow(user = makeUserHome(), busAddress = bus.address) {
  const session = await launchHarness(user, xvfb.display, busAddress);
  // WebKitGTK 2.52 says the page has loaded before its deferred script has started the page.
  await eventually(() => session.evaluate("return document.readyState === 'complete'"), 'the page to start');
  const { gtk } = await session.toolkit();
  return { session, gtk, linked: isLinked(gtk) };
}

/** What the page hears when it asks the host to announce. */
const announceAnswer = (session) => session.evaluate(`
  try { await zorvane.invoke('announce', { text: 'Hello', priority: 'medium' }); return 'announced'; }
  catch (error) { return error.message; }`);

const olderToolkitAnswer = ([major, minor]) =>
  `announce is not available: GTK ${major}.${minor} has no announcements; they came in GTK 4.14`;

describe('a keyboard match in the real window, as a screen reader meets it', () => {
  let listener;
  let window;
  // Registered before the window opens, so GTK knows from its start that someone listens.
  before(async () => {
    listener = await listenForAnnouncements();
    window = await openWindow();
  });
  after(async () => {
    await window?.session.quit();
    listener?.stop();
  });

  test('the window and its web view are named "Zorvane", and WebKit\'s key-binding view is not shown', async () => {
    const found = await findWindow();
    assert.deepEqual(found.children.map((child) => accessible(child).name), ['Zorvane']);
    // Linked, the one child is the page's side of the socket; unlinked, there is nothing under the web view.
    assert.equal((await webViewOf()).children.length, window.linked ? 1 : 0, `GTK ${window.gtk.join('.')}`);
  });

  test('at launch the focus is on "Game Modes", where the page and the window both put it', async () => {
    assert.deepEqual(await window.session.evaluate('return [document.activeElement.id, document.hasFocus()]'),
      ['modes-btn', true]);
    assert.deepEqual(await window.session.windowFocus(), { widget: 'WebKitWebView', active: true });
    if (!window.linked) return;
    const webView = await webViewOf();
    // Breadth first, the last object with the focus is the deepest: the scroll pane and the document hold it too.
    const focused = await eventually(() => descendants(webView).filter((node) => node.isFocused).at(-1), 'the focus');
    assert.equal(focused.name, 'Game Modes');
  });

  const SENTENCES = [
    "Player's Turn (X)",
    "X in row 1, column 1. P2's Turn (O)",
    "O in row 2, column 1. Player's Turn (X)",
    "X in row 1, column 2. P2's Turn (O)",
    "O in row 2, column 2. Player's Turn (X)",
    'X in row 1, column 3. PLAYER (X) WINS!',
  ];

  test('the moves, each next turn and the result are announced on the accessibility bus', async () => {
    const windows = xWindows(xvfb.display);
    // "Game Modes", "2 players", then X and O take turns on the cell under the focus.
    windows.pressIn(await windows.shown('Zorvane'), 'Return');
    xdotool('key', 'Return', 'Return', 'Down', 'Return', 'Up', 'Right', 'Return', 'Down', 'Return', 'Up', 'Right', 'Return');
    await eventually(() => window.session.evaluate(
      `return document.getElementById('announcer').textContent === ${JSON.stringify(SENTENCES.at(-1))}`), 'the result');
    if (window.linked) {
      await eventually(() => listener.heard().length >= SENTENCES.length, 'the announcements');
      assert.deepEqual(listener.heard(), SENTENCES);
      return;
    }
    assert.equal(await announceAnswer(window.session), olderToolkitAnswer(window.gtk));
    assert.deepEqual(listener.heard(), []);
  });
});

describe('the board in the real window', () => {
  let window;
  before(async () => { window = await openWindow(); });
  after(async () => { await window?.session.quit(); });

  test('the page\'s document and the board\'s cells are reachable under the window where GTK links them', async () => {
    // "Game Modes", "2 players", and X on the cell the board focuses first, the last move made.
    const windows = xWindows(xvfb.display);
    windows.pressIn(await windows.shown('Zorvane'), 'Return');
    xdotool('key', 'Return', 'Return');
    const webView = await webViewOf();
    if (!window.linked) {
      assert.deepEqual(webView.children, [], `GTK ${window.gtk.join('.')} links nothing under the web view`);
      return;
    }
    const nodes = await eventually(() => {
      const all = descendants(webView);
      return all.some((node) => node.name === 'Row 1, column 1, X, last move') && all;
    }, 'the board under the web view');
    assert.ok(nodes.some((node) => node.name === PAGE_TITLE), 'the page\'s document');
    const cells = nodes.filter((node) => CELL_NAME.test(node.name)).map((node) => node.name);
    assert.deepEqual(cells, Array.from({ length: 9 }, (_, cell) => {
      const [row, column] = [Math.floor(cell / 3) + 1, (cell % 3) + 1];
      return `Row ${row}, column ${column}, ${cell === 0 ? 'X, last move' : 'empty'}`;
    }));
  });
});

describe('a window with no accessibility bus', () => {
  let window;
  before(async () => {
    const user = makeUserHome();
    window = await openWindow(user, noSessionBus(user));
  });
  after(async () => { await window?.session.quit(); });

  test('announce answers that it cannot, and the window goes on', async () => {
    const expected = window.linked ? 'announce is not available: there is no accessibility bus' : olderToolkitAnswer(window.gtk);
    assert.equal(await announceAnswer(window.session), expected);
    assert.equal(await window.session.evaluate('return document.title'), PAGE_TITLE);
  });
});
