/**
 * Text measured as a reader sees it: in grapheme clusters, so a family
 * emoji, a flag or a letter with its accents counts as one and is never cut
 * in two.
 */

const GRAPHEMES = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

/**
 * The text's first `limit` clusters; the text itself when it has no more.
 * Stops segmenting at the cut, so a long stored value costs no more than a short one.
 * @param {string} text @param {number} limit
 */
export function firstGraphemes(text, limit) {
  let count = 0;
  for (const { index } of GRAPHEMES.segment(text)) {
    if (count === limit) return text.slice(0, index);
    count += 1;
  }
  return text;
}
