import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LANGUAGE_CHOICES, loadLanguageChoice, saveLanguageChoice, SYSTEM_LANGUAGE } from '../../../records/language-choice.js';
import { LANGUAGE_KEY } from '../../../records/storage.js';

function storeOf(items = {}, { isReadable = true, isWritable = true } = {}) {
  const map = new Map(Object.entries(items));
  return {
    getItem: (key) => {
      if (!isReadable) throw new Error('unreadable');
      return map.get(key) ?? null;
    },
    setItem: (key, value) => {
      if (!isWritable) throw new Error('full');
      map.set(key, String(value));
    },
    removeItem: (key) => map.delete(key),
    clear: () => map.clear(),
    map,
  };
}

test('a kept choice is read back, every one of them', () => {
  for (const choice of LANGUAGE_CHOICES) {
    const store = storeOf();
    assert.equal(saveLanguageChoice(store, choice), true);
    assert.equal(store.map.get(LANGUAGE_KEY), choice);
    assert.equal(loadLanguageChoice(store), choice);
  }
});

test('a missing, unknown or unreadable choice is "system"', () => {
  const stores = [storeOf(), storeOf({ [LANGUAGE_KEY]: 'tlh' }), storeOf({ [LANGUAGE_KEY]: 'pt' }), storeOf({ [LANGUAGE_KEY]: '' }),
    storeOf({ [LANGUAGE_KEY]: 'de' }, { isReadable: false })];
  for (const store of stores) assert.equal(loadLanguageChoice(store), SYSTEM_LANGUAGE);
});

test('a store that refuses the choice says so', () => {
  assert.equal(saveLanguageChoice(storeOf({}, { isWritable: false }), 'fr'), false);
});
