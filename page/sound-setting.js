/**
 * The sound switch, in Settings and in the pause menu, and what the match's
 * events sound like while it is on: a move, a win, a tie and an undo. The
 * choice is kept with the other records, only when the host says they can
 * be; both switches always show the same state.
 */

import { MATCH_EVENT } from '../game/match-events.js';
import { isSoundOn, saveSoundChoice } from '../records/sound-choice.js';
import { RECORD_KIND } from './records-service.js';
import { SOUND } from './sounds.js';

const PRESSED_ATTRIBUTE = 'aria-checked';

/**
 * What the sound setting works on.
 * @typedef {object} SoundParts
 * @property {{ soundSwitch: HTMLElement, pauseSoundSwitch: HTMLElement }} elements switches of role "switch"
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {ReturnType<typeof import('./sounds.js').createSounds>} sounds
 */

/** What each of the match's events sounds like, if anything. */
const SOUND_OF_EVENT = Object.freeze({
  [MATCH_EVENT.MOVE_MADE]: (event) => [SOUND.MOVE, event.move.playerIdx],
  [MATCH_EVENT.MOVES_TAKEN_BACK]: () => [SOUND.UNDO],
  [MATCH_EVENT.MATCH_ENDED]: (event) => [event.match.winnerSeat === null ? SOUND.TIE : SOUND.WIN],
});

/** @param {SoundParts} parts */
export function createSoundSetting(parts) {
  const { elements, records, sounds } = parts;
  const switches = [elements.soundSwitch, elements.pauseSoundSwitch];
  let isOn = isSoundOn(records.store);

  function show() {
    for (const control of switches) control.setAttribute(PRESSED_ATTRIBUTE, String(isOn));
  }

  return Object.freeze({
    /** The stored choice, on without one. */
    restore() {
      isOn = isSoundOn(records.store);
      show();
    },
    /** Either switch turns sound on or off at once, for both. */
    async toggle() {
      isOn = !isOn;
      show();
      const kept = isOn;
      await records.keep(RECORD_KIND.SOUND, () => saveSoundChoice(records.store, kept));
    },
    /** @param {import('../game/match-events.js').MatchEvent} event */
    hear(event) {
      const soundOf = SOUND_OF_EVENT[event.type];
      if (!isOn || !soundOf) return;
      sounds.play(...soundOf(event));
    },
  });
}
