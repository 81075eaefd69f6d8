/**
 * A save is confirmed by reading it back once the web view has written it to
 * disk. WebKit batches storage writes in its network process and commits a
 * batch 500 ms after the batch's first write; should that process end before
 * then, the batch is gone. The web process then reads through a new network
 * process, from the disk, so a read made after the commit sees the loss.
 */

/** Three times WebKit's batch, so a slow commit and the web process noticing a lost one are both counted in. */
export const READ_BACK_DELAY_MS = 1500;

/**
 * Read-backs by kind of record: each is made once, after the commit, and a
 * later write of the same kind, or an erasure, drops it, since what is
 * stored then is meant to differ.
 * @param {Pick<Window, 'setTimeout'>} scheduler
 */
export function createReadBacks(scheduler) {
  /** How many writes of each kind supersede a pending read-back. @type {Map<string, number>} */
  const writes = new Map();
  return {
    /** A write or an erasure that changes what a pending check of these kinds would find. @param {Iterable<string>} kinds */
    supersede(kinds) {
      for (const kind of kinds) writes.set(kind, (writes.get(kind) ?? 0) + 1);
    },
    /**
     * `onSettled` runs in every case, once the check is over.
     * @param {string} kind
     * @param {{ isStored: () => boolean, onLost: () => void, onKept?: () => void, onSettled?: () => void }} check
     */
    later(kind, { isStored, onLost, onKept, onSettled }) {
      const generation = writes.get(kind) ?? 0;
      scheduler.setTimeout(() => {
        if ((writes.get(kind) ?? 0) === generation) {
          if (isStored()) onKept?.();
          else onLost();
        }
        onSettled?.();
      }, READ_BACK_DELAY_MS);
    },
  };
}
