import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installHostBridge } from '../../../page/host-bridge.js';

function windowWithHandler() {
  const posted = [];
  const handler = { postMessage: (text) => { posted.push(text); return Promise.resolve(`answer ${posted.length}`); } };
  return { target: { webkit: { messageHandlers: { zorvane: handler } } }, posted };
}

test('invoke posts {command, args} as JSON to the host handler and returns its reply', async () => {
  const { target, posted } = windowWithHandler();
  installHostBridge(target);
  assert.equal(await target.zorvane.invoke('greet', { name: 'Ada' }), 'answer 1');
  assert.equal(await target.zorvane.invoke('greet'), 'answer 2');
  assert.deepEqual(posted.map((text) => JSON.parse(text)), [
    { command: 'greet', args: { name: 'Ada' } },
    { command: 'greet', args: {} },
  ]);
});

test('the bridge can be neither replaced nor changed, and is not enumerated', () => {
  const { target } = windowWithHandler();
  installHostBridge(target);
  const bridge = target.zorvane;
  assert.throws(() => { target.zorvane = {}; }, TypeError);
  assert.throws(() => { bridge.invoke = () => 'forged'; }, TypeError);
  assert.equal(target.zorvane, bridge);
  assert.deepEqual(Object.keys(target), ['webkit']);
});

test('without the host handler, as in a plain browser, no bridge is defined', () => {
  for (const target of [{}, { webkit: {} }, { webkit: { messageHandlers: {} } }]) {
    installHostBridge(target);
    assert.equal('zorvane' in target, false);
  }
});
