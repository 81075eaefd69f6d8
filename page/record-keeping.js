/**
 * Whether records written now will still be there after a restart. A web
 * view whose storage folder sits on a full or read-only disk keeps writes in
 * memory only, so in the game's window the host is asked about the folder
 * before any record is claimed as kept. A plain browser has no host: its own
 * storage is the store, and a write it refuses says so itself.
 */

import { englishText, isMessage, wording } from '../game/message.js';
import { failure, success } from '../records/outcome.js';
import { hostReason } from './host-reason.js';

const STORAGE_STATUS_COMMAND = 'storageStatus';
const UNCHECKED_REASON = wording('the storage folder could not be checked');

/**
 * The host's yes, or its no with the reason: a wording, or the host's message for it.
 * @typedef {{ ok: true, value: undefined } | { ok: false, reason: string | { id: string, params: object } }} KeepingStatus
 */

const KEPT = Object.freeze(success(undefined));

/**
 * @param {Window} target the page's window, which carries the host bridge in the game's window
 * @returns {Promise<KeepingStatus>}
 */
export async function checkRecordKeeping(target) {
  const host = target.zorvane;
  if (!host) return KEPT;
  try {
    return keepingStatus(await host.invoke(STORAGE_STATUS_COMMAND));
  } catch {
    /* A host that cannot answer gives no ground to claim anything kept. */
    return failure(UNCHECKED_REASON);
  }
}

/** The host's reply, { canPersist, reason } on the wire, in the page's shape. @param {unknown} answer */
function keepingStatus(answer) {
  if (answer?.canPersist === true) return KEPT;
  return failure(hostReason(answer?.reason) ?? UNCHECKED_REASON);
}

/** Two answers refuse alike when their reasons read the same in English. */
function isSameRefusal(one, other) {
  return reasonText(one.reason) === reasonText(other.reason);
}

/** @param {KeepingStatus['reason']} reason */
function reasonText(reason) {
  return isMessage(reason) ? englishText(reason) : reason;
}

/**
 * The run's answer, asked afresh each time: once the host has said no, the
 * run stays a no, since the web view may have dropped a write it had batched
 * and nothing written later is sure to last. The latest no is the one in
 * force, so the main menu says what the dialogs say: a folder read-only at
 * start and writable since "was read-only earlier". `onRefused` hears the
 * first no and each later one worded otherwise.
 * @param {() => Promise<KeepingStatus>} ask
 * @param {(refusal: KeepingStatus) => void} onRefused
 */
export function createKeepingGate(ask, onRefused) {
  let refusal = null;
  return {
    /** @returns {Promise<KeepingStatus>} */
    async check() {
      const answer = await ask();
      if (answer.ok) return refusal ?? answer;
      if (refusal === null || !isSameRefusal(refusal, answer)) {
        refusal = answer;
        onRefused(answer);
      }
      return answer;
    },
    /** The page itself found the records cannot be kept, as when the store fails to read. @param {string} reason */
    refuse(reason) {
      if (refusal !== null) return;
      refusal = failure(reason);
      onRefused(refusal);
    },
    /** @returns {KeepingStatus | null} the run's latest no, if there was one */
    refusal: () => refusal,
  };
}
