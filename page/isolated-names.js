/**
 * Names people type, or a replay file brings, are set apart for direction:
 * each goes into a <bdi> of its own, as plain text, so a name in a
 * right-to-left script or holding a direction override (U+202E) keeps its
 * own order and cannot reorder the words around it.
 */

import { t } from './translation.js';

const NAME_PLACEHOLDER = '{name}';
const HEADLINE_NAME_CLASS = 'headline-name';
const HEADLINE_WORDS_CLASS = 'headline-words';

/** @param {string} name */
export function isolatedName(name) {
  const isolate = document.createElement('bdi');
  isolate.textContent = name;
  return isolate;
}

/**
 * Writes a line that opens with a name, the name isolated; a line that does
 * not open with its name is written as it is.
 * @param {Element} element
 * @param {{ name: string, text: string }} line
 */
export function writeNamedLine(element, { name, text }) {
  if (name === '' || !text.startsWith(name)) {
    element.textContent = text;
    return;
  }
  const around = [isolatedName(name), text.slice(name.length)];
  element.replaceChildren(...around.filter((part) => part !== ''));
}

/**
 * Writes names one after another, each isolated, with the separator between.
 * @param {Element} element
 * @param {string[]} names
 * @param {string} separator
 */
export function writeIsolatedNames(element, names, separator) {
  const parts = names.flatMap((name, at) => (at === 0 ? [isolatedName(name)] : [separator, isolatedName(name)]));
  element.replaceChildren(...parts);
}

/**
 * Writes a message that holds a name as its {name}, in the language shown,
 * the name isolated wherever the translation puts it; a name that is a
 * message of its own (a computer's seat) is shown in that language too.
 * @param {Element} element
 * @param {{ id: string, params: Record<string, unknown> }} shown
 */
export function writeNamedMessage(element, { id, params }) {
  const { name, ...rest } = params;
  const shownName = typeof name === 'string' ? name : t(name ?? '');
  if (shownName === '') {
    element.textContent = t(id, params);
    return;
  }
  const [before, after] = t(id, { ...rest, name: NAME_PLACEHOLDER }).split(NAME_PLACEHOLDER);
  const around = [before, isolatedName(shownName), after ?? ''];
  element.replaceChildren(...around.filter((part) => part !== ''));
}

/**
 * Writes a headline that holds a name as its {name}, in the language shown,
 * in two pieces: the name with any words the translation puts before it,
 * which gives way by cutting the name alone, and the words after it (the
 * symbol, the verb), which take a second line rather than be cut. The text
 * stays the whole sentence, spaces included, for a screen reader.
 * @param {Element} element
 * @param {{ id: string, params: Record<string, unknown> }} shown
 */
export function writeNamedHeadline(element, { id, params }) {
  const { name, ...rest } = params;
  const shownName = typeof name === 'string' ? name : t(name ?? '');
  if (shownName === '') {
    element.textContent = t(id, params);
    return;
  }
  const [before, after = ''] = t(id, { ...rest, name: NAME_PLACEHOLDER }).split(NAME_PLACEHOLDER);
  const words = after.trimStart();
  /* The space between the pieces ends the first, so a second line starts flush. It is an element of its own:
     the first piece lays out its parts as a flex row, which drops a text of white space alone. */
  const gap = after.slice(0, after.length - words.length);
  const named = headlinePiece(HEADLINE_NAME_CLASS, [before, isolatedName(shownName), gap === '' ? '' : textSpan(gap)]);
  element.replaceChildren(...[named, headlinePiece(HEADLINE_WORDS_CLASS, [words])].filter((piece) => piece.hasChildNodes()));
}

/** @param {string} text */
function textSpan(text) {
  const span = document.createElement('span');
  span.textContent = text;
  return span;
}

/** @param {string} className @param {Array<string | Node>} parts */
function headlinePiece(className, parts) {
  const piece = document.createElement('span');
  piece.className = className;
  piece.append(...parts.filter((part) => part !== ''));
  return piece;
}
