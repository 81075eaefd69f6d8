/**
 * The page's texts in the chosen language. A message is known by its English
 * wording, with {placeholders} a translation may put in any order; plurals
 * are chosen by Intl.PluralRules and numbers written by Intl.NumberFormat in
 * the language shown. Without a catalogue, or for a message it leaves
 * untranslated, the English wording is shown. A locale Intl cannot read
 * ("C", "", a garbled name) gives way to the language shown, then English.
 */

import { isMessage } from '../game/message.js';

const SOURCE_LANGUAGE = 'en';
const PLACEHOLDER = /\{([A-Za-z][A-Za-z0-9]*)\}/g;
/** A plural's forms in a catalogue: the singular's first, every other category's last. */
const SINGULAR_CATEGORY = 'one';

/** @type {Record<string, { messages: Record<string, string | string[]> }>} */
let catalogues = {};
let language = SOURCE_LANGUAGE;
/** Dates follow the system's locale while the page follows the system, else the language chosen. */
let dateLocale = SOURCE_LANGUAGE;
/** Built once per language, since every cell's name writes numbers and a board redraws often. */
let numberFormat = new Intl.NumberFormat(SOURCE_LANGUAGE);
let pluralRules = new Intl.PluralRules(SOURCE_LANGUAGE);
const englishPluralRules = pluralRules;

/** @param {Record<string, { messages: Record<string, string | string[]> }>} byLanguage */
export function installCatalogues(byLanguage) {
  catalogues = byLanguage;
}

/**
 * @param {string} chosen a catalogue's language; any other shows English
 * @param {string} [locale] the BCP 47 locale dates are written in; the language's own by default
 */
export function setLanguage(chosen, locale) {
  language = Object.hasOwn(catalogues, chosen) ? chosen : SOURCE_LANGUAGE;
  dateLocale = readableLocale(Intl.DateTimeFormat, [locale, languageTag()]);
  numberFormat = new Intl.NumberFormat(readableLocale(Intl.NumberFormat, [languageTag()]));
  pluralRules = new Intl.PluralRules(readableLocale(Intl.PluralRules, [languageTag()]));
}

/**
 * The first of the tags that is valid BCP 47 and that the service has data
 * for, else English: Intl throws on "C" or "", and would write an unknown
 * language in the browser's own locale rather than the one shown.
 * @param {{ supportedLocalesOf(tag: string): string[] }} service Intl.DateTimeFormat and the like
 * @param {ReadonlyArray<string | undefined>} tags best first; undefined where none was given
 */
function readableLocale(service, tags) {
  for (const tag of tags) {
    if (tag === undefined) continue;
    try {
      if (service.supportedLocalesOf(tag).length > 0) return tag;
    } catch {
      /* Not a BCP 47 tag: the next one is tried. */
    }
  }
  return SOURCE_LANGUAGE;
}

/** Date and time together, in the locale the page writes dates in and the user's zone. @param {Date} moment */
export function formatDateTime(moment) {
  return moment.toLocaleString(dateLocale);
}

export function currentLanguage() {
  return language;
}

/** The language as a BCP 47 tag, for Intl and <html lang>: "pt-BR" for "pt_BR". */
export function languageTag() {
  return language.replace('_', '-');
}

function formatValue(value) {
  if (typeof value === 'number') return numberFormat.format(value);
  return isMessage(value) ? t(value) : String(value);
}

/** @param {string} wording @param {Record<string, unknown>} params */
function fillPlaceholders(wording, params) {
  return wording.replace(PLACEHOLDER, (whole, key) => (Object.hasOwn(params, key) ? formatValue(params[key]) : whole));
}

function translated(id) {
  const found = catalogues[language]?.messages[id];
  return typeof found === 'string' && found !== '' ? found : null;
}

/**
 * A message in the language shown; a value that is a message of its own is
 * shown in that language too.
 * @param {string | { id: string, plural?: string, params?: Record<string, unknown> }} message its English wording, or the
 *   wording and its values as game/ and records/ hand them over
 * @param {Record<string, unknown>} [params]
 */
export function t(message, params = {}) {
  if (typeof message !== 'string' && message.plural !== undefined) {
    return tn(message.id, message.plural, message.params.count, { ...message.params, ...params });
  }
  if (typeof message !== 'string') return t(message.id, { ...message.params, ...params });
  return fillPlaceholders(translated(message) ?? message, params);
}

/**
 * A message that names a count: the English singular and plural, and count
 * among the params as {count}.
 * @param {string} singular @param {string} plural @param {number} count @param {Record<string, unknown>} [params]
 */
export function tn(singular, plural, count, params = {}) {
  const values = { count, ...params };
  const forms = catalogues[language]?.messages[singular];
  const isSingular = pluralRules.select(count) === SINGULAR_CATEGORY;
  if (Array.isArray(forms) && forms.every((form) => form !== '')) {
    return fillPlaceholders(isSingular ? forms[0] : forms[forms.length - 1], values);
  }
  const isEnglishSingular = englishPluralRules.select(count) === SINGULAR_CATEGORY;
  return fillPlaceholders(isEnglishSingular ? singular : plural, values);
}
