/**
 * The page's messages as the sources hold them: the markup's texts and
 * screen-reader names (page/index.html, page/templates.js) and every wording
 * passed to t(), tn() or message() in page/, game/ and records/, and the
 * wordings the host hands the page, marked wording("...") in its sources. Shared by
 * the template's update, the build and the tests, so all three read the same
 * list. Each message is { id, plural?, references }.
 */

import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const PO_DIR = join(ROOT, 'po');
export const TEMPLATE_PATH = join(PO_DIR, 'zorvane.pot');
const SOURCE_DIRS = ['page', 'game', 'records'];
const HOST_SOURCE_DIRS = ['src/lib', 'src/lib/gtk'];
const MARKUP_FILES = ['page/index.html'];
/** Markup held in a script's string literals. */
const SCRIPT_MARKUP_FILES = ['page/templates.js'];
const TRANSLATED_ATTRIBUTES = ['aria-label', 'title', 'placeholder'];
const VOID_TAGS = new Set(['input', 'meta', 'br', 'img', 'hr', 'link']);
const ENTITIES = Object.freeze({
  amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", larr: '\u2190', uarr: '\u2191', rarr: '\u2192', darr: '\u2193',
});
const HAS_WORDS = /\p{L}/u;
const PLACEHOLDER = /\{([A-Za-z][A-Za-z0-9]*)\}/g;

const STRING = String.raw`(?:'(?:\\.|[^'\\])*'|"(?:\\.|[^"\\])*"|\`(?:\\.|[^\`\\$])*\`)`;
const JOINED_STRING = String.raw`${STRING}(?:\s*\+\s*${STRING})*`;
const SINGLE_CALL = new RegExp(String.raw`\b(?:t|message|wording)\(\s*(${JOINED_STRING})`, 'g');
const HOST_CALL = new RegExp(String.raw`\bwording\(\s*("(?:\\.|[^"\\])*")`, 'g');
const PLURAL_CALL = new RegExp(String.raw`\b(?:tn|pluralMessage)\(\s*(${JOINED_STRING})\s*,\s*(${JOINED_STRING})`, 'g');

/** The placeholders a wording names, sorted, for comparing a translation with its source. */
export function placeholdersOf(wording) {
  return [...new Set(Array.from(wording.matchAll(PLACEHOLDER), (match) => match[1]))].sort();
}

function decodeEntities(text) {
  return text.replace(/&([a-z]+);/g, (whole, name) => ENTITIES[name] ?? whole);
}

/** A JavaScript string literal's value: the literals the sources use hold only simple escapes. */
function literalValue(joined) {
  return Array.from(joined.matchAll(new RegExp(STRING, 'g')), ([literal]) => literal.slice(1, -1)
    .replace(/\\(.)/g, (whole, char) => ({ n: '\n', t: '\t' }[char] ?? char))).join('');
}

function tagName(tag) {
  return /^<\/?\s*([a-zA-Z0-9-]+)/.exec(tag)?.[1].toLowerCase() ?? '';
}

/**
 * The texts and named attributes of markup outside elements marked
 * translate="no", as the page's static-texts module reads them.
 * @param {string} markup
 */
export function markupTexts(markup) {
  const cleaned = markup.replace(/<!--[\s\S]*?-->/g, '').replace(/<(style|script)\b[\s\S]*?<\/\1>/gi, '');
  const texts = [];
  /** One entry per open element: whether it or an element around it says translate="no". */
  const untranslated = [false];
  for (const [token] of cleaned.matchAll(/<[^>]*>|[^<]+/g)) {
    const isInsideUntranslated = untranslated[untranslated.length - 1];
    if (!token.startsWith('<')) {
      const text = decodeEntities(token).trim();
      if (!isInsideUntranslated && HAS_WORDS.test(text)) texts.push(text);
      continue;
    }
    if (token.startsWith('</')) {
      untranslated.pop();
      continue;
    }
    const isUntranslated = isInsideUntranslated || /\stranslate="no"/.test(token);
    if (!isUntranslated) {
      for (const name of TRANSLATED_ATTRIBUTES) {
        const value = new RegExp(String.raw`\s${name}="([^"]*)"`).exec(token)?.[1];
        if (value !== undefined) texts.push(decodeEntities(value));
      }
    }
    if (!VOID_TAGS.has(tagName(token)) && !token.endsWith('/>') && !token.startsWith('<!')) untranslated.push(isUntranslated);
  }
  return texts;
}

/** Template literals may splice values in: markup between the splices is still the markup's. */
const MARKUP_LITERAL = new RegExp(String.raw`${STRING}|\`(?:\\.|[^\`\\])*\``, 'g');

function scriptMarkup(source) {
  return Array.from(source.matchAll(MARKUP_LITERAL), ([literal]) => literal)
    .filter((literal) => literal.includes('<'))
    .map((literal) => literal.slice(1, -1).replace(/\$\{[^}]*\}/g, ''))
    .join('');
}

function scriptMessages(source) {
  const singles = Array.from(source.matchAll(SINGLE_CALL), (match) => ({ id: literalValue(match[1]) }));
  const plurals = Array.from(source.matchAll(PLURAL_CALL), (match) => ({
    id: literalValue(match[1]), plural: literalValue(match[2]),
  }));
  return [...singles, ...plurals];
}

function filesIn(dirs, extension) {
  return dirs.flatMap((dir) => readdirSync(join(ROOT, dir))
    .filter((name) => name.endsWith(extension))
    .sort()
    .map((name) => `${dir}/${name}`));
}

/** Every message of the sources once, in the order first met, with the files that hold it. */
export function extractMessages() {
  const found = new Map();
  const note = (entry, file) => {
    const known = found.get(entry.id) ?? { ...entry, references: [] };
    if (!known.references.includes(file)) known.references.push(file);
    found.set(entry.id, known);
  };
  for (const file of MARKUP_FILES) {
    for (const id of markupTexts(readFileSync(join(ROOT, file), 'utf8'))) note({ id }, file);
  }
  for (const file of filesIn(SOURCE_DIRS, '.js')) {
    const source = readFileSync(join(ROOT, file), 'utf8');
    if (SCRIPT_MARKUP_FILES.includes(file)) {
      for (const id of markupTexts(scriptMarkup(source))) note({ id }, file);
    }
    for (const entry of scriptMessages(source)) note(entry, file);
  }
  for (const file of filesIn(HOST_SOURCE_DIRS, '.cpp')) {
    const source = readFileSync(join(ROOT, file), 'utf8');
    for (const match of source.matchAll(HOST_CALL)) note({ id: literalValue(match[1]) }, file);
  }
  return Array.from(found.values());
}

export function relativeToRoot(path) {
  return relative(ROOT, path);
}
