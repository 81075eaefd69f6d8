import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  countedBoards, keepBoardCountsAside, loadBoardCounts, saveBoardCounts, zeroBoardCounts,
} from '../../../records/board-counts.js';
import { BOARD_COUNTS_KEY } from '../../../records/storage.js';
import { createFakeStore, createFullStore } from './fake-store.js';

const seats = (count) => Array(count).fill({});

/** Each finished match, and the counters of the larger boards after it from zero. */
const COUNTED = [
  ['a win of seat 2 on 5×5', { players: seats(3), winnerSeat: 2 }, { 3: { wins: [0, 0, 1], ties: 0 }, 4: { wins: [0, 0, 0, 0], ties: 0 } }],
  ['a tie on 5×5', { players: seats(3), winnerSeat: null }, { 3: { wins: [0, 0, 0], ties: 1 }, 4: { wins: [0, 0, 0, 0], ties: 0 } }],
  ['a win of seat 3 on 6×6', { players: seats(4), winnerSeat: 3 }, { 3: { wins: [0, 0, 0], ties: 0 }, 4: { wins: [0, 0, 0, 1], ties: 0 } }],
  ['a tie on 6×6', { players: seats(4), winnerSeat: null }, { 3: { wins: [0, 0, 0], ties: 0 }, 4: { wins: [0, 0, 0, 0], ties: 1 } }],
  ['a match on 3×3, counted on its own leaderboard', { players: seats(2), winnerSeat: 0 }, zeroBoardCounts()],
];

for (const [what, match, after] of COUNTED) {
  test(`${what} is counted on its board alone, on a copy`, () => {
    const before = zeroBoardCounts();
    assert.deepEqual(countedBoards(before, match), after);
    assert.deepEqual(before, zeroBoardCounts());
  });
}

test('the counters are stored as compact JSON and read back; absent ones read as zeros', () => {
  const store = createFakeStore();
  assert.deepEqual(loadBoardCounts(store), { ok: true, value: zeroBoardCounts() });
  const counts = countedBoards(countedBoards(zeroBoardCounts(), COUNTED[0][1]), COUNTED[3][1]);
  assert.deepEqual(saveBoardCounts(store, counts), { ok: true, value: undefined });
  assert.equal(store.getItem(BOARD_COUNTS_KEY), '{"3":{"wins":[0,0,1],"ties":0},"4":{"wins":[0,0,0,0],"ties":1}}');
  assert.deepEqual(loadBoardCounts(store), { ok: true, value: counts });
  assert.equal(saveBoardCounts(createFullStore(), counts).ok, false, 'a refused write says so');
});

const UNREADABLE = [
  ['text that is not JSON', 'oops'],
  ['a board missing', '{"3":{"wins":[0,0,0],"ties":0}}'],
  ['a seat missing', '{"3":{"wins":[0,0],"ties":0},"4":{"wins":[0,0,0,0],"ties":0}}'],
  ['a negative count', '{"3":{"wins":[0,-1,0],"ties":0},"4":{"wins":[0,0,0,0],"ties":0}}'],
  ['a member more', '{"3":{"wins":[0,0,0],"ties":0,"x":1},"4":{"wins":[0,0,0,0],"ties":0}}'],
  ['a board more', '{"2":{"wins":[0,0],"ties":0},"3":{"wins":[0,0,0],"ties":0},"4":{"wins":[0,0,0,0],"ties":0}}'],
];

for (const [what, text] of UNREADABLE) {
  test(`counters stored as ${what} are unreadable, their text given back to be kept aside`, () => {
    const store = createFakeStore({ [BOARD_COUNTS_KEY]: text });
    const loaded = loadBoardCounts(store);
    assert.equal(loaded.ok, false);
    assert.equal(loaded.text, text);
    const kept = keepBoardCountsAside(store, text, () => Date.UTC(2025, 0, 2));
    assert.deepEqual(kept, { ok: true, value: `${BOARD_COUNTS_KEY}.unreadable-2025-01-02T00:00:00.000Z` });
    assert.equal(store.getItem(kept.value), text);
  });
}
