/**
 * A text the page shows, known by its English wording with {placeholders}
 * and the values that fill them, so the page can show it in any language
 * while records and files keep the English. Pure: it translates nothing.
 */

const PLACEHOLDER = /\{([A-Za-z][A-Za-z0-9]*)\}/g;

/**
 * Marks a wording the page translates, so the catalogue's template lists it.
 * @param {string} id
 */
export function wording(id) {
  return id;
}

/**
 * @param {string} id the English wording @param {Record<string, string | number>} [params]
 * @returns {{ id: string, params: Readonly<Record<string, string | number>> }}
 */
export function message(id, params = {}) {
  return Object.freeze({ id, params: Object.freeze({ ...params }) });
}

/** The message in English, its placeholders filled. @param {{ id: string, params: Record<string, unknown> }} shown */
export function englishText({ id, params }) {
  return id.replace(PLACEHOLDER, (whole, key) => (Object.hasOwn(params, key) ? String(params[key]) : whole));
}
