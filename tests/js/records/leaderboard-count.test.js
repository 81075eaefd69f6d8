import { test } from 'node:test';
import assert from 'node:assert/strict';
import { countedLeaderboard } from '../../../records/leaderboard-count.js';

const LEADERBOARD_BEFORE = Object.freeze({ x: 2, o: 3, ties: 4 });

/** One finished match counted on a stored leaderboard. */
const COUNT_CASES = [
  { name: 'seat 0 wins', seatCount: 2, winnerSeat: 0, leaderboard: { x: 3, o: 3, ties: 4 } },
  { name: 'seat 1 wins', seatCount: 2, winnerSeat: 1, leaderboard: { x: 2, o: 4, ties: 4 } },
  { name: 'two-seat tie', seatCount: 2, winnerSeat: null, leaderboard: { x: 2, o: 3, ties: 5 } },
  { name: 'seat 0 wins of three', seatCount: 3, winnerSeat: 0, leaderboard: LEADERBOARD_BEFORE },
  { name: 'seat 1 wins of three', seatCount: 3, winnerSeat: 1, leaderboard: LEADERBOARD_BEFORE },
  { name: 'seat 2 wins of three', seatCount: 3, winnerSeat: 2, leaderboard: LEADERBOARD_BEFORE },
  { name: 'three-seat tie', seatCount: 3, winnerSeat: null, leaderboard: LEADERBOARD_BEFORE },
  { name: 'seat 3 wins of four', seatCount: 4, winnerSeat: 3, leaderboard: LEADERBOARD_BEFORE },
  { name: 'four-seat tie', seatCount: 4, winnerSeat: null, leaderboard: LEADERBOARD_BEFORE },
];

test('a finished match counts on the leaderboard for two seats only, as a new copy', () => {
  for (const { name, seatCount, winnerSeat, leaderboard } of COUNT_CASES) {
    const match = { players: Array.from({ length: seatCount }, () => ({ symbol: '?' })), winnerSeat };
    const counted = countedLeaderboard(LEADERBOARD_BEFORE, match);
    assert.deepEqual(counted, leaderboard, name);
    assert.notEqual(counted, LEADERBOARD_BEFORE, `${name}: the counters before stay as they were`);
  }
});
