/**
 * The look the page is shown in, as the person chose it in Settings:
 * "system" to follow the desktop's preference, or the dark or the light
 * look. Kept as its plain name; a missing, unreadable or unknown choice is
 * "system", since it is only a preference.
 */

import { FAILURE, failure, success } from './outcome.js';
import { readLookChoice, setLookChoice } from './storage.js';

export const SYSTEM_LOOK = 'system';
/** The page's looks; dark is the one it has when nothing says otherwise. */
export const LOOK = Object.freeze({ DARK: 'dark', LIGHT: 'light' });
export const LOOK_CHOICES = Object.freeze([SYSTEM_LOOK, LOOK.DARK, LOOK.LIGHT]);

/** @param {import('./storage.js').RecordStore} store @returns {string} one of LOOK_CHOICES */
export function loadLookChoice(store) {
  const stored = readLookChoice(store);
  const choice = stored.ok ? stored.value : null;
  return LOOK_CHOICES.includes(choice) ? choice : SYSTEM_LOOK;
}

/**
 * @param {import('./storage.js').RecordStore} store @param {string} choice one of LOOK_CHOICES
 * @returns {{ ok: true, value: undefined } | { ok: false, reason: string }}
 */
export function saveLookChoice(store, choice) {
  return setLookChoice(store, choice) ? success(undefined) : failure(FAILURE.STORE_REFUSED);
}

/**
 * The look shown for a choice: the chosen one, or for "system" the desktop's
 * preference, dark where the desktop says nothing.
 * @param {string} choice one of LOOK_CHOICES @param {string | null} desktopLook a LOOK, or null
 */
export function shownLook(choice, desktopLook) {
  if (choice !== SYSTEM_LOOK) return choice;
  return desktopLook === LOOK.LIGHT ? LOOK.LIGHT : LOOK.DARK;
}
