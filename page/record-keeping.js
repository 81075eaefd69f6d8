/**
 * Whether records written now will still be there after a restart. A web
 * view whose storage folder sits on a full or read-only disk keeps writes in
 * memory only, so in the game's window the host is asked about the folder
 * before any record is claimed as kept. A plain browser has no host: its own
 * storage is the store, and a write it refuses says so itself.
 */

const STORAGE_STATUS_COMMAND = 'storageStatus';
const UNCHECKED_REASON = 'the storage folder could not be checked';

/**
 * @typedef {{ canPersist: true } | { canPersist: false, reason: string }} KeepingStatus
 */

/**
 * @param {Window} target the page's window, which carries the host bridge in the game's window
 * @returns {Promise<KeepingStatus>}
 */
export async function checkRecordKeeping(target) {
  const host = target.zorvane;
  if (!host) return { canPersist: true };
  try {
    return keepingStatus(await host.invoke(STORAGE_STATUS_COMMAND));
  } catch {
    /* A host that cannot answer gives no ground to claim anything kept. */
    return { canPersist: false, reason: UNCHECKED_REASON };
  }
}

/** @param {unknown} answer the host's reply */
function keepingStatus(answer) {
  if (answer?.canPersist === true) return { canPersist: true };
  const reason = typeof answer?.reason === 'string' && answer.reason !== '' ? answer.reason : UNCHECKED_REASON;
  return { canPersist: false, reason };
}
