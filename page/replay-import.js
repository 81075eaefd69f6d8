/**
 * "Open" in the replay library: the platform's file chooser, filtered to
 * ".json" by the input, then the chosen file read as UTF-8 text, checked and
 * reviewed. An imported record is reviewed but never stored. A refusal goes
 * to the console and, in plain words, to the library's message.
 */

import { FAILURE, failure } from '../records/outcome.js';
import { importRefusalText } from '../records/record-notices.js';
import { checkFileSize, importReplay, logRefusal, reportReadFailure } from '../records/replay-record.js';

/** @param {{ replayFileInput: HTMLInputElement }} elements */
export function chooseReplayFile({ replayFileInput }) {
  replayFileInput.click();
}

/**
 * A file was chosen. The input is cleared after every attempt, so the same
 * file can be chosen again. The library's message is an alert, so a refusal is spoken.
 * @param {{ input: HTMLInputElement, log: { error: (...parts: unknown[]) => void },
 *   showMessage: (text: string) => void, review: (record: object) => void }} importer
 */
export function importChosenFile({ input, log, showMessage, review }) {
  const file = input.files?.[0];
  if (!file) return;
  const tell = ({ reason }) => showMessage(importRefusalText(reason, file.name));
  showMessage('');
  const sized = checkFileSize(file.size, log);
  if (!sized.ok) {
    tell(sized);
    input.value = '';
    return;
  }
  file.text()
    .then((text) => {
      const imported = importReplay(text, log);
      if (imported.ok) review(imported.value);
      else tell(imported);
    }, () => tell(reportReadFailure(log)))
    /* The check and the review share the rules, so this is a safety net: a record review still refuses is a bad file. */
    .catch((error) => tell(logRefusal(log, { ...failure(FAILURE.NOT_A_REPLAY), detail: error })))
    .finally(() => {
      input.value = '';
    });
}
