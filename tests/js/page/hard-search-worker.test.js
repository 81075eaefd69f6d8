/*
 * The page's hard search worker script as it is, run in a Node worker thread and asked through the page's
 * WorkerSearch: the level whose cell it answers, and that its every reply names the search it settles.
 */

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { once } from 'node:events';
import { Worker } from 'node:worker_threads';
import { WorkerSearch } from '../../../game/worker-search.js';
import { FakeScheduler } from '../game/fakes.js';

const WORKER_SCRIPT = new URL('../../../page/hard-search-worker.js', import.meta.url);
const WORKER_GLOBAL = new URL('./worker-global.js', import.meta.url);

/** A board drawn as rows of text: '.' free, digits the seat holding the cell. */
function boardOf(rows) {
  return rows.join('').split('').map((mark) => (mark === '.' ? null : Number(mark)));
}

/**
 * In each, another seat than the next, which is all Medium watches, has a line to complete before the mover's next
 * turn. On 6×6 Hard stops it; on 5×5 it leaves it to seat 1, which must stop it, and takes the cell that block would
 * give seat 1 to complete. Hard's strength is a count of nodes and these cells hold for any draw, so its answer
 * depends on neither the worker's clock nor its chance.
 */
const HARD_NOT_MEDIUM = [
  {
    name: '5×5: seat 2\'s column, where Medium extends its bottom row at 20',
    position: { board: boardOf(['2..0.', '2....', '2....', '.1.1.', '.00.1']), gridSize: 5, winCondition: 4, seatCount: 3, mover: 0 },
    hard: 17,
  },
  {
    name: '6×6: seat 1\'s row, where Medium extends its own row at 25',
    position: {
      board: boardOf(['......', '......', '......', '111...', '2...3.', '2...3.']), gridSize: 6, winCondition: 4, seatCount: 4,
      mover: 2,
    },
    hard: 21,
  },
];

/** The worker script in a thread, seen through the part of the browser's Worker that WorkerSearch uses. */
function startScriptWorker(threads) {
  const thread = new Worker(WORKER_GLOBAL, { workerData: WORKER_SCRIPT.href });
  threads.push(thread);
  const worker = {
    onmessage: null,
    onerror: null,
    onmessageerror: null,
    postMessage: (message) => thread.postMessage(message),
    terminate: () => { thread.terminate(); },
  };
  thread.on('message', (data) => worker.onmessage?.({ data }));
  thread.on('error', (error) => worker.onerror?.({ message: error.message, preventDefault: () => {} }));
  return worker;
}

/**
 * Asks each position in turn and gives, for each, the worker's own reply and how the search settled by the time
 * that reply had been handled; the page's clock never moves, so no answer limit can settle anything.
 */
async function searchThroughScript(positions) {
  const scheduler = new FakeScheduler();
  const threads = [];
  const search = new WorkerSearch({ startWorker: () => startScriptWorker(threads), scheduler });
  const results = [];
  try {
    for (const position of positions) {
      const settled = [];
      search.chooseCell(position, (cell) => settled.push({ cell }), (reason) => settled.push({ reason }));
      /* Listening after WorkerSearch does, this sees the reply once WorkerSearch has taken it. */
      const [reply] = await once(threads.at(-1), 'message');
      results.push({ reply, settled, pendingTimers: scheduler.pendingCount, threadCount: threads.length });
    }
  } finally {
    await Promise.all(threads.map((thread) => thread.terminate()));
  }
  return results;
}

test('the worker script answers with the hard level\'s cell, where Medium would take another', async () => {
  const results = await searchThroughScript(HARD_NOT_MEDIUM.map(({ position }) => position));
  HARD_NOT_MEDIUM.forEach(({ name, hard }, index) => {
    const { reply, settled, pendingTimers, threadCount } = results[index];
    assert.deepEqual(reply, { id: index + 1, cell: hard }, name);
    assert.deepEqual([settled, pendingTimers, threadCount], [[{ cell: hard }], 0, 1], `${name}: one worker serves both`);
  });
});

test('a search that throws in the worker script fails its own search at once, with the reason, not at the limit', async () => {
  const [{ position: answerable, hard }] = HARD_NOT_MEDIUM;
  const [failed, next] = await searchThroughScript([null, answerable]);
  assert.equal(failed.reply.id, 1, 'the failure names the search it ends');
  assert.equal(typeof failed.reply.failure, 'string');
  assert.equal(failed.settled.length, 1);
  assert.match(failed.settled[0].reason, /^the search failed: .*null/);
  assert.equal(failed.pendingTimers, 0, 'the answer limit is cleared, not waited for');
  assert.deepEqual([next.settled, next.threadCount], [[{ cell: hard }], 2], 'the failed worker is ended, the next search starts another');
});
