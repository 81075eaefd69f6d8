import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import { clickCells, startPeopleMatch } from './flows.js';

const withCheckedPage = useBrowser();

/**
 * Puts an analyser between the page's audio graph and the speakers, before
 * the page's own script runs: whatever the page connects to its context's
 * destination passes through it, and the context is kept for the test.
 */
function tapAudio() {
  const PageAudioContext = window.AudioContext;
  window.AudioContext = class extends PageAudioContext {
    constructor(...options) {
      super(...options);
      /* The largest window the analyser keeps, about 0.7 s: a 0.12 s note stays in it between two reads of a busy
         machine's test, where a short window let it pass unseen. */
      this.tap = new AnalyserNode(this, { fftSize: 32768 });
      this.tap.connect(super.destination);
      window.tappedAudio = this;
    }

    get destination() {
      return this.tap ?? super.destination;
    }
  };
}

/** Long enough for any of the game's sounds to have been heard whole, on the audio clock. */
const LISTEN_SECONDS = 0.8;
/** Above the noise of an idle graph, far below the quietest note. */
const AUDIBLE = 0.01;
/** A loop of reads that ends on the audio clock; this bounds one that never starts. */
const MOST_READS = 5000;

/**
 * Listens on the tap until the audio clock has run LISTEN_SECONDS: the loudest
 * sample heard, and the frequency band loudest over the whole time. Nothing
 * heard, with no context made at all, is silence too.
 */
async function listen(page) {
  let peak = 0;
  let spectrum = [];
  let until = null;
  for (let read = 0; read < MOST_READS; read += 1) {
    const heard = await page.evaluate(() => {
      const context = window.tappedAudio;
      if (!context) return null;
      const samples = new Float32Array(context.tap.fftSize);
      context.tap.getFloatTimeDomainData(samples);
      const bands = new Uint8Array(context.tap.frequencyBinCount);
      context.tap.getByteFrequencyData(bands);
      return { time: context.currentTime, peak: samples.reduce((loudest, sample) => Math.max(loudest, Math.abs(sample)), 0),
        bands: [...bands] };
    });
    if (!heard) break;
    until ??= heard.time + LISTEN_SECONDS;
    peak = Math.max(peak, heard.peak);
    spectrum = heard.bands.map((level, band) => level + (spectrum[band] ?? 0));
    if (heard.time >= until) return { peak, band: spectrum.indexOf(Math.max(...spectrum)) };
  }
  if (until === null) return { peak, band: null };
  throw new Error('the audio clock did not run');
}

/** Heard from now on; what the tap held before is let go. */
async function nextSound(page, act) {
  await listen(page);
  await act();
  return listen(page);
}

const switchStates = (page) => page.evaluate(() => ['sound-switch', 'pause-sound-switch']
  .map((id) => document.getElementById(id).getAttribute('aria-checked')));

test('a move sounds, each seat in a tone of its own, and a win after it', () => withCheckedPage(async ({ page }) => {
  assert.deepEqual(await switchStates(page), ['true', 'true'], 'on by default');
  await startPeopleMatch(page, 2);
  const first = await nextSound(page, () => clickCells(page, [0]));
  const second = await nextSound(page, () => clickCells(page, [3]));
  assert.ok(first.peak > AUDIBLE, `the first seat's move peaks at ${first.peak}`);
  assert.ok(second.peak > AUDIBLE, `the second seat's move peaks at ${second.peak}`);
  assert.notEqual(first.band, second.band, 'the seats sound apart');
  const win = await nextSound(page, () => clickCells(page, [1, 4, 2]));
  assert.ok(win.peak > AUDIBLE, `the win peaks at ${win.peak}`);
}, { beforeLoad: (page) => page.addInitScript(tapAudio) }));

test('either switch silences the game, for both, and the choice outlives a restart', () => withCheckedPage(async ({ page }) => {
  await startPeopleMatch(page, 2);
  assert.ok((await nextSound(page, () => clickCells(page, [0]))).peak > AUDIBLE);
  await page.keyboard.press('Escape');
  await page.click('#pause-sound-switch');
  assert.deepEqual(await switchStates(page), ['false', 'false']);
  await page.click('#resume-btn');
  const silenced = await nextSound(page, () => clickCells(page, [3]));
  assert.ok(silenced.peak < AUDIBLE, `switched off, a move peaks at ${silenced.peak}`);
  assert.equal(await page.evaluate(() => localStorage.getItem('zorvaneSound')), 'off');

  await page.reload();
  assert.deepEqual(await switchStates(page), ['false', 'false'], 'still off after a restart');
  await startPeopleMatch(page, 2);
  const afterRestart = await nextSound(page, () => clickCells(page, [0, 3]));
  assert.ok(afterRestart.peak < AUDIBLE, `after a restart a move peaks at ${afterRestart.peak}`);
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await page.click('#settings-btn');
  await page.click('#sound-switch');
  assert.deepEqual(await switchStates(page), ['true', 'true']);
  await page.click('#close-settings-btn');
  await startPeopleMatch(page, 2);
  assert.ok((await nextSound(page, () => clickCells(page, [0]))).peak > AUDIBLE, 'on again from Settings');
}, { beforeLoad: (page) => page.addInitScript(tapAudio) }));
