/**
 * The first entries of a stored replay list, read without reading the rest:
 * the library opens on its newest rows however many older ones follow. This
 * only finds where those entries end, by following strings and brackets;
 * JSON.parse still reads them, and the whole list is read before anything
 * acts on it.
 */

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COMMA = 0x2c;
const OPENERS = new Set([0x5b, 0x7b]);
const CLOSERS = new Set([0x5d, 0x7d]);
const LIST_START = '[';
const LIST_END = ']';

/**
 * The first `count` entries of the list as a JSON array of their own, when
 * at least one more entry follows them; null when the text does not open as
 * a list, or ends (well formed or not) before that (then it is read whole).
 * @param {string} text the stored list
 * @param {number} count
 * @returns {string | null}
 */
export function leadingEntriesText(text, count) {
  const start = text.indexOf(LIST_START);
  if (start === -1 || text.slice(0, start).trim() !== '' || count < 1) return null;
  let depth = 0;
  let entries = 0;
  let isInString = false;
  for (let at = start; at < text.length; at += 1) {
    const code = text.charCodeAt(at);
    if (isInString) {
      if (code === BACKSLASH) at += 1;
      else if (code === QUOTE) isInString = false;
    } else if (code === QUOTE) {
      isInString = true;
    } else if (OPENERS.has(code)) {
      depth += 1;
    } else if (CLOSERS.has(code)) {
      depth -= 1;
      if (depth === 0) return null;
    } else if (code === COMMA && depth === 1) {
      entries += 1;
      if (entries === count) return text.slice(start, at) + LIST_END;
    }
  }
  return null;
}
