import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installHostBridge } from '../../../page/host-bridge.js';
import { message } from '../../../game/message.js';
import { checkRecordKeeping, createKeepingGate } from '../../../page/record-keeping.js';

const UNCHECKED = { ok: false, reason: 'the storage folder could not be checked' };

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

/** The page's yes: the host's { canPersist: true } as the page takes it. */
const KEPT = { ok: true, value: undefined };
const LOW_SPACE = { id: 'the disk has less than {megabytes} MB free', params: { megabytes: 12 } };

test('the host is asked about its storage folder, and its answer is taken as given', async () => {
  const cases = [
    [{ canPersist: true }, KEPT],
    [{ canPersist: true, reason: '' }, KEPT],
    [{ canPersist: false, reason: LOW_SPACE }, { ok: false, reason: LOW_SPACE }],
    [{ canPersist: false, reason: 'the disk is full' }, { ok: false, reason: 'the disk is full' }],
    [{ canPersist: false, reason: 'the storage folder is read-only' },
      { ok: false, reason: 'the storage folder is read-only' }],
  ];
  for (const [reply, expected] of cases) {
    const { target, posted } = windowAnswering(reply);
    assert.deepEqual(await checkRecordKeeping(target), expected);
    assert.deepEqual(posted, [{ command: 'storageStatus', args: {} }]);
  }
});

test('an answer that does not say the records are kept, or a failed call, claims nothing', async () => {
  const replies = [null, 'yes', {}, { canPersist: 'true' }, { canPersist: false }, { canPersist: false, reason: '' },
    { canPersist: false, reason: { id: 'the disk is full' } },
    { canPersist: false, reason: { id: '', params: {} } },
    { canPersist: false, reason: { id: 'the disk has less than {megabytes} MB free', params: { megabytes: { id: 'x' } } } },
    { canPersist: false, reason: { id: 'the disk has less than {megabytes} MB free', params: { megabytes: Infinity } } },
    new Error('command storageStatus not found')];
  for (const reply of replies) {
    assert.deepEqual(await checkRecordKeeping(windowAnswering(reply).target), UNCHECKED, String(reply));
  }
});

test('without a host, as in a plain browser, the browser\'s own store is the one asked when writing', async () => {
  assert.deepEqual(await checkRecordKeeping({}), KEPT);
});

const READ_ONLY = { ok: false, reason: 'the storage folder is read-only' };
const READ_ONLY_EARLIER = { ok: false, reason: 'the storage folder was read-only earlier; restart the game to keep records again' };

/** A gate over a host that gives the answers in turn; `refusals` holds what the gate said it heard first. */
function gateOver(answers) {
  const refusals = [];
  const gate = createKeepingGate(async () => answers.shift(), (refusal) => refusals.push(refusal));
  return { gate, refusals };
}

test('once the host has said no, the run stays a no even when the host later says yes', async () => {
  const { gate, refusals } = gateOver([KEPT, READ_ONLY, KEPT, READ_ONLY]);
  assert.deepEqual(await gate.check(), KEPT);
  assert.equal(gate.refusal(), null);
  assert.deepEqual(await gate.check(), READ_ONLY);
  assert.deepEqual(await gate.check(), READ_ONLY, 'a yes after a no is not believed');
  assert.deepEqual(await gate.check(), READ_ONLY);
  assert.deepEqual(refusals, [READ_ONLY], 'the same no is heard once');
  assert.deepEqual(gate.refusal(), READ_ONLY);
});

test('a later no worded otherwise is the one in force, heard once and given after a later yes too', async () => {
  const lowSpace = (megabytes) => ({ ok: false, reason: message(LOW_SPACE.id, { megabytes }) });
  const { gate, refusals } = gateOver([READ_ONLY, READ_ONLY_EARLIER, READ_ONLY_EARLIER, KEPT,
    lowSpace(12), lowSpace(12), lowSpace(11)]);
  assert.deepEqual(await gate.check(), READ_ONLY);
  assert.deepEqual(await gate.check(), READ_ONLY_EARLIER);
  assert.deepEqual(await gate.check(), READ_ONLY_EARLIER);
  assert.deepEqual(gate.refusal(), READ_ONLY_EARLIER, 'the main menu says "was read-only earlier", as the dialogs do');
  assert.deepEqual(await gate.check(), READ_ONLY_EARLIER, 'a yes after a no gives the latest no');
  for (let check = 0; check < 3; check += 1) await gate.check();
  assert.deepEqual(refusals, [READ_ONLY, READ_ONLY_EARLIER, lowSpace(12), lowSpace(11)],
    'a wording with other values is another no; the same one again is not');
});

test('the page may refuse for itself, as when the store fails to read; the host\'s yes does not undo it', async () => {
  const { gate, refusals } = gateOver([KEPT]);
  gate.refuse("the saved records can't be read");
  gate.refuse('a second reason');
  const expected = { ok: false, reason: "the saved records can't be read" };
  assert.deepEqual(await gate.check(), expected);
  assert.deepEqual(refusals, [expected]);
});
