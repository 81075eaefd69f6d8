/**
 * A replay export that could not be saved. The export is a link the web view
 * takes over, so the page hears of a failure only from the window's host,
 * which dispatches an event on the window; the replay library shows it.
 */

/** The host's event; its detail is { fileName, reason }, both plain text. */
export const DOWNLOAD_FAILED_EVENT = 'zorvane-download-failed';

const UNNAMED_FILE = 'the replay';

/** @param {unknown} value */
function isText(value) {
  return typeof value === 'string' && value.trim() !== '';
}

/**
 * "Could not save NAME: REASON." from whatever detail arrived.
 * @param {unknown} detail
 */
export function downloadFailureText(detail) {
  const fileName = isText(detail?.fileName) ? detail.fileName : UNNAMED_FILE;
  const reason = isText(detail?.reason) ? `: ${detail.reason.trim().replace(/\.+$/, '')}` : '';
  return `Could not save ${fileName}${reason}.`;
}

/**
 * Each failure replaces the one shown before; the message is an alert, so it is also spoken.
 * @param {Window} target @param {{ replaysMessage: HTMLElement }} elements
 */
export function showDownloadFailures(target, { replaysMessage }) {
  target.addEventListener(DOWNLOAD_FAILED_EVENT, (event) => {
    replaysMessage.textContent = downloadFailureText(event.detail);
  });
}

/** A message belongs to the exports it was about: a library opened afresh starts without one. */
export function clearDownloadFailure({ replaysMessage }) {
  replaysMessage.textContent = '';
}
