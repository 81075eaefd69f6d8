import { test } from 'node:test';
import assert from 'node:assert/strict';
import { failure, success } from '../../../records/outcome.js';
import { READ_BACK_DELAY_MS } from '../../../page/read-back.js';
import { createRecordsService, RECORD_KIND } from '../../../page/records-service.js';

const KEPT = success(undefined);
const READ_ONLY = failure('the storage folder is read-only');
const LOST_NAME = 'Your new name was not kept after all: the storage lost it.';

/** Timers run only when the test says how much time passes. */
function manualScheduler() {
  let now = 0;
  const pending = [];
  return {
    setTimeout(run, delay) {
      pending.push({ at: now + delay, run });
    },
    advance(by) {
      now += by;
      for (const timer of pending.filter(({ at }) => at <= now)) {
        pending.splice(pending.indexOf(timer), 1);
        timer.run();
      }
    },
  };
}

/** A service over a host that gives `answers` in turn, and a store of plain values. */
function serviceOver(answers) {
  const scheduler = manualScheduler();
  const statusElement = { textContent: '' };
  const stored = new Map();
  const records = createRecordsService({
    store: { getItem: (key) => stored.get(key) ?? null },
    ask: async () => answers.shift(),
    scheduler,
    statusElement,
  });
  return { records, scheduler, statusElement, stored };
}

test('a write is made only on the host\'s yes; a no writes nothing and says it was the host\'s', async () => {
  const { records } = serviceOver([READ_ONLY, KEPT]);
  const writes = [];
  const write = () => {
    writes.push('name');
    return success('Ann');
  };
  assert.deepEqual(await records.keep(RECORD_KIND.NAME, write), { ...READ_ONLY, isRefused: true });
  assert.deepEqual(writes, []);
  assert.deepEqual(await records.keep(RECORD_KIND.NAME, write), { ...READ_ONLY, isRefused: true },
    'once the host has said no, the run stays a no');
  assert.deepEqual(writes, []);
});

test('a write the store refuses comes back as it failed, not as the host\'s no', async () => {
  const { records } = serviceOver([KEPT]);
  assert.deepEqual(await records.keep(RECORD_KIND.NAME, () => failure('store-refused')), failure('store-refused'));
});

test('a write is read back once committed: a loss is told on the main menu, and a later kept write takes it back', async () => {
  const { records, scheduler, statusElement, stored } = serviceOver([KEPT, KEPT]);
  const readBack = { isStored: (name) => stored.get('name') === name, lostText: LOST_NAME };
  const writeName = (name, isKept) => () => {
    if (isKept) stored.set('name', name);
    return success(name);
  };
  assert.deepEqual(await records.keep(RECORD_KIND.NAME, writeName('Ann', false), readBack), success('Ann'));
  scheduler.advance(READ_BACK_DELAY_MS - 1);
  assert.equal(statusElement.textContent, '', 'nothing is claimed lost before the web view commits');
  scheduler.advance(1);
  assert.equal(statusElement.textContent, LOST_NAME);
  await records.keep(RECORD_KIND.NAME, writeName('Bea', true), readBack);
  scheduler.advance(READ_BACK_DELAY_MS);
  assert.equal(statusElement.textContent, '');
});

test('a later write of the same kind drops the pending read-back, one of another kind does not', async () => {
  const { records, scheduler } = serviceOver([KEPT, KEPT, KEPT]);
  const heard = [];
  const readBack = (what) => ({ isStored: () => false, onLost: () => heard.push(what), onSettled: () => heard.push(`${what} settled`) });
  await records.keep(RECORD_KIND.REPLAYS, () => success(1), readBack('first replay'));
  await records.keep(RECORD_KIND.NAME, () => success('Ann'), readBack('name'));
  await records.keep(RECORD_KIND.REPLAYS, () => success(2));
  scheduler.advance(READ_BACK_DELAY_MS);
  assert.deepEqual(heard, ['first replay settled', 'name', 'name settled']);
});

test('erasing every record on the host\'s yes forgets the losses told and drops every pending read-back', async () => {
  const { records, scheduler, statusElement } = serviceOver([KEPT, KEPT, KEPT]);
  await records.keep(RECORD_KIND.NAME, () => success('Ann'), { isStored: () => false, lostText: LOST_NAME });
  scheduler.advance(READ_BACK_DELAY_MS);
  assert.equal(statusElement.textContent, LOST_NAME);
  const lostLater = [];
  await records.keep(RECORD_KIND.LEADERBOARD, () => success(undefined), { isStored: () => false, onLost: () => lostLater.push(1) });
  assert.deepEqual(await records.eraseAll(() => 'defaults'), success('defaults'));
  assert.equal(statusElement.textContent, '');
  scheduler.advance(READ_BACK_DELAY_MS);
  assert.deepEqual(lostLater, []);
});
