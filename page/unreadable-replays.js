/**
 * A stored replay list this program cannot read, as the library shows it:
 * the note that says so, and its two choices, "Export" and "Start a New
 * List", each acting on the stored text as it is then. Nothing of that text
 * is lost: it is exported as it is, or kept aside before a new list starts.
 */

import { wording } from '../game/message.js';
import {
  cannotStartNewListText, NEW_LIST_STARTED_TEXT, STORE_FULL_REASON, UNREADABLE_LIBRARY_HELP, UNREADABLE_LIBRARY_TEXT,
} from '../records/record-notices.js';
import { startNewReplayList, unreadableListDownload, unreadableReplayText } from '../records/unreadable-replays.js';
import { downloadFile } from './file-download.js';
import { RECORD_KIND } from './records-service.js';
import { textElement } from './replay-row.js';
import { t } from './translation.js';

const UNREADABLE_CLASSES = 'unreadable-library text-center space-y-3';
const UNREADABLE_TEXT_ID = 'unreadable-replays-text';
const UNREADABLE_HELP_ID = 'unreadable-replays-help';
const UNREADABLE_HELP_CLASSES = 'text-sm text-gray-400';
const CHOICE_GROUP_CLASSES = 'flex flex-wrap justify-center gap-2';
const CHOICE_BUTTON_CLASSES = 'btn-modern text-white font-bold py-2 px-4 rounded-lg';

/**
 * What the library offers for a list that cannot be read. Each act is given
 * what it works on, and `showList` to draw the library again.
 */
export const UNREADABLE_CHOICES = Object.freeze([
  { kind: 'export-unreadable-btn', text: wording('Export'), act: exportUnreadableList },
  { kind: 'new-replay-list-btn', text: wording('Start a New List'), act: startNewList },
]);

/** The message and its two choices; each button is described by the message, so it is heard with it. */
export function unreadableLibraryNote() {
  const message = textElement('p', 'font-bold', t(UNREADABLE_LIBRARY_TEXT));
  message.id = UNREADABLE_TEXT_ID;
  const help = textElement('p', UNREADABLE_HELP_CLASSES, t(UNREADABLE_LIBRARY_HELP));
  help.id = UNREADABLE_HELP_ID;
  const choices = document.createElement('div');
  choices.className = CHOICE_GROUP_CLASSES;
  choices.append(...UNREADABLE_CHOICES.map(choiceButton));
  const note = document.createElement('div');
  note.className = UNREADABLE_CLASSES;
  note.append(message, help, choices);
  return note;
}

function choiceButton({ kind, text }) {
  const button = textElement('button', `${CHOICE_BUTTON_CLASSES} ${kind}`, t(text));
  button.type = 'button';
  button.setAttribute('aria-describedby', `${UNREADABLE_TEXT_ID} ${UNREADABLE_HELP_ID}`);
  return button;
}

/** "Export": the unreadable text exactly as stored, into the download folder. */
function exportUnreadableList({ records }) {
  const text = unreadableReplayText(records.store);
  if (text !== null) downloadFile(unreadableListDownload(text, () => Date.now()));
}

/**
 * "Start a New List": the unreadable text is kept aside first; when the host
 * says records cannot be kept now, or the store has no room for the copy,
 * nothing changes and the library says so.
 * @param {{ records: ReturnType<typeof import('./records-service.js').createRecordsService>,
 *   dialogs: ReturnType<typeof import('./dialogs.js').createDialogStack>, announce: (text: string) => void,
 *   showMessage: (text: string) => void, showList: () => void }} library
 */
async function startNewList({ records, dialogs, announce, showMessage, showList }) {
  const started = await records.keep(RECORD_KIND.REPLAYS, () => startNewReplayList(records.store, () => Date.now()));
  if (!started.ok) {
    showMessage(cannotStartNewListText(started.isRefused ? started.reason : STORE_FULL_REASON));
    return;
  }
  showMessage('');
  showList();
  announce(t(NEW_LIST_STARTED_TEXT));
  /* The button under the focus is gone with the note. */
  dialogs.settleFocus();
}
