import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installHostBridge } from '../../../page/host-bridge.js';
import { checkRecordKeeping } from '../../../page/record-keeping.js';

const UNCHECKED = { canPersist: false, reason: 'the storage folder could not be checked' };

/** A window whose host handler answers every call with `reply` (a value, or an error to reject with). */
function windowAnswering(reply) {
  const posted = [];
  const postMessage = (text) => {
    posted.push(JSON.parse(text));
    return reply instanceof Error ? Promise.reject(reply) : Promise.resolve(reply);
  };
  const target = { webkit: { messageHandlers: { zorvane: { postMessage } } } };
  installHostBridge(target);
  return { target, posted };
}

test('the host is asked about its storage folder, and its answer is taken as given', async () => {
  const cases = [
    [{ canPersist: true, reason: '' }, { canPersist: true }],
    [{ canPersist: false, reason: 'the disk is full' }, { canPersist: false, reason: 'the disk is full' }],
    [{ canPersist: false, reason: 'the storage folder is read-only' },
      { canPersist: false, reason: 'the storage folder is read-only' }],
  ];
  for (const [reply, expected] of cases) {
    const { target, posted } = windowAnswering(reply);
    assert.deepEqual(await checkRecordKeeping(target), expected);
    assert.deepEqual(posted, [{ command: 'storageStatus', args: {} }]);
  }
});

test('an answer that does not say the records are kept, or a failed call, claims nothing', async () => {
  const replies = [null, 'yes', {}, { canPersist: 'true' }, { canPersist: false }, { canPersist: false, reason: '' },
    new Error('command storageStatus not found')];
  for (const reply of replies) {
    assert.deepEqual(await checkRecordKeeping(windowAnswering(reply).target), UNCHECKED, String(reply));
  }
});

test('without a host, as in a plain browser, the browser\'s own store is the one asked when writing', async () => {
  assert.deepEqual(await checkRecordKeeping({}), { canPersist: true });
});
