/**
 * Which of the page's languages suits a list of preferred ones, best first,
 * as the web view gives them ("de-DE", "pt", "en-US"): the first whose
 * language and region the page speaks, else the first whose language it
 * speaks in any region ("pt" alone is Brazilian Portuguese, the only one it
 * has), else English. Plain values only, so it is checked on its own.
 */

/** @param {string} code "pt_BR", "de" @returns {{ language: string, region: string }} */
function partsOf(code) {
  const [language = '', region = ''] = code.split(/[-_.@]/);
  return { language: language.toLowerCase(), region: region.toUpperCase() };
}

/**
 * @param {ReadonlyArray<string>} preferred BCP 47 tags, best first
 * @param {ReadonlyArray<string>} available the page's languages, the fallback first
 * @returns {string} one of available
 */
export function bestLanguage(preferred, available) {
  for (const tag of preferred) {
    const wanted = partsOf(tag);
    const sameLanguage = available.filter((code) => partsOf(code).language === wanted.language);
    const exact = sameLanguage.find((code) => partsOf(code).region === wanted.region);
    if (exact ?? sameLanguage[0]) return exact ?? sameLanguage[0];
  }
  return available[0];
}
