/**
 * The replay library dialog: opening it on a list drawn afresh from the
 * store (replay-list.js), its message, which says what became of the last
 * thing done in it, and where a replay chosen from it, or opened from a file
 * (replay-import.js), goes to be reviewed. Storing the match just ended at
 * the head of the list is here too. Nothing is stored or erased unless the
 * host says the records can be kept.
 */

import { cannotKeepText, replayNotSavedText } from '../records/record-notices.js';
import { isReplayStored, saveReplay } from '../records/replays.js';
import { RECORD_KIND } from './records-service.js';
import { importChosenFile } from './replay-import.js';
import { handleReplayListClick, showReplayList } from './replay-list.js';
import { t } from './translation.js';

/** @typedef {import('./app.js').PageContext} PageContext */

/**
 * The library's message, which replaces the one shown before; it is an
 * alert, so it is also spoken.
 * @param {{ replaysMessage: HTMLElement }} elements @param {string} text
 */
export function showLibraryMessage({ replaysMessage }, text) {
  replaysMessage.textContent = t(text);
}

/**
 * What the list and the import work on, from the page's parts.
 * @param {PageContext} context
 * @returns {import('./replay-list.js').ReplayList}
 */
function libraryOf({ elements, records, dialogs, announce, manager }) {
  return {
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
}

/**
 * "Replays": the list is rebuilt from the store before the dialog opens. A
 * message belongs to what was done while the library was last open, so it
 * opens without one.
 * @param {PageContext} context
 */
export function openReplayLibrary(context) {
  showLibraryMessage(context.elements, '');
  showReplayList(libraryOf(context));
  context.dialogs.open(context.elements.replaysModal);
}

/** @param {PageContext} context @param {MouseEvent} event */
export function clickReplayList(context, event) {
  handleReplayListClick(libraryOf(context), event);
}

/** @param {PageContext} context */
export function importReplayFile(context) {
  const { showMessage, review } = libraryOf(context);
  importChosenFile({ input: context.elements.replayFileInput, log: context.log, showMessage, review });
}

/**
 * Stores the match just ended at the head of the list, once the records can
 * be kept: a replay the disk would not keep is not listed as if saved. It is
 * read back once committed; `readBack` says what a loss then does.
 * @param {PageContext} context
 * @param {Omit<import('./records-service.js').ReadBack, 'isStored'>} readBack
 * @returns {Promise<{ ok: true } | { ok: false, text: string }>} whether it is stored, or why nothing was
 */
export async function saveFinishedMatch({ manager, records }, readBack) {
  /* The match as it ended, whatever happens while the host answers. */
  const match = manager.snapshot();
  const { store } = records;
  const saved = await records.keep(RECORD_KIND.REPLAYS, () => saveReplay(store, match, () => Date.now()), {
    ...readBack, isStored: ({ record }) => isReplayStored(store, record),
  });
  if (saved.ok) return { ok: true };
  return { ok: false, text: saved.isRefused ? cannotKeepText(saved.reason) : replayNotSavedText(saved.reason) };
}
