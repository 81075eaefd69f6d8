/**
 * The hard search in a worker, so the page's thread stays free while the
 * computer thinks. One search at a time: the worker starts with the first
 * search and serves the next ones; a search stopped before its answer ends
 * the worker, since nothing else interrupts it. Every way it can go wrong
 * (no worker, a worker that cannot load, an error inside it, no answer in
 * time) reaches the asker once, as a reason, and ends the worker.
 */

/** Served beside the page. */
export const HARD_SEARCH_WORKER_URL = '/hard-search-worker.js';
/** Far beyond the search's budget, so only a worker that is stuck or never started reaches it. */
export const SEARCH_ANSWER_LIMIT_MS = 5000;

/**
 * @param {{ startWorker: () => Worker, scheduler: import('../game/match-snapshot.js').Scheduler }} sources
 * @returns {import('../game/computer-player.js').SearchElsewhere}
 */
export function workerSearch({ startWorker, scheduler }) {
  let worker = null;
  /** @type {{ id: number, answer: (cell: number | null) => void, fail: (reason: string) => void, limit: unknown } | null} */
  let current = null;
  let lastId = 0;

  const endWorker = () => {
    worker?.terminate();
    worker = null;
  };
  const settle = () => {
    const search = current;
    current = null;
    scheduler.clearTimeout(search.limit);
    return search;
  };
  const failCurrent = (reason) => {
    if (current === null) return;
    endWorker();
    settle().fail(reason);
  };
  const listen = (started) => {
    started.onmessage = ({ data }) => {
      if (current === null || data?.id !== current.id) return;
      if (typeof data.failure === 'string') failCurrent(`the search failed: ${data.failure}`);
      else settle().answer(data.cell);
    };
    started.onerror = (event) => {
      event.preventDefault();
      failCurrent(event.message ? `the search worker stopped: ${event.message}` : 'the search worker could not be loaded');
    };
    started.onmessageerror = () => failCurrent('the search worker\'s answer could not be read');
  };
  const stop = (id) => {
    if (current?.id !== id) return;
    endWorker();
    settle();
  };

  return {
    chooseCell(position, answer, fail) {
      if (current !== null) stop(current.id);
      lastId += 1;
      const id = lastId;
      const limit = scheduler.setTimeout(() => failCurrent('the search worker did not answer in time'), SEARCH_ANSWER_LIMIT_MS);
      current = { id, answer, fail, limit };
      try {
        if (worker === null) {
          worker = startWorker();
          listen(worker);
        }
        worker.postMessage({ id, position });
      } catch (error) {
        failCurrent(`the search worker could not start: ${error instanceof Error ? error.message : String(error)}`);
      }
      return () => stop(id);
    },
  };
}
