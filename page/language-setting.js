/**
 * Settings' "Language": the page follows the languages the host passes on
 * to the web view unless a language is chosen here. A choice shows at once
 * and is kept with the other records, only when the host says they can be.
 */

import { loadLanguageChoice, PAGE_LANGUAGES, saveLanguageChoice, SYSTEM_LANGUAGE } from '../records/language-choice.js';
import { bestLanguage } from './preferred-language.js';
import { RECORD_KIND } from './records-service.js';

/** @typedef {import('./app.js').PageContext} PageContext */

/** @param {PageContext} context @param {string} choice one of the language choices */
function showChoice(context, choice) {
  const { navigator } = context;
  if (choice === SYSTEM_LANGUAGE) {
    context.shownLanguage.show(bestLanguage(navigator.languages, PAGE_LANGUAGES), navigator.language);
  } else {
    context.shownLanguage.show(choice);
  }
  context.elements.languageChoice.value = choice;
  context.records.showStatus();
}

/** The stored choice, or the system's languages without one. @param {PageContext} context */
export function restoreLanguage(context) {
  showChoice(context, loadLanguageChoice(context.records.store));
}

/** A new choice in Settings. @param {PageContext} context */
export async function chooseLanguage(context) {
  const choice = context.elements.languageChoice.value;
  showChoice(context, choice);
  const { records } = context;
  await records.keep(RECORD_KIND.LANGUAGE, () => ({ ok: saveLanguageChoice(records.store, choice) }));
}
