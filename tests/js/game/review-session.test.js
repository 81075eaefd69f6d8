import { test } from 'node:test';
import assert from 'node:assert/strict';
import { englishText } from '../../../game/message.js';
import { Match } from '../../../game/match.js';
import { ReviewSession } from '../../../game/review-session.js';
import { seatsNamed } from './fakes.js';

/** A played match as a record brings it, seats taking turns from seat 0. */
function recorded(cells, { seatCount = 2, gridSize = 3, winCondition = 3 } = {}) {
  const moves = cells.map((index, made) => ({ index, playerIdx: made % seatCount }));
  return Match.ofRecord({ seatCount, gridSize, winCondition, moves });
}

const SEAT_NAMES = Object.freeze(['Ann', 'P2', 'P3']);

function opened(match) {
  const review = new ReviewSession();
  review.open(match, seatsNamed(SEAT_NAMES.slice(0, match.seatCount)));
  return review;
}

/** Everything a review shows, as text to compare before and after. */
function reviewText(review) {
  return JSON.stringify(review.isOpen ? [review.shown, review.board, review.analysis] : null);
}

test('a review opens at the empty board and steps by name through the moves; a name of no step stays put', () => {
  const review = opened(recorded([12, 0, 24], { seatCount: 3, gridSize: 5, winCondition: 4 }));
  assert.deepEqual([review.shown, review.board.every((seat) => seat === null)], [{ position: -1, moveCount: 3 }, true]);
  const steps = [['last', 2], ['previous', 1], ['first', -1], ['next', 0], ['a step that is none', 0]];
  for (const [step, position] of steps) {
    assert.equal(review.step(step), true, step);
    const { board } = review;
    assert.equal(review.shown.position, position, step);
    assert.deepEqual([board[12], board[0], board[24]], [0, 1, 2].map((seat, move) => (move <= position ? seat : null)), step);
  }
});

/**
 * O's edge answer to X's corner (the match's second move) gives X a win;
 * X's third move (2, not 6) lets it go to a draw.
 */
const MISTAKEN_MATCH = [0, 1, 4, 8, 2, 6, 7, 3, 5];

/** The analysis with its value and judgement as English text, as the page shows them in English. */
function inEnglish(analysis) {
  const text = (shown) => (shown === null ? null : englishText(shown));
  return { ...analysis, value: text(analysis.value), judgement: text(analysis.judgement) };
}
/** What the review shows of MISTAKEN_MATCH at the positions the steps below reach. */
const MISTAKEN_MATCH_POSITIONS = Object.freeze({
  [-1]: { value: 'Draw with best play', judgement: null, isMistake: false, mistakeCells: null },
  /* Only the centre answers a corner without losing. */
  1: { value: 'X can force a win', judgement: 'Mistake: gave X a win', isMistake: true, mistakeCells: { played: 1, better: 4 } },
  2: { value: 'X can force a win', judgement: 'Best move', isMistake: false, mistakeCells: null },
  8: { value: 'Ended in a draw', judgement: 'Best move', isMistake: false, mistakeCells: null },
});

test('a 3×3 review shows the analysis of the position on the board, and jumps to the first mistake and back', () => {
  const firstMistake = 1;
  const analysisAt = (position, returnPosition) => ({
    note: null, ...MISTAKEN_MATCH_POSITIONS[position], firstMistake, returnPosition,
  });
  const match = recorded(MISTAKEN_MATCH);
  const review = opened(match);
  assert.deepEqual(inEnglish(review.analysis), analysisAt(-1, null));
  const steps = [
    [(r) => r.step('last'), true, 8, null],
    [(r) => r.jumpToFirstMistake(), true, firstMistake, 8],
    [(r) => r.jumpToFirstMistake(), false, firstMistake, 8],
    [(r) => r.step('next'), true, firstMistake + 1, 8],
    [(r) => r.jumpBack(), true, 8, null],
    [(r) => r.jumpBack(), false, 8, null],
    [(r) => r.step('first'), true, -1, null],
    [(r) => r.jumpToFirstMistake(), true, firstMistake, -1],
  ];
  for (const [step, isTaken, position, returnPosition] of steps) {
    assert.equal(step(review), isTaken, step.toString());
    assert.deepEqual([review.shown.position, inEnglish(review.analysis)], [position, analysisAt(position, returnPosition)], step.toString());
  }
  review.close();
  assert.equal(review.isOpen, false);
  review.open(match, seatsNamed(SEAT_NAMES));
  assert.equal(review.analysis.returnPosition, null, 'a new review forgets the last jump');
});

test('no jump without a mistake to show, and nothing at all once closed', () => {
  const closed = opened(recorded(MISTAKEN_MATCH));
  closed.close();
  const reviews = [
    ['a match without a mistake', opened(recorded([4, 0, 8, 2, 1, 7, 6, 3, 5]))],
    ['a 5×5 match without a mistake', opened(recorded([0, 1, 2, 3], { seatCount: 2, gridSize: 5, winCondition: 4 }))],
    ['a review never opened', new ReviewSession()],
    ['a review closed', closed],
  ];
  for (const [name, review] of reviews) {
    review.step('last');
    const before = reviewText(review);
    assert.deepEqual([review.jumpToFirstMistake(), review.jumpBack()], [false, false], name);
    assert.equal(reviewText(review), before, name);
  }
  assert.deepEqual([closed.step('first'), new ReviewSession().step('next')], [false, false], 'no step outside a review');
});

test('a 5×5 review says the mistake by the name the review was opened with, and jumps to it', () => {
  /* P3 holds three of the right column (4, 9, 14); P2 plays 22, not 19. */
  const review = opened(recorded([0, 6, 4, 12, 18, 9, 20, 11, 14, 2, 22, 19], { seatCount: 3, gridSize: 5, winCondition: 4 }));
  review.step('last');
  assert.equal(review.analysis.judgement, null, 'P3\'s win is no mistake');
  assert.equal(review.jumpToFirstMistake(), true);
  assert.deepEqual([review.shown.position, inEnglish(review.analysis)], [10, {
    note: 'Judges missed wins and missed blocks only', value: null, judgement: 'Mistake: left P3 a winning cell',
    isMistake: true, mistakeCells: null, firstMistake: 10, returnPosition: 11,
  }]);
  assert.equal(review.analysis.judgement.params.name, 'P3');
});

test('the outcome the review was opened with shows at the last move only, and never for a record of no moves', () => {
  const outcome = Object.freeze({ isTie: false, seat: 0, name: 'ANN', text: 'ANN (X) WINS!', combination: [0, 1, 2] });
  const review = new ReviewSession();
  review.open(recorded([0, 3, 1, 4, 2]), seatsNamed(SEAT_NAMES.slice(0, 2)), outcome);
  const shownAt = [['last', outcome], ['previous', null], ['next', outcome], ['first', null]];
  for (const [step, shown] of shownAt) {
    review.step(step);
    assert.equal(review.outcome, shown, step);
  }
  review.open(recorded([]), seatsNamed(SEAT_NAMES.slice(0, 2)), outcome);
  assert.equal(review.outcome, null, 'the empty board is no last move');
});
