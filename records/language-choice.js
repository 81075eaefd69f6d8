/**
 * The language the page is shown in, as the person chose it in Settings:
 * "system" to follow the languages the host passes on, or one of the
 * languages the page speaks. Kept as its plain code; a missing, unreadable
 * or unknown choice is "system", since it is only a preference.
 */

import { FAILURE, failure, success } from './outcome.js';
import { readLanguageChoice, setLanguageChoice } from './storage.js';

export const SYSTEM_LANGUAGE = 'system';
/** The languages the page speaks, English first: a catalogue's file name under po/ for each other. */
export const PAGE_LANGUAGES = Object.freeze(['en', 'de', 'fr', 'es', 'pt_BR']);
export const LANGUAGE_CHOICES = Object.freeze([SYSTEM_LANGUAGE, ...PAGE_LANGUAGES]);

/** @param {import('./storage.js').RecordStore} store @returns {string} one of LANGUAGE_CHOICES */
export function loadLanguageChoice(store) {
  const stored = readLanguageChoice(store);
  const choice = stored.ok ? stored.value : null;
  return LANGUAGE_CHOICES.includes(choice) ? choice : SYSTEM_LANGUAGE;
}

/**
 * @param {import('./storage.js').RecordStore} store @param {string} choice one of LANGUAGE_CHOICES
 * @returns {{ ok: true, value: undefined } | { ok: false, reason: string }}
 */
export function saveLanguageChoice(store, choice) {
  return setLanguageChoice(store, choice) ? success(undefined) : failure(FAILURE.STORE_REFUSED);
}
