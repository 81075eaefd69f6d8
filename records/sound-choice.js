/**
 * Whether the game makes its sounds, as the person switched it in Settings
 * or the pause menu. On unless it was switched off: a missing, unreadable or
 * unknown value is on, since it is only a preference.
 */

import { FAILURE, failure, success } from './outcome.js';
import { readSoundChoice, setSoundChoice } from './storage.js';

const SOUND_OFF = 'off';
const SOUND_ON = 'on';

/** @param {import('./storage.js').RecordStore} store */
export function isSoundOn(store) {
  const stored = readSoundChoice(store);
  return !(stored.ok && stored.value === SOUND_OFF);
}

/**
 * @param {import('./storage.js').RecordStore} store @param {boolean} isOn
 * @returns {{ ok: true, value: undefined } | { ok: false, reason: string }}
 */
export function saveSoundChoice(store, isOn) {
  return setSoundChoice(store, isOn ? SOUND_ON : SOUND_OFF) ? success(undefined) : failure(FAILURE.STORE_REFUSED);
}
