/**
 * A save is confirmed by reading it back once the web view has written it to
 * disk. WebKit batches storage writes in its network process and commits a
 * batch 500 ms after the batch's first write; should that process end before
 * then, the batch is gone. The web process then reads through a new network
 * process, from the disk, so a read made after the commit sees the loss.
 */

/** Three times WebKit's batch, so a slow commit and the web process noticing a lost one are both counted in. */
export const READ_BACK_DELAY_MS = 1500;

/** Kinds of record whose check a later write, or an erasure, makes moot. */
export const READ_BACK_KIND = Object.freeze({ NAME: 'name', LEADERBOARD: 'leaderboard', REPLAYS: 'replays' });

/**
 * Reads the record back once, after the commit. A later write of the same
 * kind, or an erasure, drops the check: what is stored then is meant to
 * differ. `onSettled` runs in every case, once the check is over.
 * @param {import('./app.js').PageContext} context
 * @param {string} kind one of READ_BACK_KIND
 * @param {{ isStored: () => boolean, onLost: () => void, onKept?: () => void, onSettled?: () => void }} check
 */
export function confirmLater({ scheduler, records }, kind, { isStored, onLost, onKept, onSettled }) {
  const generation = records.writes.get(kind) ?? 0;
  scheduler.setTimeout(() => {
    if ((records.writes.get(kind) ?? 0) === generation) {
      if (isStored()) onKept?.();
      else onLost();
    }
    onSettled?.();
  }, READ_BACK_DELAY_MS);
}

/**
 * A write or an erasure that changes what a pending check would find.
 * @param {import('./records-status.js').RecordsState} records @param {string[]} kinds
 */
export function supersedeChecks(records, kinds) {
  for (const kind of kinds) records.writes.set(kind, (records.writes.get(kind) ?? 0) + 1);
}
