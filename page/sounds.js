/**
 * The game's sounds, made in the page with Web Audio, so nothing is
 * fetched: short notes for a move (a tone of its own for each seat), a win,
 * a tie and an undo. The audio context is made at the first sound, from the
 * person's own click or key, as the web view asks. A machine without sound
 * stays silent and quiet: a context that cannot be made, or will not run,
 * is given up once, without a word on the console.
 */

export const SOUND = Object.freeze({ MOVE: 'move', WIN: 'win', TIE: 'tie', UNDO: 'undo' });

/** Each seat's move, told apart by pitch and by timbre: seats in turn order. */
const SEAT_TONES = Object.freeze([
  { frequency: 659.25, wave: 'triangle' },
  { frequency: 440, wave: 'sine' },
  { frequency: 783.99, wave: 'square' },
  { frequency: 329.63, wave: 'sawtooth' },
]);
const MOVE_SECONDS = 0.12;
/** Notes as [frequency, start, length] in seconds from the sound's start. */
const NOTES = Object.freeze({
  [SOUND.WIN]: [[523.25, 0, 0.12], [659.25, 0.1, 0.12], [783.99, 0.2, 0.12], [1046.5, 0.3, 0.3]],
  [SOUND.TIE]: [[493.88, 0, 0.18], [392, 0.18, 0.3]],
  [SOUND.UNDO]: [[587.33, 0, 0.08], [440, 0.07, 0.1]],
});
const MELODY_WAVE = 'triangle';
/** An ending match's sound waits for the last move's to be heard. */
const AFTER_MOVE_SECONDS = 0.15;
/** Loud enough to hear over a room, never startling; the square and sawtooth are louder by nature. */
const VOLUME = 0.18;
const ATTACK_SECONDS = 0.01;
/** The quietest level an exponential fade may reach; zero it cannot. */
const SILENT = 0.0001;

/**
 * @param {Window} target the page's window, which offers AudioContext where the web view has audio
 */
export function createSounds(target) {
  /** @type {AudioContext | null} */
  let context = null;
  let output = null;
  let isGivenUp = false;

  function ready() {
    if (context || isGivenUp) return context;
    try {
      context = new target.AudioContext();
      output = context.createGain();
      output.gain.value = VOLUME;
      output.connect(context.destination);
    } catch {
      isGivenUp = true;
      context = null;
      return null;
    }
    return context;
  }

  function note(frequency, wave, start, seconds) {
    const oscillator = context.createOscillator();
    const envelope = context.createGain();
    oscillator.type = wave;
    oscillator.frequency.value = frequency;
    envelope.gain.setValueAtTime(SILENT, start);
    envelope.gain.exponentialRampToValueAtTime(1, start + ATTACK_SECONDS);
    envelope.gain.exponentialRampToValueAtTime(SILENT, start + seconds);
    oscillator.connect(envelope).connect(output);
    oscillator.start(start);
    oscillator.stop(start + seconds);
  }

  return Object.freeze({
    /**
     * @param {string} sound one of SOUND
     * @param {number} [seat] the seat that moved, for a move
     */
    play(sound, seat = 0) {
      if (!ready()) return;
      /* A context the web view holds back until the person acts is asked to run; one that cannot is silent. */
      if (context.state === 'suspended') context.resume().catch(() => {});
      const now = context.currentTime;
      if (sound === SOUND.MOVE) {
        const { frequency, wave } = SEAT_TONES[seat % SEAT_TONES.length];
        note(frequency, wave, now, MOVE_SECONDS);
        return;
      }
      const start = sound === SOUND.UNDO ? now : now + AFTER_MOVE_SECONDS;
      for (const [frequency, at, seconds] of NOTES[sound]) note(frequency, MELODY_WAVE, start + at, seconds);
    },
  });
}
