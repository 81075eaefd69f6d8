/**
 * Reading and writing the gettext files: the template from the sources'
 * messages, and each language's .po file checked and turned into the table
 * the page bundles. A broken catalogue (bad syntax, a translation whose
 * placeholders differ from its source's) is refused with the file and the
 * message named.
 */

import { readdirSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import gettextParser from 'gettext-parser';
import { placeholdersOf, PO_DIR } from './messages.mjs';

const PO_SUFFIX = '.po';
const HEADER_ID = '';
/** A plural's singular may say "one" in words rather than name its count. */
const COUNT_PLACEHOLDER = 'count';
const TEMPLATE_HEADERS = Object.freeze({
  'Project-Id-Version': 'zorvane',
  'Content-Type': 'text/plain; charset=UTF-8',
  'Content-Transfer-Encoding': '8bit',
});

export class CatalogueError extends Error {}

/** @param {ReturnType<typeof import('./messages.mjs').extractMessages>} messages */
export function templateText(messages) {
  const entries = Object.fromEntries(messages.map(({ id, plural, references }) => [id, {
    msgid: id,
    ...(plural === undefined ? { msgstr: [''] } : { msgid_plural: plural, msgstr: ['', ''] }),
    comments: { reference: references.join(' ') },
  }]));
  const po = { charset: 'utf-8', headers: TEMPLATE_HEADERS, translations: { '': { [HEADER_ID]: { msgid: HEADER_ID, msgstr: [''] }, ...entries } } };
  return `${gettextParser.po.compile(po, { foldLength: 0 }).toString('utf8')}\n`;
}

/** The languages with a catalogue, by their files' names: "de", "pt_BR". */
export function catalogueLanguages(dir = PO_DIR) {
  return readdirSync(dir).filter((name) => name.endsWith(PO_SUFFIX)).map((name) => basename(name, PO_SUFFIX)).sort();
}

/** @param {string} path @returns {Array<{ id: string, plural?: string, forms: string[] }>} */
export function readEntries(path) {
  let parsed;
  try {
    parsed = gettextParser.po.parse(readFileSync(path), { validation: true });
  } catch (error) {
    throw new CatalogueError(`${path}: ${error.message}`);
  }
  return Object.values(parsed.translations).flatMap((context) => Object.values(context))
    .filter((entry) => entry.msgid !== HEADER_ID)
    .map((entry) => ({ id: entry.msgid, plural: entry.msgid_plural, forms: entry.msgstr ?? [] }));
}

function samePlaceholders(form, expected, isSingular) {
  const found = placeholdersOf(form).join();
  const withoutCount = expected.filter((name) => name !== COUNT_PLACEHOLDER).join();
  return found === expected.join() || (isSingular && found === withoutCount);
}

/** Every translated form names exactly its source's placeholders. */
export function placeholderFaults(path, entries) {
  return entries.flatMap(({ id, plural, forms }) => {
    const expected = placeholdersOf(plural ?? id);
    return forms
      .filter((form, at) => form !== '' && !samePlaceholders(form, expected, plural !== undefined && at === 0))
      .map((form) => `${path}: "${form}" must hold the placeholders of "${id}": ${expected.map((name) => `{${name}}`).join(' ') || 'none'}`);
  });
}

/**
 * Each language's translations, keyed by the English wording: a string, or
 * a plural's forms. Untranslated entries are left out, so the page shows
 * their English.
 */
export function compileCatalogues(dir = PO_DIR) {
  const faults = [];
  const catalogues = {};
  for (const language of catalogueLanguages(dir)) {
    const path = join(dir, `${language}${PO_SUFFIX}`);
    const entries = readEntries(path);
    faults.push(...placeholderFaults(path, entries));
    const translated = entries.filter(({ forms }) => forms.length > 0 && forms.every((form) => form !== ''));
    catalogues[language] = {
      messages: Object.fromEntries(translated.map(({ id, plural, forms }) => [id, plural === undefined ? forms[0] : forms])),
    };
  }
  if (faults.length > 0) throw new CatalogueError(faults.join('\n'));
  return catalogues;
}

/** Where the host's sources are, as the template names them. */
const HOST_SOURCE_PREFIX = 'src/';

/**
 * The messages the host shows itself, in every language: each catalogue cut
 * down to the wordings the template finds in the host's sources.
 */
export function hostCatalogues(dir = PO_DIR, templatePath = join(dir, 'zorvane.pot')) {
  const template = gettextParser.po.parse(readFileSync(templatePath));
  const hostIds = new Set(Object.values(template.translations[''])
    .filter((entry) => (entry.comments?.reference ?? '').split(/\s+/).some((file) => file.startsWith(HOST_SOURCE_PREFIX)))
    .map((entry) => entry.msgid));
  return Object.fromEntries(Object.entries(compileCatalogues(dir)).map(([language, { messages }]) => [
    language, Object.fromEntries(Object.entries(messages).filter(([id]) => hostIds.has(id))),
  ]));
}
