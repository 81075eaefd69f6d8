import { test } from 'node:test';
import { FAILURE } from '../../../records/outcome.js';
import assert from 'node:assert/strict';
import { LANGUAGE_CHOICES, loadLanguageChoice, saveLanguageChoice, SYSTEM_LANGUAGE } from '../../../records/language-choice.js';
import { LANGUAGE_KEY } from '../../../records/storage.js';
import { createFakeStore, createFullStore } from './fake-store.js';

/** A store whose every read is refused, as a browser that denies the page its storage does. */
function unreadableStoreOf(entries) {
  return { ...createFakeStore(entries), getItem: () => { throw new Error('unreadable'); } };
}

/** Every choice Settings offers, written out here so that one the code loses is missed. */
const CHOICES = ['system', 'en', 'de', 'fr', 'es', 'pt_BR'];

test('the choices are "system" and the page\'s languages, English first', () => {
  assert.deepEqual(LANGUAGE_CHOICES, CHOICES);
  assert.equal(SYSTEM_LANGUAGE, CHOICES[0]);
});

test('a kept choice is read back, every one of them', () => {
  for (const choice of CHOICES) {
    const store = createFakeStore();
    assert.equal(saveLanguageChoice(store, choice).ok, true);
    assert.equal(store.snapshot()[LANGUAGE_KEY], choice);
    assert.equal(loadLanguageChoice(store), choice);
  }
});

test('a missing, unknown or unreadable choice is "system"', () => {
  const stores = [createFakeStore(), createFakeStore({ [LANGUAGE_KEY]: 'tlh' }), createFakeStore({ [LANGUAGE_KEY]: 'pt' }),
    createFakeStore({ [LANGUAGE_KEY]: '' }), unreadableStoreOf({ [LANGUAGE_KEY]: 'de' })];
  for (const store of stores) assert.equal(loadLanguageChoice(store), SYSTEM_LANGUAGE);
});

test('a store that refuses the choice says so', () => {
  assert.deepEqual(saveLanguageChoice(createFullStore(), 'fr'), { ok: false, reason: FAILURE.STORE_REFUSED });
});
