import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { hintCell } from '../../../game/hints.js';
import { HintDisplay } from '../../../game/hint-display.js';
import { largeBoardPlayer } from '../../../game/large-board-players.js';
import { levelPlayer } from '../../../game/computer-player.js';
import { Seating } from '../../../game/seating.js';
import { FakeScheduler, SEAT_SYMBOLS, lastDrawn, playedMatch, recordingView } from './fakes.js';

const FIVE_BY_FIVE = Object.freeze({ seatCount: 3, gridSize: 5, winCondition: 4 });

/** A clock one millisecond later at each reading, so the hard search's budget is a fixed number of readings. */
function steppingClock() {
  let now = 0;
  return () => {
    now += 1;
    return now;
  };
}

/** A computer player that answers only when the test says so, as one thinking elsewhere would, and notes each stop. */
function laterPlayer() {
  const asked = [];
  const chooseCell = (position, answer) => {
    const search = { position, answer, isStopped: false };
    asked.push(search);
    return () => { search.isStopped = true; };
  };
  return { asked, chooseCell, prepare: () => {} };
}

function newManager({ seatLevels, numPlayers = seatLevels.length, computer } = {}) {
  const scheduler = new FakeScheduler();
  const view = recordingView();
  const manager = new GameManager({
    view, scheduler, random: () => 0, now: steppingClock(), computer, seatSymbols: SEAT_SYMBOLS,
  });
  manager.startMatch({ gameMode: 'pvp', numPlayers, seatLevels });
  return { manager, scheduler, view };
}

/** The hard level's cell from a fresh player with the same pinned sources. */
function hardCell({ board, gridSize, winCondition, moveHistory }, seatCount, mover) {
  const player = largeBoardPlayer({ random: () => 0, now: steppingClock() });
  return player.chooseCell({ board, gridSize, winCondition, seatCount, mover }, 'hard');
}

test('seats take their own levels; the first seat is always the person, and a level that does not exist is refused', () => {
  const seating = new Seating(SEAT_SYMBOLS);
  seating.choose({ gameMode: 'pvp', numPlayers: 4, seatLevels: [null, 'easy', null, 'hard'] });
  assert.deepEqual([0, 1, 2, 3].map((seat) => [seating.isComputerSeat(seat), seating.levelOf(seat)]),
    [[false, null], [true, 'easy'], [false, null], [true, 'hard']]);
  assert.deepEqual([seating.computerLevels.length > 0, seating.computerLevels], [true, ['easy', 'hard']]);
  const refused = [[null, 'expert', null], ['easy', null, null]];
  for (const seatLevels of refused) {
    assert.throws(() => seating.choose({ gameMode: 'pvp', numPlayers: 3, seatLevels }), RangeError);
    assert.equal(seating.table.numPlayers, 4, `${seatLevels} changes nothing`);
  }
  seating.choose({ gameMode: 'pvp', numPlayers: 3 });
  assert.equal(seating.computerLevels.length > 0, false, 'seats not given are people');
});

test('on 5×5 two computers answer in turn, each after its own pause and at its own level', () => {
  const { manager, scheduler } = newManager({ seatLevels: [null, 'medium', 'hard'] });
  manager.handleCellClick(12);
  const afterPerson = manager.snapshot();
  assert.deepEqual([afterPerson.turn.seat, afterPerson.isBoardLocked], [1, true]);
  manager.handleCellClick(0);
  scheduler.advance(AI_MOVE_DELAY_MS - 1);
  assert.equal(manager.snapshot().moveHistory.length, 1, 'no click and no move in the pause');
  scheduler.advance(1);
  const afterMedium = manager.snapshot();
  /* Medium, with no line to win or block, extends a line of none at its lowest cell: 0 opens the top row. */
  assert.deepEqual(afterMedium.moveHistory.at(-1), { index: 0, playerIdx: 1 });
  assert.deepEqual([afterMedium.turn.seat, afterMedium.isBoardLocked], [2, true]);
  scheduler.advance(AI_MOVE_DELAY_MS);
  const afterHard = manager.snapshot();
  assert.deepEqual(afterHard.moveHistory.at(-1), { index: hardCell(afterMedium, 3, 2), playerIdx: 2 });
  assert.deepEqual([afterHard.turn.seat, afterHard.isBoardLocked, scheduler.pendingCount], [0, false, 0]);
});

test('a whole 6×6 match of three computers against a person ends, every computer seat moving only in its turn', () => {
  const { manager, scheduler } = newManager({ seatLevels: [null, 'easy', 'medium', 'hard'] });
  const cellCount = 36;
  for (let turn = 0; turn < cellCount && manager.snapshot().isGameActive; turn += 1) {
    const { board } = manager.snapshot();
    manager.handleCellClick(board.indexOf(null));
    scheduler.advance(3 * AI_MOVE_DELAY_MS);
  }
  const { moveHistory, outcome } = manager.snapshot();
  assert.ok(moveHistory.every(({ playerIdx }, turn) => playerIdx === turn % 4), 'seats in turn order');
  assert.ok(outcome !== null);
});

test('leaving or starting again during a computer\'s pause or its thinking drops its move, whenever its answer comes', () => {
  const player = laterPlayer();
  const { manager, scheduler } = newManager({ seatLevels: [null, 'hard', 'hard'], computer: player });
  manager.handleCellClick(12);
  scheduler.advance(AI_MOVE_DELAY_MS);
  manager.leaveMatch();
  assert.equal(player.asked[0].isStopped, true, 'leaving stops the search');
  player.asked[0].answer(0);
  assert.deepEqual(manager.snapshot().moveHistory, [{ index: 12, playerIdx: 0 }], 'no late move lands');
  manager.startMatch({ gameMode: 'pvp', numPlayers: 3, seatLevels: [null, 'hard', 'easy'] });
  manager.handleCellClick(6);
  scheduler.advance(AI_MOVE_DELAY_MS);
  player.asked[1].answer(7);
  scheduler.advance(AI_MOVE_DELAY_MS);
  assert.deepEqual(player.asked[2].position.level, 'easy', 'the next seat asks at its own level');
  manager.playAgain();
  assert.deepEqual(player.asked.map(({ isStopped }) => isStopped), [true, false, true], 'an answered search needs no stop');
  player.asked[2].answer(8);
  scheduler.advance(AI_MOVE_DELAY_MS);
  const { moveHistory, turn, isBoardLocked } = manager.snapshot();
  assert.deepEqual([moveHistory, turn.seat, isBoardLocked, player.asked.length], [[], 0, false, 3]);
});

/** Steps of play: a cell clicked, or one of these. */
const WAIT = 'a computer\'s pause runs out';
const MARK = 'the position an undo must return to';

const UNDO_CASES = [
  { name: 'after both answers: back to before the person\'s move', steps: [MARK, 12, WAIT, WAIT] },
  { name: 'during the second pause: the pending move and the first answer go', steps: [MARK, 12, WAIT] },
  { name: 'during the first pause: the pending move goes', steps: [MARK, 12] },
  { name: 'a later round: the earlier round stays', steps: [12, WAIT, WAIT, MARK, 24, WAIT, WAIT] },
];

function playSteps(manager, scheduler, steps) {
  let marked = null;
  for (const step of steps) {
    if (step === WAIT) scheduler.advance(AI_MOVE_DELAY_MS);
    else if (step === MARK) marked = manager.snapshot().moveHistory;
    else manager.handleCellClick(step);
  }
  return marked;
}

test('undo against computers takes back the person\'s last move and every computer move after it', () => {
  for (const { name, steps } of UNDO_CASES) {
    const { manager, scheduler } = newManager({ seatLevels: [null, 'medium', 'easy'] });
    const marked = playSteps(manager, scheduler, steps);
    manager.undoMove();
    scheduler.advance(2 * AI_MOVE_DELAY_MS);
    const { moveHistory, turn, isBoardLocked } = manager.snapshot();
    assert.deepEqual([moveHistory, turn.seat, isBoardLocked], [marked, 0, false], name);
  }
});

test('a hint on 5×5 is the hard level\'s cell for the seat to move, where the hint rule would give another', () => {
  /*
   * Seat 2 has cell 15 to complete, which seat 1 must stop; the search leaves it to seat 1 and takes 17, where seat 1's
   * block would give it a line to complete. The hint's rule extends seat 0's row at 20.
   */
  const position = ['2..0.', '2....', '2....', '.1.1.', '.00.1'].join('');
  const cellsOf = (seat) => [...position].flatMap((mark, cell) => (mark === String(seat) ? [cell] : []));
  const [own, next, last] = [cellsOf(0), cellsOf(1), cellsOf(2)];
  const cells = own.flatMap((cell, turn) => [cell, next[turn], last[turn]]);
  const match = playedMatch(cells, { ...FIVE_BY_FIVE, opener: 0 });
  const scheduler = new FakeScheduler();
  const display = new HintDisplay(() => {}, levelPlayer(() => 0, { now: steppingClock() }));
  display.show(match);
  const rule = hintCell({ seats: match.board, ...FIVE_BY_FIVE, mover: 0 });
  assert.deepEqual([display.shown, rule], [{ cell: 17, seat: 0 }, 20], 'the search\'s cell, not the rule\'s');
});

test('the manager asks its computer player for the hint at the hard level, and shows the answer when it comes', () => {
  const player = laterPlayer();
  const { manager, scheduler, view } = newManager({ seatLevels: [null, null, 'easy'], computer: player });
  manager.handleCellClick(12);
  manager.handleCellClick(0);
  scheduler.advance(AI_MOVE_DELAY_MS);
  player.asked[0].answer(1);
  manager.showHint();
  assert.deepEqual([player.asked[1].position.level, player.asked[1].position.mover, manager.snapshot().hint],
    ['hard', 0, null]);
  const draws = view.calls.length;
  player.asked[1].answer(6);
  assert.deepEqual([lastDrawn(view).hint, view.calls.length], [{ cell: 6, seat: 0 }, draws + 1]);
  scheduler.advance(10 * AI_MOVE_DELAY_MS);
  assert.deepEqual(lastDrawn(view).hint, { cell: 6, seat: 0 }, 'it stays until the next move');
  manager.showHint();
  manager.handleCellClick(2);
  assert.equal(player.asked[2].isStopped, true, 'the move stops the hint\'s search');
  player.asked[2].answer(3);
  assert.equal(manager.snapshot().hint, null, 'an answer after a move is not shown');
});
