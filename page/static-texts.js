/**
 * The texts the document's markup holds: each element's words and the
 * names it gives a screen reader or a tooltip, read once in English at start
 * and written again in the language shown. Markup marked translate="no"
 * holds names and key caps, which stay as they are.
 */

import { t } from './translation.js';

const TRANSLATED_ATTRIBUTES = Object.freeze(['aria-label', 'title', 'placeholder']);
const UNTRANSLATED_SELECTOR = '[translate="no"]';
const SKIPPED_PARENTS = new Set(['SCRIPT', 'STYLE']);
/** Words have a letter; "+" and "?" are signs, not words. */
const HAS_WORDS = /\p{L}/u;

/** @param {Node} node */
function isTranslatedText(node) {
  const parent = node.parentElement;
  if (!parent || SKIPPED_PARENTS.has(parent.tagName) || parent.closest(UNTRANSLATED_SELECTOR)) return false;
  return HAS_WORDS.test(node.data);
}

/** @param {Document} doc */
function textEntries(doc) {
  const walker = doc.createTreeWalker(doc.body, NodeFilter.SHOW_TEXT);
  const entries = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!isTranslatedText(node)) continue;
    const [, before, english, after] = /^(\s*)([\s\S]*?)(\s*)$/.exec(node.data);
    entries.push({ write: (text) => { node.data = `${before}${text}${after}`; }, english });
  }
  return entries;
}

/** @param {Document} doc */
function attributeEntries(doc) {
  const selector = TRANSLATED_ATTRIBUTES.map((name) => `[${name}]`).join(',');
  return Array.from(doc.body.querySelectorAll(selector)).flatMap((element) => TRANSLATED_ATTRIBUTES
    .filter((name) => element.hasAttribute(name) && !element.closest(UNTRANSLATED_SELECTOR))
    .map((name) => ({ write: (text) => element.setAttribute(name, text), english: element.getAttribute(name) })));
}

/**
 * Reads the markup's English texts; call once the templates are in place and
 * before anything from the user or a file is written into the document.
 * @param {Document} doc
 */
export function collectStaticTexts(doc) {
  const entries = [...textEntries(doc), ...attributeEntries(doc), { write: (text) => { doc.title = text; }, english: doc.title }];
  return Object.freeze({
    render: () => entries.forEach(({ write, english }) => write(t(english))),
  });
}
