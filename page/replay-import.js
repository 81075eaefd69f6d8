/**
 * "Open" in the replay library: the platform's file chooser, filtered to
 * ".json" by the input, then the chosen file read as UTF-8 text, checked and
 * reviewed. An imported record is reviewed but never stored. A refusal goes
 * to the console and, in plain words, to the library's message.
 */

import { importRefusalText } from '../records/record-notices.js';
import { IMPORT_MESSAGE, importReplay, refuseOversizedFile, reportReadFailure } from '../records/replay-record.js';

/** @param {{ replayFileInput: HTMLInputElement }} elements */
export function chooseReplayFile({ replayFileInput }) {
  replayFileInput.click();
}

/**
 * A file was chosen. The input is cleared after every attempt, so the same
 * file can be chosen again.
 * @param {{ input: HTMLInputElement, log: { error: (...parts: unknown[]) => void },
 *   showMessage: (text: string) => void, review: (record: object) => void }} importer
 */
export function importChosenFile({ input, log, showMessage, review }) {
  const file = input.files?.[0];
  if (!file) return;
  const fileLog = importLog(log, showMessage, file.name);
  showMessage('');
  if (refuseOversizedFile(file.size, fileLog)) {
    input.value = '';
    return;
  }
  file.text()
    .then((text) => {
      const record = importReplay(text, fileLog);
      if (record) review(record);
    }, () => reportReadFailure(fileLog))
    /* The check and the review share the rules, so this is a safety net: a record review still refuses is a bad file. */
    .catch((error) => fileLog.error(IMPORT_MESSAGE.INVALID_FORMAT, error))
    .finally(() => {
      input.value = '';
    });
}

/** The console, which also has the library say why a file was refused; the message is an alert, so it is spoken. */
function importLog(log, showMessage, fileName) {
  return {
    error(message, ...details) {
      log.error(message, ...details);
      showMessage(importRefusalText(message, fileName));
    },
  };
}
