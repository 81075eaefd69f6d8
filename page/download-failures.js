/**
 * Replay files the host could not save or open. An export is a link the web
 * view takes over, and "Open" a chooser the host shows, so the page hears of
 * a failure only from the window's host, which dispatches an event on the
 * window; the replay library shows it.
 */

import { message, wording } from '../game/message.js';
import { hostReason } from './host-reason.js';

/** The host's events; the detail of each is { fileName, reason }: a plain name, and the host's reason. */
export const DOWNLOAD_FAILED_EVENT = 'zorvane-download-failed';
/** A chosen file the host did not hand to the page, such as a FIFO that would never end. */
export const OPEN_REFUSED_EVENT = 'zorvane-open-refused';

/** Each way a failure is told, by whether the file and the reason are known. */
const SAVE_FAILURES = Object.freeze({
  named: wording('Could not save {name}.'),
  namedWithReason: wording('Could not save {name}: {reason}.'),
  unnamed: wording('Could not save the replay.'),
  unnamedWithReason: wording('Could not save the replay: {reason}.'),
});
const OPEN_FAILURES = Object.freeze({
  named: wording('Could not open {name}.'),
  namedWithReason: wording('Could not open {name}: {reason}.'),
  unnamed: wording('Could not open the replay.'),
  unnamedWithReason: wording('Could not open the replay: {reason}.'),
});

/** @param {unknown} value */
function isText(value) {
  return typeof value === 'string' && value.trim() !== '';
}

/** The system's words end in a stop of their own, which the sentence around them brings. */
function withoutStop(reason) {
  return typeof reason === 'string' ? reason.trim().replace(/\.+$/, '') : reason;
}

/**
 * "Could not save NAME: REASON." from whatever detail arrived, the host's
 * reason in the language shown when it is the host's own wording.
 * @param {typeof SAVE_FAILURES} wordings @param {unknown} detail
 */
function failureText(wordings, detail) {
  const isNamed = isText(detail?.fileName);
  const reason = hostReason(detail?.reason);
  const key = `${isNamed ? 'named' : 'unnamed'}${reason !== null ? 'WithReason' : ''}`;
  return message(wordings[key], {
    ...(isNamed ? { name: detail.fileName } : {}),
    ...(reason !== null ? { reason: withoutStop(reason) } : {}),
  });
}

/** @param {unknown} detail */
export const downloadFailureText = (detail) => failureText(SAVE_FAILURES, detail);

/** @param {unknown} detail */
export const openRefusalText = (detail) => failureText(OPEN_FAILURES, detail);

/**
 * Hands each failure's words to the replay library, which shows them.
 * @param {Window} target @param {(text: ReturnType<typeof message>) => void} report
 */
export function listenForFileFailures(target, report) {
  target.addEventListener(DOWNLOAD_FAILED_EVENT, (event) => report(downloadFailureText(event.detail)));
  target.addEventListener(OPEN_REFUSED_EVENT, (event) => report(openRefusalText(event.detail)));
}
