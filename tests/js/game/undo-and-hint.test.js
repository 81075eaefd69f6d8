import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GameManager, MATCH_EVENT } from '../../../game/game-manager.js';
import { FakeScheduler, SEAT_SYMBOLS, lastDrawn, recordingView } from './fakes.js';

function newMatch({ gameMode = 'pvp', numPlayers = 2, whoStarts = 'player', aiDifficulty = 'easy' } = {}) {
  const scheduler = new FakeScheduler();
  const view = recordingView();
  const saved = [];
  const manager = new GameManager({ view, scheduler, random: () => 0, seatSymbols: SEAT_SYMBOLS });
  manager.subscribe((event) => {
    if (event.type === MATCH_EVENT.MATCH_ENDED) saved.push(event.match);
  });
  manager.startMatch({ gameMode, numPlayers, whoStarts, aiDifficulty });
  return { manager, scheduler, view, saved };
}

/** Steps of play: a cell clicked, or one of these. */
const WAIT = 'the computer\'s pause runs out';
const MARK = 'the position an undo must return to';
const AGAIN = 'Play Again';
const REVIEW = 'Review Game';

/** @returns {object | null} the position at MARK, if the steps hold one */
function play({ manager, scheduler }, steps) {
  let marked = null;
  for (const step of steps) {
    if (step === WAIT) scheduler.advance(AI_MOVE_DELAY_MS);
    else if (step === MARK) marked = position(manager.snapshot());
    else if (step === AGAIN) manager.playAgain();
    else if (step === REVIEW) manager.enterReview();
    else manager.handleCellClick(step);
  }
  return marked;
}

function position({ board, moveHistory, turn }) {
  return { board, moveHistory, turn: turn?.seat ?? null };
}

function counters({ scores, ties }) {
  return { scores, ties };
}

const X_WINS = [0, 3, 1, 4, 2];
const pva = (aiDifficulty, whoStarts = 'player') => ({ gameMode: 'pva', aiDifficulty, whoStarts });

/** A step list with a MARK is taken back to it; one without is refused and changes nothing. */
const UNDO_CASES = [
  { name: 'two seats: the last move, the turn back to its seat', steps: [0, 4, MARK, 8] },
  { name: 'three seats: the turn back to seat 2', match: { numPlayers: 3 }, steps: [0, 1, MARK, 2] },
  { name: 'four seats: the turn back to seat 3', match: { numPlayers: 4 }, steps: [0, 1, 2, MARK, 3] },
  { name: 'a series counter won before stays', steps: [...X_WINS, AGAIN, 4, MARK, 0] },
  ...['easy', 'medium', 'hard'].flatMap((level) => [
    { name: `${level}, before its pause: nothing to take back`, match: pva(level), steps: [] },
    { name: `${level}, during its pause: its pending move is dropped`, match: pva(level), steps: [4, WAIT, MARK, 8] },
    { name: `${level}, after its pause: its answer goes too`, match: pva(level), steps: [4, WAIT, MARK, 8, WAIT] },
  ]),
  { name: 'the computer opened: its move alone cannot be taken back', match: pva('hard', 'ai'), steps: [WAIT] },
  { name: 'the computer opened: back to its opening', match: pva('hard', 'ai'), steps: [WAIT, MARK, 4, WAIT] },
  { name: 'nothing to take back', steps: [] },
  { name: 'after the end', steps: X_WINS },
  { name: 'after the computer won', match: pva('hard', 'ai'), steps: [WAIT, 1, WAIT, 2, WAIT, 5, WAIT] },
  { name: 'in review of an ended match', steps: [...X_WINS, REVIEW] },
  { name: 'in review, even of a match still in play', steps: [0, 4, REVIEW] },
];

test('undo takes back to the person\'s last turn, or is refused without a trace', () => {
  for (const { name, match: options, steps } of UNDO_CASES) {
    const match = newMatch(options);
    const marked = play(match, steps);
    const before = match.manager.snapshot();
    const savedBefore = match.saved.length;
    assert.equal(before.canUndo, marked !== null, name);
    match.manager.undoMove();
    const after = match.manager.snapshot();
    if (marked === null) {
      assert.deepEqual(after, before, name);
      continue;
    }
    assert.deepEqual(position(after), marked, name);
    assert.deepEqual(counters(after), counters(before), name);
    assert.equal(match.saved.length, savedBefore, `${name}: nothing stored`);
    assert.deepEqual([after.isBoardLocked, after.isGameActive], [false, true], name);
    assert.equal(match.scheduler.pendingCount, 0, `${name}: no computer move pending`);
    match.scheduler.advance(10 * AI_MOVE_DELAY_MS);
    assert.deepEqual(position(match.manager.snapshot()), marked, `${name}: the board stays as it was`);
    assert.deepEqual(lastDrawn(match.view), after, `${name}: the view is handed the result`);
  }
});

/** The person takes the first free cell, then the computer answers, `turns` times. */
function playFirstFreeCells(match, turns) {
  for (let turn = 0; turn < turns; turn += 1) {
    play(match, [match.manager.snapshot().board.indexOf(null), WAIT]);
  }
}

test('after an undo the match goes on exactly as one in which the moves were never made', () => {
  const undone = newMatch(pva('hard'));
  play(undone, [4, WAIT, 8, WAIT]);
  undone.manager.undoMove();
  playFirstFreeCells(undone, 3);
  const straight = newMatch(pva('hard'));
  play(straight, [4, WAIT]);
  playFirstFreeCells(straight, 3);
  assert.deepEqual(undone.manager.snapshot(), straight.manager.snapshot());
  assert.deepEqual(undone.saved, straight.saved);
});

test('a hint reaches the view, placing nothing, and stays there however long the person takes', () => {
  const match = newMatch(pva('hard', 'ai'));
  play(match, [WAIT]);
  const before = match.manager.snapshot();
  match.manager.showHint();
  const shown = lastDrawn(match.view);
  assert.deepEqual(shown.hint, { cell: 4, seat: 0 });
  assert.deepEqual({ ...shown, hint: null }, before, 'nothing else changes');
  match.scheduler.advance(10 * 60 * 1000);
  assert.equal(lastDrawn(match.view), shown, 'not drawn again');
  assert.deepEqual(match.manager.snapshot().hint, { cell: 4, seat: 0 });
});

test('a hint goes as soon as the board changes or the match is left', () => {
  const changes = [
    ['a move', (manager) => manager.handleCellClick(8)],
    ['an undo', (manager) => manager.undoMove()],
    ['Play Again', (manager) => manager.playAgain()],
    ['leaving the match', (manager) => manager.leaveMatch()],
  ];
  for (const [name, change] of changes) {
    const { manager, scheduler } = newMatch();
    play({ manager, scheduler }, [0, 4]);
    manager.showHint();
    change(manager);
    assert.equal(manager.snapshot().hint, null, name);
    assert.equal(scheduler.pendingCount, 0, `${name}: nothing is left pending`);
  }
});

test('no hint during the computer\'s pause, after the end, in review or off the game screen', () => {
  const refusals = [
    { name: 'computer\'s pause', match: pva('hard'), steps: [4] },
    { name: 'computer\'s opening pause', match: pva('hard', 'ai'), steps: [] },
    { name: 'after the end', steps: X_WINS },
    { name: 'in review', steps: [0, 4, REVIEW] },
    { name: 'main menu', steps: [0], leave: true },
  ];
  for (const { name, match: options, steps, leave } of refusals) {
    const match = newMatch(options);
    play(match, steps);
    if (leave) match.manager.leaveMatch();
    const before = match.manager.snapshot();
    assert.equal(before.canHint, false, name);
    match.manager.showHint();
    assert.deepEqual(match.manager.snapshot(), before, name);
  }
});

test('a review after an undo holds the moves as finally played', () => {
  const match = newMatch();
  play(match, [0, 4, 8]);
  match.manager.undoMove();
  play(match, [1, 3, 2]);
  match.manager.enterReview();
  match.manager.stepReview('last');
  const { review, board, moveHistory } = match.manager.snapshot();
  assert.deepEqual(moveHistory.map(({ index }) => index), [0, 4, 1, 3, 2]);
  assert.deepEqual([review.moveCount, board[8]], [5, null]);
});
