/**
 * Replay files the host could not save or open. An export is a link the web
 * view takes over, and "Open" a chooser the host shows, so the page hears of
 * a failure only from the window's host, which dispatches an event on the
 * window; the replay library shows it.
 */

/** The host's events; the detail of each is { fileName, reason }, both plain text. */
export const DOWNLOAD_FAILED_EVENT = 'zorvane-download-failed';
/** A chosen file the host did not hand to the page, such as a FIFO that would never end. */
export const OPEN_REFUSED_EVENT = 'zorvane-open-refused';

const UNNAMED_FILE = 'the replay';

/** @param {unknown} value */
function isText(value) {
  return typeof value === 'string' && value.trim() !== '';
}

/**
 * "Could not VERB NAME: REASON." from whatever detail arrived.
 * @param {string} verb @param {unknown} detail
 */
function failureText(verb, detail) {
  const fileName = isText(detail?.fileName) ? detail.fileName : UNNAMED_FILE;
  const reason = isText(detail?.reason) ? `: ${detail.reason.trim().replace(/\.+$/, '')}` : '';
  return `Could not ${verb} ${fileName}${reason}.`;
}

/** @param {unknown} detail */
export const downloadFailureText = (detail) => failureText('save', detail);

/** @param {unknown} detail */
export const openRefusalText = (detail) => failureText('open', detail);

/**
 * Hands each failure's words to the replay library, which shows them.
 * @param {Window} target @param {(text: string) => void} report
 */
export function listenForFileFailures(target, report) {
  target.addEventListener(DOWNLOAD_FAILED_EVENT, (event) => report(downloadFailureText(event.detail)));
  target.addEventListener(OPEN_REFUSED_EVENT, (event) => report(openRefusalText(event.detail)));
}
