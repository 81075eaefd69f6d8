/**
 * Says a sentence to a screen reader: in the page's live region, which a
 * plain browser reads out, and in the game's window through the host too,
 * since the web view there tells the screen reader nothing when the
 * region's text changes.
 */

const ANNOUNCE_COMMAND = 'announce';
/** As urgent as the live region's "polite": said after what the reader is saying now. */
const ANNOUNCEMENT_PRIORITY = 'medium';

/**
 * @param {HTMLElement} region the live region
 * @param {Window} target the page's window, which carries the host bridge in the game's window
 * @returns {(text: string) => void}
 */
export function createAnnouncer(region, target) {
  return (text) => {
    region.textContent = text;
    /* A host whose toolkit cannot announce says so; the live region is then all there is. */
    target.zorvane?.invoke(ANNOUNCE_COMMAND, { text, priority: ANNOUNCEMENT_PRIORITY }).catch(() => {});
  };
}
