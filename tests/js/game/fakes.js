/** Test doubles for the manager's injected timer source and view. */

export class FakeScheduler {
  constructor() {
    this.now = 0;
    this.timers = new Map();
    this.nextHandle = 1;
  }

  setTimeout(callback, delayMs) {
    const handle = this.nextHandle;
    this.nextHandle += 1;
    this.timers.set(handle, { callback, dueAt: this.now + delayMs });
    return handle;
  }

  clearTimeout(handle) {
    this.timers.delete(handle);
  }

  /** Moves the clock on, firing every timer that falls due, earliest first. */
  advance(ms) {
    const until = this.now + ms;
    for (let next = this.nextDue(until); next; next = this.nextDue(until)) {
      this.timers.delete(next.handle);
      this.now = next.dueAt;
      next.callback();
    }
    this.now = until;
  }

  nextDue(until) {
    let next = null;
    for (const [handle, { callback, dueAt }] of this.timers) {
      if (dueAt <= until && (!next || dueAt < next.dueAt)) next = { handle, callback, dueAt };
    }
    return next;
  }

  get pendingCount() {
    return this.timers.size;
  }
}

/** A view that records the name and arguments of every call, the manager itself shown as 'state'. */
export function recordingView() {
  const calls = [];
  const view = new Proxy({}, {
    get(target, name) {
      if (name === 'calls') return calls;
      return (...args) => {
        calls.push([name, ...args.map((arg) => (arg && arg.constructor?.name === 'GameManager' ? 'state' : arg))]);
      };
    },
  });
  return view;
}

export function callNames(view) {
  return view.calls.map(([name]) => name);
}
