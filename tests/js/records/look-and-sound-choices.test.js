import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LOOK_CHOICES, loadLookChoice, saveLookChoice, shownLook, SYSTEM_LOOK } from '../../../records/look-choice.js';
import { FAILURE } from '../../../records/outcome.js';
import { isSoundOn, saveSoundChoice } from '../../../records/sound-choice.js';
import { LOOK_KEY, SOUND_KEY } from '../../../records/storage.js';
import { createFakeStore, createFullStore } from './fake-store.js';

/** A store whose every read is refused, as a browser that denies the page its storage does. */
function unreadableStoreOf(entries) {
  return { ...createFakeStore(entries), getItem: () => { throw new Error('unreadable'); } };
}

test('the look choices are "system", dark and light, each kept as its name and read back', () => {
  assert.deepEqual(LOOK_CHOICES, ['system', 'dark', 'light']);
  for (const choice of LOOK_CHOICES) {
    const store = createFakeStore();
    assert.equal(saveLookChoice(store, choice).ok, true);
    assert.equal(store.snapshot()[LOOK_KEY], choice);
    assert.equal(loadLookChoice(store), choice);
  }
});

test('a missing, unknown or unreadable look choice is "system"', () => {
  const stores = [createFakeStore(), createFakeStore({ [LOOK_KEY]: 'Light' }), createFakeStore({ [LOOK_KEY]: 'sepia' }),
    unreadableStoreOf({ [LOOK_KEY]: 'light' })];
  for (const store of stores) assert.equal(loadLookChoice(store), SYSTEM_LOOK);
});

test('"system" shows the desktop\'s look, dark where the desktop says nothing; a chosen look is shown whatever it says', () => {
  const cases = [
    ['system', 'light', 'light'], ['system', 'dark', 'dark'], ['system', null, 'dark'],
    ['dark', 'light', 'dark'], ['light', 'dark', 'light'], ['light', null, 'light'],
  ];
  for (const [choice, desktop, shown] of cases) assert.equal(shownLook(choice, desktop), shown, `${choice}, ${desktop}`);
});

test('sound is on unless switched off, and the switch is kept', () => {
  assert.equal(isSoundOn(createFakeStore()), true);
  assert.equal(isSoundOn(createFakeStore({ [SOUND_KEY]: 'loud' })), true);
  assert.equal(isSoundOn(unreadableStoreOf({ [SOUND_KEY]: 'off' })), true);
  for (const isOn of [false, true]) {
    const store = createFakeStore();
    assert.equal(saveSoundChoice(store, isOn).ok, true);
    assert.equal(isSoundOn(store), isOn);
  }
});

test('a store that refuses either choice says so', () => {
  assert.deepEqual(saveLookChoice(createFullStore(), 'light'), { ok: false, reason: FAILURE.STORE_REFUSED });
  assert.deepEqual(saveSoundChoice(createFullStore(), false), { ok: false, reason: FAILURE.STORE_REFUSED });
});
