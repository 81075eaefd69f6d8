/**
 * The hard search in a worker, so the thread that draws stays free while
 * the computer thinks. Whoever builds the game gives only the way to start
 * the worker; what is said to it, and every answer, stays in the game. One
 * search at a time: the worker starts with the first
 * search and serves the next ones; a search stopped before its answer ends
 * the worker, since nothing else interrupts it. Every way it can go wrong
 * (no worker, a worker that cannot load, an error inside it, no answer in
 * time) reaches the asker once, as a reason, and ends the worker.
 */

/** Far beyond the search's budget, so only a worker that is stuck or never started reaches it. */
export const SEARCH_ANSWER_LIMIT_MS = 5000;

/**
 * The part of a browser's Worker the search uses, so any thread with that shape can serve it.
 * @typedef {{ postMessage: (message: unknown) => void, terminate: () => void,
 *   onmessage: ((event: { data: unknown }) => void) | null,
 *   onerror: ((event: { message?: string, preventDefault: () => void }) => void) | null,
 *   onmessageerror: (() => void) | null }} SearchWorker
 */

/** @implements {import('./computer-player.js').SearchElsewhere} */
export class WorkerSearch {
  #startWorker;
  #scheduler;
  /** @type {SearchWorker | null} */
  #worker = null;
  /** @type {{ id: number, answer: (cell: number | null) => void, fail: (reason: string) => void, limit: unknown } | null} */
  #current = null;
  #lastId = 0;

  /**
   * @param {{ startWorker: () => SearchWorker, scheduler: import('./match-snapshot.js').Scheduler }} sources
   *   startWorker may throw, as a worker the page may not start does
   */
  constructor({ startWorker, scheduler }) {
    this.#startWorker = startWorker;
    this.#scheduler = scheduler;
  }

  chooseCell(position, answer, fail) {
    if (this.#current !== null) this.#stop(this.#current.id);
    this.#lastId += 1;
    const id = this.#lastId;
    const limit = this.#scheduler.setTimeout(() => this.#fail('the search worker did not answer in time'), SEARCH_ANSWER_LIMIT_MS);
    this.#current = { id, answer, fail, limit };
    try {
      this.#worker ??= this.#listenTo(this.#startWorker());
      this.#worker.postMessage({ id, position });
    } catch (error) {
      this.#fail(`the search worker could not start: ${error instanceof Error ? error.message : String(error)}`);
    }
    return () => this.#stop(id);
  }

  /** @param {SearchWorker} worker */
  #listenTo(worker) {
    worker.onmessage = ({ data }) => this.#take(data);
    worker.onerror = (event) => {
      /* The reason reaches the console with the fallback it causes. */
      event.preventDefault();
      this.#fail(event.message ? `the search worker stopped: ${event.message}` : 'the search worker could not be loaded');
    };
    worker.onmessageerror = () => this.#fail('the search worker\'s answer could not be read');
    return worker;
  }

  #take(data) {
    if (this.#current === null || data?.id !== this.#current.id) return;
    if (typeof data.failure === 'string') this.#fail(`the search failed: ${data.failure}`);
    else this.#settle().answer(data.cell);
  }

  #fail(reason) {
    if (this.#current === null) return;
    this.#endWorker();
    this.#settle().fail(reason);
  }

  #stop(id) {
    if (this.#current?.id !== id) return;
    this.#endWorker();
    this.#settle();
  }

  #settle() {
    const search = this.#current;
    this.#current = null;
    this.#scheduler.clearTimeout(search.limit);
    return search;
  }

  #endWorker() {
    this.#worker?.terminate();
    this.#worker = null;
  }
}
