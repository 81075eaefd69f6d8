import { test } from 'node:test';
import assert from 'node:assert/strict';
import { levelPlayer } from '../../../game/computer-player.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from '../../../game/vocabulary.js';

/** A board drawn as rows of text: '.' free, digits the seat holding the cell. */
function boardOf(rows) {
  return rows.join('').split('').map((mark) => (mark === '.' ? null : Number(mark)));
}

/*
 * Seat 0 to move on 5×5, where the levels part: Hard stops seat 2's column at cell 15, while Medium, which watches
 * only the next seat (seat 1 has no line to complete), extends its own bottom row at cell 20.
 */
const FIVE_BY_FIVE = Object.freeze({
  board: Object.freeze(boardOf(['2..0.', '2....', '2....', '.1.1.', '.00.1'])),
  gridSize: 5, winCondition: 4, seatCount: 3, mover: 0,
});
const MEDIUM_CELL = 20;
const THREE_BY_THREE = Object.freeze({
  board: [0, null, null, null, null, null, null, null, null], gridSize: 3, winCondition: 3, seatCount: 2, mover: 1,
});

/** A place elsewhere that keeps every search it is asked for, to answer, fail or stop as the test says. */
function searchElsewhere() {
  const asked = [];
  return {
    asked,
    chooseCell(position, answer, fail) {
      const search = { position, answer, fail, isStopped: false };
      asked.push(search);
      return () => { search.isStopped = true; };
    },
  };
}

function newPlayer() {
  const elsewhere = searchElsewhere();
  const logged = [];
  const player = levelPlayer(() => 0, { elsewhere, log: { error: (...parts) => logged.push(parts.join(' ')) } });
  const answers = [];
  const ask = (position) => player.chooseCell(position, (cell) => answers.push(cell));
  return { elsewhere, logged, answers, ask };
}

test('hard on the large boards is searched elsewhere, on a plain copy of the position, and its answer and stop pass through', () => {
  const { elsewhere, logged, answers, ask } = newPlayer();
  const stop = ask({ ...FIVE_BY_FIVE, level: DIFFICULTY_HARD });
  assert.equal(elsewhere.asked.length, 1);
  const { position } = elsewhere.asked[0];
  assert.deepEqual(position, { board: [...FIVE_BY_FIVE.board], gridSize: 5, winCondition: 4, seatCount: 3, mover: 0 });
  assert.equal(Object.isFrozen(position.board), false, 'a copy, not the match\'s own board');
  assert.deepEqual(answers, [], 'nothing until the search answers');
  stop();
  assert.equal(elsewhere.asked[0].isStopped, true);
  ask({ ...FIVE_BY_FIVE, level: DIFFICULTY_HARD });
  elsewhere.asked[1].answer(12);
  assert.deepEqual([answers, logged], [[12], []]);
});

test('when the search elsewhere fails or answers no free cell, the move is Medium\'s and the log says why', () => {
  const cases = [
    { name: 'a failure', settle: (search) => search.fail('the worker could not be loaded'), reason: /the worker could not be loaded/ },
    { name: 'a taken cell', settle: (search) => search.answer(0), reason: /answered 0, no free cell/ },
    { name: 'a cell off the board', settle: (search) => search.answer(25), reason: /answered 25/ },
    { name: 'no cell', settle: (search) => search.answer(undefined), reason: /answered undefined/ },
  ];
  for (const { name, settle, reason } of cases) {
    const { elsewhere, logged, answers, ask } = newPlayer();
    ask({ ...FIVE_BY_FIVE, level: DIFFICULTY_HARD });
    settle(elsewhere.asked[0]);
    assert.deepEqual(answers, [MEDIUM_CELL], name);
    assert.equal(logged.length, 1, name);
    assert.match(logged[0], /^The hard search failed, so Medium chose this cell: /, name);
    assert.match(logged[0], reason, name);
  }
});

test('every other level, and every level on 3×3, answers at once here', () => {
  const { elsewhere, answers, ask } = newPlayer();
  for (const level of [DIFFICULTY_EASY, DIFFICULTY_MEDIUM]) ask({ ...FIVE_BY_FIVE, level });
  for (const level of [DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) ask({ ...THREE_BY_THREE, level });
  assert.equal(elsewhere.asked.length, 0);
  assert.equal(answers.length, 5);
  assert.equal(answers[1], MEDIUM_CELL);
  assert.equal(answers[4], 4, 'the classic hard level answers a corner with the centre');
});

/* Seat 0 holds cells 0 and 1 and seat 1 cells 3 and 4, so each seat's win is the other's block. */
const EACH_SEATS_WIN = [0, 0, null, 1, 1, null, null, null, 0];
const SEAT_ASKED = [
  { mover: 0, expected: 2 },
  { mover: 1, expected: 5 },
];

test('on 3×3 the player answers for the seat it is asked for, at every level that reads the board', () => {
  for (const level of [DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) {
    for (const { mover, expected } of SEAT_ASKED) {
      const { answers, ask } = newPlayer();
      ask({ board: EACH_SEATS_WIN, gridSize: 3, winCondition: 3, seatCount: 2, mover, level });
      assert.deepEqual(answers, [expected], `${level}, seat ${mover}`);
    }
  }
});

test('on 5×5 the player answers for the seat it is asked for, at every level, searching here without a place elsewhere', () => {
  /* Seat 0 completes its row at 24, seat 1 its column at 0. */
  const board = boardOf(['.....', '1...2', '1...2', '1....', '2000.']);
  const player = levelPlayer(() => 0, { now: () => 0 });
  for (const level of [DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) {
    for (const { mover, expected } of [{ mover: 0, expected: 24 }, { mover: 1, expected: 0 }]) {
      const answers = [];
      player.chooseCell({ board, gridSize: 5, winCondition: 4, seatCount: 3, mover, level }, (cell) => answers.push(cell));
      assert.deepEqual(answers, [expected], `${level}, seat ${mover}`);
    }
  }
});
