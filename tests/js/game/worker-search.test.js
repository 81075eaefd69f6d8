import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SEARCH_ANSWER_LIMIT_MS, WorkerSearch } from '../../../game/worker-search.js';
import { FakeScheduler } from '../game/fakes.js';

/** A worker that keeps what it is sent and answers, fails or stays silent as the test says. */
class FakeWorker {
  posted = [];
  isTerminated = false;
  onmessage = null;
  onerror = null;
  onmessageerror = null;

  postMessage(message) {
    this.posted.push(message);
  }

  terminate() {
    this.isTerminated = true;
  }

  answer(data) {
    this.onmessage({ data });
  }

  error(message) {
    let isPrevented = false;
    this.onerror({ message, preventDefault: () => { isPrevented = true; } });
    return isPrevented;
  }
}

function newSearch({ startWorker } = {}) {
  const scheduler = new FakeScheduler();
  const workers = [];
  const start = startWorker ?? (() => {
    workers.push(new FakeWorker());
    return workers.at(-1);
  });
  const search = new WorkerSearch({ startWorker: start, scheduler });
  const settled = [];
  const ask = (position) => search.chooseCell(position, (cell) => settled.push({ cell }), (reason) => settled.push({ reason }));
  return { scheduler, workers, settled, ask };
}

test('one worker serves search after search, each answer going to its own search', () => {
  const { scheduler, workers, settled, ask } = newSearch();
  ask('first');
  const [worker] = workers;
  assert.deepEqual(worker.posted, [{ id: 1, position: 'first' }]);
  worker.answer({ id: 1, cell: 7 });
  ask('second');
  worker.answer({ id: 1, cell: 8 });
  worker.answer({ id: 2, cell: 9 });
  worker.answer({ id: 2, cell: 10 });
  assert.deepEqual(settled, [{ cell: 7 }, { cell: 9 }]);
  assert.deepEqual([workers.length, worker.isTerminated, scheduler.pendingCount], [1, false, 0]);
});

test('a search stopped before its answer ends the worker, its answer never lands, and the next search starts another', () => {
  const { workers, settled, ask } = newSearch();
  const stop = ask('left behind');
  stop();
  assert.equal(workers[0].isTerminated, true);
  workers[0].answer({ id: 1, cell: 3 });
  ask('new board');
  assert.equal(workers.length, 2);
  workers[1].answer({ id: 2, cell: 4 });
  stop();
  assert.deepEqual([settled, workers[1].isTerminated], [[{ cell: 4 }], false], 'a stop after the answer changes nothing');
  const stopAgain = ask('asked again');
  ask('asked over it');
  assert.equal(workers[1].isTerminated, true, 'one search at a time: the new one stops the old');
  stopAgain();
  workers[2].answer({ id: 4, cell: 5 });
  assert.deepEqual(settled, [{ cell: 4 }, { cell: 5 }]);
});

test('every way the worker goes wrong fails its search once, with the reason, and ends the worker', () => {
  const cases = [
    { name: 'an error inside it', go: (worker) => worker.error('Uncaught RangeError: no level'), reason: /stopped: Uncaught RangeError: no level/ },
    { name: 'a script that cannot load', go: (worker) => worker.error(''), reason: /could not be loaded/ },
    { name: 'an answer that cannot be read', go: (worker) => worker.onmessageerror({}), reason: /could not be read/ },
    { name: 'a search that failed', go: (worker) => worker.answer({ id: 1, failure: 'no level x' }), reason: /search failed: no level x/ },
    { name: 'silence', go: (worker, scheduler) => scheduler.advance(SEARCH_ANSWER_LIMIT_MS), reason: /did not answer in time/ },
  ];
  for (const { name, go, reason } of cases) {
    const { scheduler, workers, settled, ask } = newSearch();
    ask('position');
    go(workers[0], scheduler);
    workers[0].answer({ id: 1, cell: 2 });
    scheduler.advance(SEARCH_ANSWER_LIMIT_MS);
    assert.equal(settled.length, 1, name);
    assert.match(settled[0].reason, reason, name);
    assert.deepEqual([workers[0].isTerminated, scheduler.pendingCount], [true, 0], name);
  }
});

test('a worker that cannot be made fails the search at once, and each later search tries again', () => {
  let tries = 0;
  const { scheduler, settled, ask } = newSearch({
    startWorker: () => {
      tries += 1;
      throw new Error('Refused by the content security policy');
    },
  });
  ask('first');
  ask('second');
  assert.deepEqual(settled.map(({ reason }) => reason), [
    'the search worker could not start: Refused by the content security policy',
    'the search worker could not start: Refused by the content security policy',
  ]);
  assert.deepEqual([tries, scheduler.pendingCount], [2, 0]);
});

test('an error event is kept from the console, since the reason is reported with the fallback', () => {
  const { workers, ask } = newSearch();
  ask('position');
  assert.equal(workers[0].error('boom'), true);
});
