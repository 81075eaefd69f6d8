import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Series } from '../../../game/series.js';

const won = (seat) => ({ isTie: false, seat, combination: [0, 1, 2] });
const TIE = { isTie: true, seat: null, combination: null };
const LEADERBOARD_BEFORE = { x: 2, o: 3, ties: 4 };

/** One end counted in a fresh series over a stored leaderboard. */
const COUNT_CASES = [
  { name: 'seat 0 wins', seatCount: 2, end: won(0), scores: [1, 0], ties: 0, leaderboard: { x: 3, o: 3, ties: 4 } },
  { name: 'seat 1 wins', seatCount: 2, end: won(1), scores: [0, 1], ties: 0, leaderboard: { x: 2, o: 4, ties: 4 } },
  { name: 'two-seat tie', seatCount: 2, end: TIE, scores: [0, 0], ties: 1, leaderboard: { x: 2, o: 3, ties: 5 } },
  { name: 'seat 0 wins of three', seatCount: 3, end: won(0), scores: [1, 0, 0], ties: 0, leaderboard: LEADERBOARD_BEFORE },
  { name: 'seat 1 wins of three', seatCount: 3, end: won(1), scores: [0, 1, 0], ties: 0, leaderboard: LEADERBOARD_BEFORE },
  { name: 'seat 2 wins of three', seatCount: 3, end: won(2), scores: [0, 0, 1], ties: 0, leaderboard: LEADERBOARD_BEFORE },
  { name: 'three-seat tie', seatCount: 3, end: TIE, scores: [0, 0, 0], ties: 1, leaderboard: LEADERBOARD_BEFORE },
  { name: 'seat 3 wins of four', seatCount: 4, end: won(3), scores: [0, 0, 0, 1], ties: 0, leaderboard: LEADERBOARD_BEFORE },
  { name: 'four-seat tie', seatCount: 4, end: TIE, scores: [0, 0, 0, 0], ties: 1, leaderboard: LEADERBOARD_BEFORE },
];

test('an end counts in the series of every seat count, and on the leaderboard for two seats only', () => {
  for (const { name, seatCount, end, scores, ties, leaderboard } of COUNT_CASES) {
    const series = new Series();
    series.leaderboard = LEADERBOARD_BEFORE;
    series.restart(seatCount);
    series.count(end, seatCount);
    assert.deepEqual([series.scores, series.ties, series.leaderboard], [scores, ties, leaderboard], name);
  }
});

test('a restart zeroes the series counters for its seats; the leaderboard carries on', () => {
  const series = new Series();
  series.restart(2);
  series.count(won(1), 2);
  series.count(TIE, 2);
  series.restart(3);
  assert.deepEqual([series.scores, series.ties, series.leaderboard], [[0, 0, 0], 0, { x: 0, o: 1, ties: 1 }]);
});

test('counters are handed out and taken in as copies', () => {
  const series = new Series();
  const stored = { x: 1, o: 1, ties: 1 };
  series.leaderboard = stored;
  stored.x = 9;
  series.restart(2);
  series.leaderboard.x = 9;
  series.scores[0] = 9;
  assert.deepEqual([series.leaderboard, series.scores], [{ x: 1, o: 1, ties: 1 }, [0, 0]]);
});
