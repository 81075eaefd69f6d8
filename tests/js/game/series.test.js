import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Series } from '../../../game/series.js';

const won = (seat) => ({ isTie: false, seat, combination: [0, 1, 2] });
const TIE = { isTie: true, seat: null, combination: null };

/** One end counted in a fresh series. */
const COUNT_CASES = [
  { name: 'seat 0 wins', seatCount: 2, end: won(0), scores: [1, 0], ties: 0 },
  { name: 'seat 1 wins', seatCount: 2, end: won(1), scores: [0, 1], ties: 0 },
  { name: 'two-seat tie', seatCount: 2, end: TIE, scores: [0, 0], ties: 1 },
  { name: 'seat 0 wins of three', seatCount: 3, end: won(0), scores: [1, 0, 0], ties: 0 },
  { name: 'seat 1 wins of three', seatCount: 3, end: won(1), scores: [0, 1, 0], ties: 0 },
  { name: 'seat 2 wins of three', seatCount: 3, end: won(2), scores: [0, 0, 1], ties: 0 },
  { name: 'three-seat tie', seatCount: 3, end: TIE, scores: [0, 0, 0], ties: 1 },
  { name: 'seat 3 wins of four', seatCount: 4, end: won(3), scores: [0, 0, 0, 1], ties: 0 },
  { name: 'four-seat tie', seatCount: 4, end: TIE, scores: [0, 0, 0, 0], ties: 1 },
];

test('an end counts in the series of every seat count', () => {
  for (const { name, seatCount, end, scores, ties } of COUNT_CASES) {
    const series = new Series();
    series.restart(seatCount);
    series.count(end);
    assert.deepEqual([series.scores, series.ties], [scores, ties], name);
  }
});

test('a restart zeroes the series counters for its seats', () => {
  const series = new Series();
  series.restart(2);
  series.count(won(1));
  series.count(TIE);
  series.restart(3);
  assert.deepEqual([series.scores, series.ties], [[0, 0, 0], 0]);
});

test('counters are handed out as copies', () => {
  const series = new Series();
  series.restart(2);
  series.scores[0] = 9;
  assert.deepEqual(series.scores, [0, 0]);
});
