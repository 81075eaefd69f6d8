import { test } from 'node:test';
import { FAILURE } from '../../../records/outcome.js';
import assert from 'node:assert/strict';
import { loadSeatChoices, saveSeatChoices, seatLevelsOf } from '../../../records/seat-choices.js';
import { SEAT_CHOICES_KEY } from '../../../records/storage.js';
import { createFakeStore, createFullStore } from './fake-store.js';

const EVERYONE = ['person', 'person'];

/** What is stored, and what the three-seat dialog offers from it. */
const LOAD_CASES = [
  { name: 'nothing stored', stored: null, three: EVERYONE },
  { name: 'a kept choice', stored: '{"3":["easy","hard"]}', three: ['easy', 'hard'] },
  { name: 'not JSON', stored: '{"3":["easy"', three: EVERYONE },
  { name: 'a list', stored: '[["easy","hard"]]', three: EVERYONE },
  { name: 'a level that does not exist', stored: '{"3":["easy","expert"]}', three: EVERYONE },
  { name: 'too few seats', stored: '{"3":["easy"]}', three: EVERYONE },
  { name: 'too many seats', stored: '{"3":["easy","hard","hard"]}', three: EVERYONE },
  { name: 'only the other count', stored: '{"4":["easy","hard","medium"]}', three: EVERYONE },
];

test('a missing or unreadable choice gives every seat to a person', () => {
  for (const { name, stored, three } of LOAD_CASES) {
    const store = createFakeStore(stored === null ? {} : { [SEAT_CHOICES_KEY]: stored });
    assert.deepEqual(loadSeatChoices(store, 3), three, name);
  }
  const throwing = { getItem: () => { throw new Error('the store cannot be read'); } };
  assert.deepEqual(loadSeatChoices(throwing, 4), ['person', 'person', 'person']);
});

test('each seat count keeps its own choice; an unreadable one of the other count is dropped, a full store refuses', () => {
  const store = createFakeStore({ [SEAT_CHOICES_KEY]: '{"4":["easy"],"3":["hard","hard"]}' });
  assert.equal(saveSeatChoices(store, 3, ['medium', 'person']).ok, true);
  assert.equal(saveSeatChoices(store, 4, ['person', 'hard', 'easy']).ok, true);
  assert.deepEqual([loadSeatChoices(store, 3), loadSeatChoices(store, 4)], [['medium', 'person'], ['person', 'hard', 'easy']]);
  assert.equal(store.snapshot()[SEAT_CHOICES_KEY], '{"3":["medium","person"],"4":["person","hard","easy"]}');
  assert.deepEqual(saveSeatChoices(createFullStore(), 3, EVERYONE), { ok: false, reason: FAILURE.STORE_REFUSED });
});

test('the first seat is the person\'s, and a person\'s choice has no level', () => {
  assert.deepEqual(seatLevelsOf(['person', 'hard', 'easy']), [null, null, 'hard', 'easy']);
});
