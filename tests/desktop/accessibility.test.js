// What a screen reader finds of the real window: its accessibility tree, read over AT-SPI's own bus with gdbus.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { eventually, launchHarness, makeUserHome, startSessionBus, startXvfb } from './desktop-session.js';

let xvfb;
let bus;
let session;
before(async () => {
  xvfb = await startXvfb();
  bus = await startSessionBus();
  session = await launchHarness(makeUserHome(), xvfb.display, bus.address);
});
after(async () => {
  await session?.quit();
  bus?.stop();
  xvfb?.stop();
});

const gdbus = (...args) => execFileSync('gdbus', ['call', ...args], {
  env: { PATH: process.env.PATH, DBUS_SESSION_BUS_ADDRESS: bus.address },
}).toString();

/** An accessible object's name and children, as [bus name, object path] pairs. */
function accessible(address, [name, path]) {
  const call = (method, ...args) => gdbus('--address', address, '--dest', name, '--object-path', path, '--method', method, ...args);
  return {
    name: call('org.freedesktop.DBus.Properties.Get', 'org.a11y.atspi.Accessible', 'Name').match(/<'(.*)'>/)[1],
    children: Array.from(call('org.a11y.atspi.Accessible.GetChildren').matchAll(/\('([^']+)', objectpath '([^']+)'\)/g),
      (match) => [match[1], match[2]]),
  };
}

test('the window and the web view in it have names a screen reader can say', async () => {
  // GTK finds AT-SPI's bus through the session bus, which starts it on first use.
  const address = gdbus('--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus',
    '--method', 'org.a11y.Bus.GetAddress').match(/'([^']+)'/)[1];
  const desktop = ['org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root'];
  // The window joins the tree on its own schedule; until then a call may find no registry or no window yet.
  const findWindow = () => {
    try {
      return accessible(address, desktop).children
        .flatMap((application) => accessible(address, application).children)
        .map((child) => accessible(address, child))
        .find((child) => child.name === 'Zorvane');
    } catch {
      return undefined;
    }
  };
  const window = await eventually(findWindow, 'the window in the accessibility tree');
  assert.deepEqual(window.children.map((child) => accessible(address, child).name), ['Zorvane']);
});
