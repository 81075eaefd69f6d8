/**
 * The replay library dialog: opening it on a list drawn afresh from the
 * store (replay-list.js), its message, which says what became of the last
 * thing done in it, and where a replay chosen from it, or opened from a file
 * (replay-import.js), goes to be reviewed. Storing the match just ended at
 * the head of the list is here too. Nothing is stored or erased unless the
 * host says the records can be kept.
 */

import { failure, success } from '../records/outcome.js';
import { cannotKeepText, replayNotSavedText } from '../records/record-notices.js';
import { isReplayStored, saveReplay } from '../records/replays.js';
import { RECORD_KIND } from './records-service.js';
import { chooseReplayFile, importChosenFile } from './replay-import.js';
import { handleReplayListClick, showReplayList } from './replay-list.js';
import { t } from './translation.js';

/**
 * The library's message, which replaces the one shown before; it is an
 * alert, so it is also spoken.
 * @param {{ replaysMessage: HTMLElement }} elements @param {string} text
 */
function showLibraryMessage({ replaysMessage }, text) {
  replaysMessage.textContent = t(text);
}

/**
 * The library over what it works on.
 * @param {object} parts
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} parts.elements
 * @param {ReturnType<typeof import('./records-service.js').createRecordsService>} parts.records
 * @param {ReturnType<typeof import('./dialogs.js').createDialogStack>} parts.dialogs
 * @param {(text: string) => void} parts.announce says a sentence to a screen reader
 * @param {import('../game/game-manager.js').GameManager} parts.manager where a replay is reviewed
 * @param {{ error: (...parts: unknown[]) => void }} parts.log the web view's console
 */
export function createReplayLibrary({ elements, records, dialogs, announce, manager, log }) {
  /** @type {import('./replay-list.js').ReplayList} */
  const list = {
    elements,
    records,
    dialogs,
    announce,
    showMessage: (text) => showLibraryMessage(elements, text),
    review: (record) => {
      dialogs.close(elements.replaysModal, { isOpenerSkipped: true });
      manager.enterReview(record);
    },
  };
  return Object.freeze({
    /**
     * "Replays": the list is rebuilt from the store before the dialog opens. A
     * message belongs to what was done while the library was last open, so it
     * opens without one.
     */
    open() {
      list.showMessage('');
      showReplayList(list);
      dialogs.open(elements.replaysModal);
    },
    /** @param {MouseEvent} event */
    clickList: (event) => handleReplayListClick(list, event),
    /** "Open": the platform's file chooser. */
    chooseFile: () => chooseReplayFile(elements),
    /** A file was chosen. */
    importFile: () => importChosenFile({
      input: elements.replayFileInput, log, showMessage: list.showMessage, review: list.review,
    }),
    showMessage: list.showMessage,
  });
}

/**
 * Stores the match just ended, as its ended-match event told it, at the head
 * of the list, once the records can be kept: a replay the disk would not keep
 * is not listed as if saved. It is read back once committed; `readBack` says
 * what a loss then does.
 * @param {{ records: ReturnType<typeof import('./records-service.js').createRecordsService>,
 *   matchEnds: import('./match-ends.js').MatchEnds }} parts
 * @param {Omit<import('./records-service.js').ReadBack, 'isStored'>} readBack
 * @returns {Promise<{ ok: true, value: undefined } | { ok: false, reason: ReturnType<typeof cannotKeepText> }>} whether
 *   it is stored, or why nothing was, as the game-over dialog says it
 */
export async function saveFinishedMatch({ records, matchEnds }, readBack) {
  /* Read before the host answers: a match ending meanwhile is not the one whose dialog was pressed. */
  const { match } = matchEnds.lastEnded;
  const { store } = records;
  const saved = await records.keep(RECORD_KIND.REPLAYS, () => saveReplay(store, match, () => Date.now()), {
    ...readBack, isStored: (record) => isReplayStored(store, record),
  });
  if (saved.ok) return success(undefined);
  return failure(saved.isRefused ? cannotKeepText(saved.reason) : replayNotSavedText(saved.reason));
}
