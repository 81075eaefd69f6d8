/**
 * A text the page shows, known by its English wording with {placeholders}
 * and the values that fill them, so the page can show it in any language
 * while records and files keep the English. Pure: it translates nothing.
 */

const PLACEHOLDER = /\{([A-Za-z][A-Za-z0-9]*)\}/g;
const ENGLISH = 'en';
const ENGLISH_PLURALS = new Intl.PluralRules(ENGLISH);
const ENGLISH_NUMBERS = new Intl.NumberFormat(ENGLISH);
const SINGULAR_CATEGORY = 'one';

/**
 * Marks a wording the page translates, so the catalogue's template lists it.
 * @param {string} id
 */
export function wording(id) {
  return id;
}

/**
 * @param {string} id the English wording
 * @param {Record<string, string | number | { id: string, params: object }>} [params]
 * @returns {{ id: string, params: Readonly<Record<string, string | number | { id: string, params: object }>> }}
 */
export function message(id, params = {}) {
  return Object.freeze({ id, params: Object.freeze({ ...params }) });
}

/**
 * A message that names a count: its English singular and plural, the count
 * among its values as {count}.
 * @param {string} singular @param {string} plural @param {number} count
 * @param {Record<string, string | number>} [params]
 */
export function pluralMessage(singular, plural, count, params = {}) {
  return Object.freeze({ id: singular, plural, params: Object.freeze({ count, ...params }) });
}

/** The English form for a count, as Intl's rules for English choose it. @param {number} count */
function isEnglishSingular(count) {
  return ENGLISH_PLURALS.select(count) === SINGULAR_CATEGORY;
}

/** @param {unknown} value */
export function isMessage(value) {
  return typeof value === 'object' && value !== null && typeof value.id === 'string';
}

/**
 * The message in English, its placeholders filled; a value that is a message
 * of its own is filled in English too.
 * @param {{ id: string, plural?: string, params: Record<string, unknown> }} shown
 */
export function englishText({ id, plural, params }) {
  const wordingShown = plural !== undefined && !isEnglishSingular(params.count) ? plural : id;
  return wordingShown.replace(PLACEHOLDER, (whole, key) => {
    if (!Object.hasOwn(params, key)) return whole;
    const value = params[key];
    if (typeof value === 'number') return ENGLISH_NUMBERS.format(value);
    return isMessage(value) ? englishText(value) : String(value);
  });
}
