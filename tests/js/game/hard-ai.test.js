import { test } from 'node:test';
import assert from 'node:assert/strict';
import { bestCells, getHardAiMove, getMediumAiMove, perfectPlay } from '../../../game/ai.js';
import { AI_MOVE_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { COMPUTER_SEAT, PERSON_SEAT } from '../../../game/players.js';
import { FakeScheduler, SEAT_SYMBOLS, recordingView } from './fakes.js';
import { forEachReachablePosition } from './reachable-positions.js';

const LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];

function completes(seats, cell, seat) {
  return LINES.some((line) => line.includes(cell) && line.every((c) => c === cell || seats[c] === seat));
}

function winningCells(seats, seat) {
  return seats.flatMap((held, cell) => (held === null && completes(seats, cell, seat) ? [cell] : []));
}

/** Plies to the end under best play, written out with no memory: +n for a win in n of the mover's moves, -n a loss. */
function literalDistance(seats, mover) {
  let best = null;
  seats.forEach((held, cell) => {
    if (held !== null) return;
    let value;
    if (completes(seats, cell, mover)) value = 1;
    else {
      seats[cell] = mover;
      const reply = literalDistance(seats, 1 - mover);
      seats[cell] = null;
      value = reply === 0 ? 0 : reply > 0 ? -reply : 1 - reply;
    }
    if (best === null || isBetter(value, best)) best = value;
  });
  return best ?? 0;
}

/** A win beats a draw beats a loss; the sooner win and the later loss are better. */
function isBetter(a, b) {
  const rank = (v) => (v > 0 ? 1000 - v : v === 0 ? 0 : -1000 - v);
  return rank(a) > rank(b);
}

/** Draws at both ends of each of n equal slices of [0, 1): a uniform choice gives the k-th cell for slice k. */
function sliceEnds(n) {
  const draws = [];
  for (let k = 0; k < n; k += 1) draws.push(k / n, (k + 1) / n - 1e-9);
  return draws;
}

function undecidedPositions() {
  const positions = [];
  forEachReachablePosition((position) => {
    if (!position.isOver) positions.push(position);
  });
  return positions;
}

test('hard takes a winning cell in every reachable position where it has one, whatever the random source says', () => {
  let checked = 0;
  for (const { seats, mover } of undecidedPositions()) {
    const wins = winningCells(seats, mover);
    if (wins.length === 0) continue;
    for (const draw of [0, 0.5, 0.999]) {
      assert.ok(wins.includes(getHardAiMove(seats, () => draw, mover)), `${seats.join()} seat ${mover}`);
    }
    checked += 1;
  }
  assert.ok(checked > 1000, `${checked} positions with a win at once`);
});

test('hard\'s cells are exactly those of the quickest win, else a draw, else the slowest loss, on every reachable position', () => {
  for (const { seats, mover } of undecidedPositions()) {
    const distances = seats.map((held, cell) => {
      if (held !== null) return null;
      if (completes(seats, cell, mover)) return 1;
      const after = [...seats];
      after[cell] = mover;
      const reply = literalDistance(after, 1 - mover);
      return reply === 0 ? 0 : reply > 0 ? -reply : 1 - reply;
    });
    const best = distances.filter((d) => d !== null).reduce((a, b) => (isBetter(b, a) ? b : a));
    const expected = distances.flatMap((d, cell) => (d === best ? [cell] : []));
    assert.deepEqual(bestCells([...seats], mover), expected, `${seats.join()} seat ${mover}`);
  }
});

test('after X0 O4 X1 O2 X7 hard wins at 6 now rather than make a fork at 3; the hint\'s judgement is the same', () => {
  const seats = [PERSON_SEAT, PERSON_SEAT, COMPUTER_SEAT, null, COMPUTER_SEAT, null, null, PERSON_SEAT, null];
  const before = [...seats];
  for (const draw of sliceEnds(3)) assert.equal(getHardAiMove(seats, () => draw, COMPUTER_SEAT), 6);
  assert.deepEqual(perfectPlay(seats, COMPUTER_SEAT), { cell: 3, winner: COMPUTER_SEAT });
  assert.deepEqual(seats, before, 'the search leaves the board as it was');
});

test('among equally good cells hard draws from the random source, each with an equal slice', () => {
  const empty = new Array(9).fill(null);
  const chosen = sliceEnds(9).map((draw) => getHardAiMove(empty, () => draw, COMPUTER_SEAT));
  assert.deepEqual(chosen, [0, 1, 2, 3, 4, 5, 6, 7, 8].flatMap((cell) => [cell, cell]));
});

const X = PERSON_SEAT;
const O = COMPUTER_SEAT;
const _ = null;
/** Positions read by seat: each seat's own line to take, or the other's to block. */
const SEAT_ASKED = [
  { name: 'seat 0 takes its row', seats: [X, X, _, O, O, _, _, _, X], mover: X, expected: 2 },
  { name: 'seat 1 takes its row', seats: [X, X, _, O, O, _, _, _, X], mover: O, expected: 5 },
  { name: 'seat 0 blocks seat 1\'s row', seats: [X, _, _, O, O, _, _, _, X], mover: X, expected: 5 },
  { name: 'seat 1 blocks seat 0\'s row', seats: [X, X, _, _, O, _, _, _, _], mover: O, expected: 2 },
];

test('hard and medium play for the seat asked: each takes its own line, else blocks the other\'s', () => {
  for (const { name, seats, mover, expected } of SEAT_ASKED) {
    assert.equal(getHardAiMove(seats, () => 0, mover), expected, `hard, ${name}`);
    assert.equal(getMediumAiMove(seats, () => 0, mover), expected, `medium, ${name}`);
  }
});

function newHardMatch(whoStarts, random) {
  const scheduler = new FakeScheduler();
  const manager = new GameManager({ view: recordingView(), scheduler, random, seatSymbols: SEAT_SYMBOLS });
  manager.startMatch({ gameMode: 'pva', numPlayers: 2, aiDifficulty: 'hard', whoStarts });
  return { manager, scheduler };
}

/** Plays every match the person can play against hard, through the real match flow. */
function playEveryMatch(whoStarts, random) {
  const outcomes = { computerWins: 0, personWins: 0, ties: 0 };
  const matches = new Set();
  const explore = (personCells) => {
    const { manager, scheduler } = newHardMatch(whoStarts, random);
    scheduler.advance(AI_MOVE_DELAY_MS);
    for (const cell of personCells) {
      manager.handleCellClick(cell);
      scheduler.advance(AI_MOVE_DELAY_MS);
    }
    const { isGameActive, board, moveHistory, scores, ties } = manager.snapshot();
    if (isGameActive) {
      board.forEach((seat, cell) => {
        if (seat === null) explore([...personCells, cell]);
      });
      return;
    }
    matches.add(moveHistory.map(({ index }) => index).join());
    outcomes.computerWins += scores[1];
    outcomes.personWins += scores[0];
    outcomes.ties += ties;
  };
  explore([]);
  return { finished: matches.size, ...outcomes };
}

test('hard never loses any match the person can play, whoever opens and whichever equal cells it draws', () => {
  for (const whoStarts of ['player', 'ai']) {
    for (const draw of [0, 0.999]) {
      const { finished, computerWins, personWins, ties } = playEveryMatch(whoStarts, () => draw);
      assert.equal(personWins, 0, `${whoStarts} opens, draw ${draw}`);
      assert.equal(computerWins + ties, finished);
      assert.ok(finished > 50, `${finished} matches`);
    }
  }
});
