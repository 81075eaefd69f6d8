/**
 * Settings' "Language": the page follows the languages the host passes on
 * to the web view unless a language is chosen here. A choice shows at once
 * and is kept with the other records, only when the host says they can be.
 */

import { loadLanguageChoice, PAGE_LANGUAGES, saveLanguageChoice, SYSTEM_LANGUAGE } from '../records/language-choice.js';
import { bestLanguage } from './preferred-language.js';
import { RECORD_KIND } from './records-service.js';

/**
 * What the language setting works on.
 * @typedef {object} LanguageParts
 * @property {{ languageChoice: HTMLSelectElement }} elements
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {ReturnType<typeof import('./shown-language.js').createShownLanguage>} shownLanguage the language the page is shown in
 * @property {Pick<Navigator, 'language' | 'languages'>} navigator the languages the host passed to the web view
 */

/** @param {LanguageParts} parts @param {string} choice one of the language choices */
function showChoice(parts, choice) {
  const { navigator } = parts;
  if (choice === SYSTEM_LANGUAGE) {
    parts.shownLanguage.show(bestLanguage(navigator.languages, PAGE_LANGUAGES), navigator.language);
  } else {
    parts.shownLanguage.show(choice);
  }
  parts.elements.languageChoice.value = choice;
  parts.records.showStatus();
}

/** The stored choice, or the system's languages without one. @param {LanguageParts} parts */
function restoreLanguage(parts) {
  showChoice(parts, loadLanguageChoice(parts.records.store));
}

/** A new choice in Settings. @param {LanguageParts} parts */
async function chooseLanguage(parts) {
  const choice = parts.elements.languageChoice.value;
  showChoice(parts, choice);
  const { records } = parts;
  await records.keep(RECORD_KIND.LANGUAGE, () => saveLanguageChoice(records.store, choice));
}

/**
 * The setting's intents over what it works on.
 * @param {LanguageParts} parts
 */
export function createLanguageSetting(parts) {
  return Object.freeze({
    restore: () => restoreLanguage(parts),
    choose: () => chooseLanguage(parts),
  });
}
