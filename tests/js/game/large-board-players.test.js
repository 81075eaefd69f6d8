import { test } from 'node:test';
import assert from 'node:assert/strict';
import { largeBoardPlayer } from '../../../game/large-board-players.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM } from '../../../game/vocabulary.js';

const FIVE_BY_FIVE = Object.freeze({ gridSize: 5, winCondition: 4, seatCount: 3 });
const SIX_BY_SIX = Object.freeze({ gridSize: 6, winCondition: 4, seatCount: 4 });

/** A board drawn as rows of text: '.' free, digits the seat holding the cell. */
function positionOf(rules, rows, mover) {
  const board = rows.join('').split('').map((mark) => (mark === '.' ? null : Number(mark)));
  return { ...rules, board, mover };
}

/** A clock one millisecond later at each reading, so the hard level's budget is a fixed number of readings. */
function steppingClock() {
  let now = 0;
  return () => {
    now += 1;
    return now;
  };
}

function playerWithRandom(random) {
  return largeBoardPlayer({ random, now: steppingClock() });
}

const neverDrawn = () => assert.fail('a random number was drawn with a rule to follow');

/** Draws at both ends of each of n equal slices of [0, 1): a uniform choice gives the k-th cell for slice k. */
function sliceEnds(n) {
  const draws = [];
  for (let k = 0; k < n; k += 1) draws.push(k / n, (k + 1) / n - 1e-9);
  return draws;
}

const OWN_WINS = [
  {
    name: '5×5: its row\'s open end, though the next seat threatens two lower cells',
    position: positionOf(FIVE_BY_FIVE, ['.....', '1...2', '1...2', '1....', '2000.'], 0), expected: 24,
  },
  {
    name: '6×6: a diagonal, though the next seat has a lower cell to complete',
    position: positionOf(SIX_BY_SIX, ['2....1', '.3...2', '..3...', '...3..', '000...', '11.2..'], 3), expected: 28,
  },
];

test('every level takes the cell that completes its own line, whatever the random source says', () => {
  for (const { name, position, expected } of OWN_WINS) {
    for (const draw of sliceEnds(4)) {
      assert.equal(playerWithRandom(() => draw).chooseCell(position, DIFFICULTY_EASY), expected, `easy, ${name}`);
    }
    for (const level of [DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) {
      assert.equal(playerWithRandom(neverDrawn).chooseCell(position, level), expected, `${level}, ${name}`);
    }
  }
});

const NEXT_SEAT_BLOCKS = [
  {
    name: '5×5: the column the next seat has three of',
    position: positionOf(FIVE_BY_FIVE, ['1..2.', '1....', '1....', '.0.0.', '2.0.2'], 0), expected: 15,
  },
  {
    name: '6×6: after the last seat the next is seat 0',
    position: positionOf(SIX_BY_SIX, ['......', '.0....', '..0...', '...0..', '11.22.', '......'], 3), expected: 0,
  },
  {
    name: '6×6: the row the next seat has three of',
    position: positionOf(SIX_BY_SIX, ['......', '......', '......', '111...', '2.0.3.', '2.0.3.'], 0), expected: 21,
  },
];

test('medium and hard block the one cell that lets the next seat complete a line', () => {
  for (const { name, position, expected } of NEXT_SEAT_BLOCKS) {
    for (const level of [DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) {
      assert.equal(playerWithRandom(() => 0).chooseCell(position, level), expected, `${level}, ${name}`);
    }
  }
});

/** Each case's cell for hard (`expected`) and for medium, where the two levels part. */
function assertHardAndMediumChoose(cases) {
  for (const { name, position, expected, medium } of cases) {
    assert.equal(playerWithRandom(() => 0).chooseCell(position, DIFFICULTY_HARD), expected, name);
    assert.equal(playerWithRandom(() => 0).chooseCell(position, DIFFICULTY_MEDIUM), medium, name);
  }
}

const LATER_SEAT_BLOCKS = [
  {
    name: '6×6: the seat that moves last before it, which medium leaves alone',
    position: positionOf(SIX_BY_SIX, ['......', '......', '......', '111...', '2...3.', '2...3.'], 2), expected: 21,
    medium: 25,
  },
];

test('hard blocks any seat that would complete a line before its next turn; medium watches the next seat only', () => {
  assertHardAndMediumChoose(LATER_SEAT_BLOCKS);
});

/*
 * Seat 2 has cell 15 to complete, and seat 1, moving before it, must stop it; that block would give seat 1 its row's
 * cell 17 to complete, where two of its lines cross. Medium extends its own row from 20.
 */
const BLOCKS_LEFT_TO_THE_SEAT_BETWEEN = [
  {
    name: '5×5: the seat two ahead, stopped by the seat between',
    position: positionOf(FIVE_BY_FIVE, ['2..0.', '2....', '2....', '.1.1.', '.00.1'], 0), expected: 17, medium: 20,
  },
];

test('hard leaves a later seat\'s line to the seat between, which must stop it, for a cell worth more', () => {
  assertHardAndMediumChoose(BLOCKS_LEFT_TO_THE_SEAT_BETWEEN);
});

/*
 * Seat 0's cell 13 leaves it cells 10, 14 and 18 to complete, more than the two seats before its next turn can stop;
 * medium extends its open lines of two from their lowest free cell, 4 on the diagonal through 8 and 12.
 */
const MANY_THREATS = [
  {
    name: '5×5: the crossing of its open row and its column, three lines to complete at once',
    position: positionOf(FIVE_BY_FIVE, ['1220.', '.1.02', '.00..', '.....', '1.2.1'], 0), expected: 13, medium: 4,
  },
];

test('hard takes a cell that leaves it more lines to complete than the others can stop, where medium extends a line', () => {
  assertHardAndMediumChoose(MANY_THREATS);
});

test('hard stops the next seat\'s cell that would leave it three lines to complete, taking it or one of its lines', () => {
  /* Seat 1's cell 13 would leave it 10, 14 and 18 to complete: one more than seat 2 and seat 0 could stop. */
  const position = positionOf(FIVE_BY_FIVE, ['0221.', '.0.12', '.11..', '.....', '0.2.0'], 0);
  for (const draw of [0, 0.5, 0.999]) {
    assert.ok([10, 13, 14, 18].includes(playerWithRandom(() => draw).chooseCell(position, DIFFICULTY_HARD)), `${draw}`);
  }
});

test('easy with no line of its own to complete picks any free cell, each with an equal slice, and blocks nothing', () => {
  const position = positionOf(FIVE_BY_FIVE, ['1..2.', '1....', '1....', '.0.0.', '2.0.2'], 0);
  const free = position.board.flatMap((seat, cell) => (seat === null ? [cell] : []));
  const chosen = sliceEnds(free.length).map((draw) => playerWithRandom(() => draw).chooseCell(position, DIFFICULTY_EASY));
  assert.deepEqual(chosen, free.flatMap((cell) => [cell, cell]));
});

/**
 * Medium's rule, one case for each of its steps, each where a step below it or a lower cell would give another; the
 * random source pinned at 0 draws the lowest cell a step allows, as the hint takes.
 */
const MEDIUM_RULE = [
  {
    name: 'win: its own row at 8, though the next seat has cell 3 to complete',
    position: positionOf(FIVE_BY_FIVE, ['222..', '111..', '.....', '0.0..', '0...0'], 1), expected: 8,
  },
  {
    name: 'block: the next seat\'s column at 23, not the lower cell 3 of the seat moving last before it',
    position: positionOf(SIX_BY_SIX, ['111..3', '.....3', '..2..3', '......', '0.2.0.', '10.2.0'], 2), expected: 23,
  },
  {
    name: 'extend: of its open lines of two, the column at 8 below the row at 16; not its row of three seat 1 closed, '
      + 'nor cell 0 of a line of one',
    position: positionOf(FIVE_BY_FIVE, ['.11.2', '1...2', '2...2', '2..00', '10001'], 0), expected: 8,
  },
  {
    name: 'every line closed by another seat: the lowest free cell',
    position: positionOf(FIVE_BY_FIVE, ['001..', '..2..', '12121', '..2..', '..1..'], 0), expected: 3,
  },
];

test('medium wins, else blocks the next seat, else extends its fullest open line, else takes a free cell', () => {
  for (const { name, position, expected } of MEDIUM_RULE) {
    assert.equal(playerWithRandom(() => 0).chooseCell(position, DIFFICULTY_MEDIUM), expected, name);
  }
});

test('medium draws among the cells its step allows, each with an equal slice', () => {
  /* Seat 0's fullest open lines hold two of its marks: the column with 8 and 13 free, the row with 16 and 17. */
  const position = MEDIUM_RULE[2].position;
  const cells = [8, 13, 16, 17];
  const chosen = sliceEnds(cells.length).map((draw) => playerWithRandom(() => draw).chooseCell(position, DIFFICULTY_MEDIUM));
  assert.deepEqual(chosen, cells.flatMap((cell) => [cell, cell]));
});

test('every level answers null on a full board and leaves the position as it was', () => {
  const full = positionOf(FIVE_BY_FIVE, ['01201', '20120', '12012', '01201', '20120'], 0);
  const before = structuredClone(full);
  for (const level of [DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD]) {
    assert.equal(playerWithRandom(() => 0).chooseCell(full, level), null, level);
  }
  assert.deepEqual(full, before);
  assert.throws(() => playerWithRandom(() => 0).chooseCell(full, 'expert'), RangeError);
});
