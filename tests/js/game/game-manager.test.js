import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GAME_OVER_DELAY_MS, GameManager, MATCH_EVENT } from '../../../game/game-manager.js';
import { InvalidMoveListError } from '../../../game/board.js';
import { replayPlayers } from '../../../records/replay-players.js';
import { FakeScheduler, SEAT_SYMBOLS, callNames, lastDrawn, recordingView } from './fakes.js';

function newMatch({ gameMode = 'pvp', numPlayers = 2, whoStarts = 'player', aiDifficulty = 'easy' } = {}) {
  const scheduler = new FakeScheduler();
  const view = recordingView();
  const saved = [];
  const ended = [];
  const manager = new GameManager({ view, scheduler, random: () => 0, seatSymbols: SEAT_SYMBOLS });
  manager.subscribe((event) => {
    if (event.type !== MATCH_EVENT.MATCH_ENDED) return;
    saved.push(event.match.winnerSeat);
    ended.push(event.match);
  });
  manager.startMatch({ gameMode, numPlayers, whoStarts, aiDifficulty });
  return { manager, scheduler, view, saved, ended };
}

function click(manager, cells) {
  for (const cell of cells) manager.handleCellClick(cell);
}

/** Plain data all the way down: no function and no instance of a class to call back through. */
function isPlainData(value) {
  if (typeof value === 'function') return false;
  if (value === null || typeof value !== 'object') return true;
  const prototype = Object.getPrototypeOf(value);
  return (prototype === Object.prototype || prototype === Array.prototype) && Object.values(value).every(isPlainData);
}

function stateText(manager) {
  return JSON.stringify(manager.snapshot());
}

/** Move sequences, one cell per turn in seat order. */
const TWO_SEATS_X_WINS = [0, 3, 1, 4, 2];
const TWO_SEATS_O_WINS = [0, 3, 1, 4, 8, 5];
const TWO_SEATS_TIE = [0, 1, 2, 4, 3, 5, 7, 6, 8];
/** Against hard opening at 0: it answers 1 with 3, 2 with the fork at 4, and 5 with 6, completing 0-3-6. */
const PERSON_LOSES_TO_HARD = [1, 2, 5];

test('seats take turns in order, on the board of their seat count', () => {
  const cases = [
    { numPlayers: 2, gridSize: 3, winCondition: 3, cells: [0, 1, 2], seats: [0, 1, 0] },
    { numPlayers: 3, gridSize: 5, winCondition: 4, cells: [0, 1, 2, 3], seats: [0, 1, 2, 0] },
    { numPlayers: 4, gridSize: 6, winCondition: 4, cells: [0, 1, 2, 3, 4], seats: [0, 1, 2, 3, 0] },
  ];
  for (const { numPlayers, gridSize, winCondition, cells, seats } of cases) {
    const { manager } = newMatch({ numPlayers });
    const start = manager.snapshot();
    assert.deepEqual([start.gridSize, start.winCondition, start.board.length], [gridSize, winCondition, gridSize ** 2]);
    const turns = cells.map((cell) => {
      const { seat } = manager.snapshot().turn;
      click(manager, [cell]);
      return seat;
    });
    assert.deepEqual(turns, seats);
    const end = manager.snapshot();
    assert.deepEqual(end.moveHistory.map(({ playerIdx }) => playerIdx), seats);
    assert.deepEqual(cells.map((cell) => end.board[cell]), seats);
    assert.equal(end.turn.seat, (seats[seats.length - 1] + 1) % numPlayers);
  }
});

test('every change reaches the view as one frozen snapshot, and the game-over dialog 500 ms after the end', () => {
  const { manager, scheduler, view } = newMatch();
  click(manager, TWO_SEATS_X_WINS);
  scheduler.advance(GAME_OVER_DELAY_MS);
  assert.deepEqual(callNames(view), [...Array(1 + TWO_SEATS_X_WINS.length).fill('draw'), 'showGameOver']);
  const [opening, ...afterMoves] = view.calls.map(([, snapshot]) => snapshot);
  assert.deepEqual(
    [opening.isMatchOpen, opening.board, { ...opening.turn, message: undefined }, opening.outcome, opening.review],
    [true, new Array(9).fill(null), { seat: 0, isComputer: false, name: 'Player', text: "Player's Turn (X)", message: undefined }, null, null],
  );
  const ended = afterMoves[TWO_SEATS_X_WINS.length - 1];
  assert.deepEqual({ ...ended.outcome, message: undefined }, {
    isTie: false, seat: 0, name: 'PLAYER', text: 'PLAYER (X) WINS!', message: undefined, combination: [0, 1, 2],
    isDeadDraw: false, reason: null,
  });
  assert.deepEqual(afterMoves[TWO_SEATS_X_WINS.length], ended);
  for (const [, snapshot] of view.calls) {
    assert.ok(isPlainData(snapshot), 'nothing in a snapshot reaches back into the game or the page');
    assert.ok(Object.isFrozen(snapshot) && Object.isFrozen(snapshot.board) && Object.isFrozen(snapshot.players[0]));
  }
});

test('a snapshot is a copy that no reader can change and later moves leave alone', () => {
  const { manager } = newMatch();
  const before = manager.snapshot();
  assert.throws(() => { before.board[0] = 1; }, TypeError);
  assert.throws(() => { before.players[0].name = 'Zed'; }, TypeError);
  assert.throws(() => { before.scores[0] = 9; }, TypeError);
  click(manager, [4]);
  assert.deepEqual([before.board[4], before.moveHistory.length], [null, 0]);
  assert.deepEqual([manager.snapshot().board[4], manager.snapshot().players[0].name], [0, 'Player']);
});

test('the username reaches the view at once, and the next end is told under it', () => {
  const { manager, view, saved } = newMatch();
  manager.setUsername('Ann');
  assert.deepEqual([lastDrawn(view).players[0].name, lastDrawn(view).turn.text], ['Ann', "Ann's Turn (X)"]);
  click(manager, TWO_SEATS_X_WINS);
  assert.deepEqual([manager.snapshot().outcome.name, saved], ['ANN', [0]]);
});

function playToEnd({ cells, ...options }) {
  const match = newMatch(options);
  const isComputerMatch = options.gameMode === 'pva';
  match.scheduler.advance(AI_MOVE_DELAY_MS);
  for (const cell of cells) {
    click(match.manager, [cell]);
    if (isComputerMatch) match.scheduler.advance(AI_MOVE_DELAY_MS);
  }
  return match;
}

test('each match\'s end is told once, with its finished-match record, and a review tells none', () => {
  const { manager, scheduler, saved, ended } = newMatch();
  manager.setUsername('Ann');
  click(manager, TWO_SEATS_X_WINS);
  assert.deepEqual(ended.length, 1, 'told as the match ends, before its dialog');
  scheduler.advance(GAME_OVER_DELAY_MS);
  manager.enterReview();
  manager.playAgain();
  click(manager, TWO_SEATS_TIE);
  manager.enterReview(structuredClone(THREE_SEAT_RECORD));
  assert.deepEqual(saved, [0, null], 'each match\'s winner is told once, at its end');
  const [first] = ended;
  assert.deepEqual(
    [first.playerNames, first.moveHistory.map(({ index }) => index), first.gameMode, first.gridSize, first.players.length],
    [['Ann', 'P2'], TWO_SEATS_X_WINS, 'pvp', 3, 2],
  );
  assert.ok(ended.every((record) => isPlainData(record) && Object.isFrozen(record.moveHistory)), 'the record is frozen plain data');
  const againstComputer = playToEnd({ gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'hard', cells: PERSON_LOSES_TO_HARD }).ended;
  assert.deepEqual(
    againstComputer.map(({ computerSeats, playerNames, winnerSeat }) => [computerSeats, playerNames, winnerSeat]),
    [[[false, true], ['Player', 'AI (HARD)'], 1]],
  );
});

test('the game-over dialog never opens once the match is played again or left in its pause', () => {
  const opened = (view) => callNames(view).filter((name) => name === 'showGameOver').length;
  for (const leave of [(manager) => manager.playAgain(), (manager) => manager.leaveMatch()]) {
    const { manager, scheduler, view } = newMatch();
    click(manager, TWO_SEATS_X_WINS);
    scheduler.advance(GAME_OVER_DELAY_MS - 1);
    leave(manager);
    scheduler.advance(10 * GAME_OVER_DELAY_MS);
    assert.equal(opened(view), 0);
  }
});

test('the computer moves 600 ms after the person, the board locked meanwhile', () => {
  const { manager, scheduler, view } = newMatch({ gameMode: 'pva' });
  click(manager, [4]);
  assert.equal(lastDrawn(view).isBoardLocked, true);
  scheduler.advance(AI_MOVE_DELAY_MS - 1);
  click(manager, [0]);
  assert.equal(manager.snapshot().moveHistory.length, 1);
  scheduler.advance(1);
  const { moveHistory, turn, isBoardLocked } = lastDrawn(view);
  assert.deepEqual(moveHistory, [{ index: 4, playerIdx: 0 }, { index: 0, playerIdx: 1 }]);
  assert.deepEqual([isBoardLocked, turn.seat], [false, 0]);
});

test('a pending computer move is dropped, and the lock lifted, when the match is played again or left', () => {
  for (const leave of [(manager) => manager.playAgain(), (manager) => manager.leaveMatch()]) {
    const { manager, scheduler, view } = newMatch({ gameMode: 'pva' });
    click(manager, [4]);
    leave(manager);
    assert.equal(lastDrawn(view).isBoardLocked, false);
    scheduler.advance(10 * AI_MOVE_DELAY_MS);
    assert.equal(manager.snapshot().moveHistory.filter(({ playerIdx }) => playerIdx === 1).length, 0);
  }
  const { manager, scheduler } = newMatch({ gameMode: 'pva' });
  click(manager, [4]);
  manager.leaveMatch();
  assert.equal(manager.snapshot().isMatchOpen, false);
  manager.startMatch({ gameMode: 'pva', numPlayers: 2 });
  click(manager, [4]);
  assert.deepEqual(manager.snapshot().moveHistory, [{ index: 4, playerIdx: 0 }]);
  assert.equal(scheduler.pendingCount, 1);
});

test('Play Again keeps the series counts and the opener; a start from the menus zeroes the counts', () => {
  const { manager, scheduler } = newMatch();
  click(manager, TWO_SEATS_O_WINS);
  manager.playAgain();
  const again = manager.snapshot();
  assert.deepEqual(
    [again.scores, again.ties, again.board.every((seat) => seat === null), again.moveHistory, again.turn.seat, again.isGameActive],
    [[0, 1], 0, true, [], 0, true],
  );
  assert.equal(scheduler.pendingCount, 0);
  manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  assert.deepEqual(manager.snapshot().scores, [0, 0]);

  const tied = playToEnd({ cells: TWO_SEATS_TIE });
  tied.manager.playAgain();
  assert.equal(tied.manager.snapshot().ties, 1, 'a tie carries over into Play Again');
  tied.manager.leaveMatch();
  tied.manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  assert.equal(tied.manager.snapshot().ties, 0, 'a new series from the menus starts its ties at zero');

  const computerOpens = playToEnd({ gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'hard', cells: PERSON_LOSES_TO_HARD });
  computerOpens.manager.playAgain();
  assert.equal(computerOpens.manager.snapshot().turn.seat, 1);
  computerOpens.scheduler.advance(AI_MOVE_DELAY_MS);
  assert.deepEqual(computerOpens.manager.snapshot().moveHistory, [{ index: 0, playerIdx: 1 }]);
  assert.deepEqual(computerOpens.manager.snapshot().scores, [0, 1]);
});

test('each level plays as its own: medium completes its line or blocks the person, easy takes what chance gives', () => {
  /* The random source is pinned to the first free cell, so only the level's own judgement can differ. */
  const levels = [
    { aiDifficulty: 'medium', person: [8, 7, 2], computer: [0, 6, 3], winner: 1 },
    { aiDifficulty: 'easy', person: [8, 7, 6], computer: [0, 1], winner: 0 },
  ];
  for (const { aiDifficulty, person, computer, winner } of levels) {
    const { manager } = playToEnd({ gameMode: 'pva', aiDifficulty, cells: person });
    const { moveHistory, scores } = manager.snapshot();
    const computerCells = moveHistory.filter(({ playerIdx }) => playerIdx === 1).map(({ index }) => index);
    assert.deepEqual(computerCells, computer, aiDifficulty);
    assert.equal(scores[winner], 1, aiDifficulty);
  }
});

test('clicks are refused without a trace: taken cell, no such cell, ended match, computer\'s turn, review', () => {
  const cases = [
    { name: 'taken cell', prepare: (m) => click(m.manager, [4]), cell: 4 },
    { name: 'cell off the board', prepare: () => {}, cell: 9 },
    { name: 'index naming no cell', prepare: () => {}, cell: 4.5 },
    { name: 'a cell\'s text rather than its number', prepare: () => {}, cell: '4' },
    { name: 'ended match', prepare: (m) => click(m.manager, TWO_SEATS_X_WINS), cell: 8 },
    { name: 'computer\'s turn', options: { gameMode: 'pva' }, prepare: (m) => click(m.manager, [4]), cell: 0 },
    {
      name: 'computer\'s turn when it opens', options: { gameMode: 'pva', whoStarts: 'ai' }, prepare: () => {}, cell: 4,
    },
    { name: 'review on screen', prepare: (m) => m.manager.enterReview(), cell: 0 },
  ];
  for (const { name, options, prepare, cell } of cases) {
    const match = newMatch(options);
    prepare(match);
    const before = stateText(match.manager);
    const callCount = match.view.calls.length;
    match.manager.handleCellClick(cell);
    assert.equal(stateText(match.manager), before, name);
    assert.equal(match.view.calls.length, callCount, name);
  }
});

const THREE_SEAT_RECORD = {
  players: replayPlayers(3),
  gridSize: 5,
  winCondition: 4,
  moveHistory: [{ index: '12', playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: '24', playerIdx: 2 }],
  playerNames: ['Ann', 'Bo', 'Cy'],
};

test('a saved record\'s review reaches the snapshot: its seats and moves, the board at its step, fresh counters, no turn', () => {
  const { manager, view } = newMatch();
  click(manager, TWO_SEATS_O_WINS);
  manager.enterReview(structuredClone(THREE_SEAT_RECORD));
  const start = manager.snapshot();
  assert.deepEqual(
    [start.gridSize, start.players.map(({ name, symbol }) => `${name} ${symbol}`), start.moveHistory, start.review],
    [5, ['Ann X', 'Bo O', 'Cy △'], [{ index: 12, playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: 24, playerIdx: 2 }],
      { position: -1, moveCount: 3 }],
  );
  assert.deepEqual([start.board.every((seat) => seat === null), start.turn, start.scores, start.ties], [true, null, [0, 0, 0], 0]);
  manager.stepReview('last');
  const { review, board } = lastDrawn(view);
  assert.deepEqual([review.position, board[12], board[0], board[24]], [2, 0, 1, 2]);
  manager.exitReview();
  assert.equal(lastDrawn(view).review, null);
  const callCount = view.calls.length;
  manager.stepReview('first');
  assert.equal(view.calls.length, callCount, 'no stepping, and no drawing, outside a review');
  manager.enterReview();
  manager.playAgain();
  assert.equal(manager.snapshot().review, null);
});

test('a review of the match just ended keeps it as it stands', () => {
  const { manager } = newMatch();
  click(manager, TWO_SEATS_X_WINS);
  const before = stateText(manager);
  manager.enterReview();
  assert.deepEqual(manager.snapshot().review, { position: -1, moveCount: TWO_SEATS_X_WINS.length });
  manager.exitReview();
  assert.equal(stateText(manager), before);
});

test('a record the rules could not have produced is refused before anything the page sees changes', () => {
  const { manager, view } = newMatch();
  click(manager, [4]);
  const before = stateText(manager);
  const callCount = view.calls.length;
  assert.throws(() => manager.enterReview({ ...THREE_SEAT_RECORD, moveHistory: [{ index: 25, playerIdx: 0 }] }), InvalidMoveListError);
  assert.equal(stateText(manager), before);
  assert.equal(view.calls.length, callCount);
});

/**
 * O's edge answer to X's corner (the match's second move) gives X a win;
 * X's third move (2, not 6) lets it go to a draw.
 */
const MISTAKEN_MATCH = [0, 1, 4, 8, 2, 6, 7, 3, 5];

test('a jump to the first mistake and back reaches the view; a refused one draws nothing', () => {
  const { manager, view } = newMatch();
  manager.enterReview({
    players: replayPlayers(2),
    moveHistory: MISTAKEN_MATCH.map((index, made) => ({ index, playerIdx: made % 2 })),
  });
  manager.stepReview('last');
  const jumps = [
    [(m) => m.jumpToFirstMistake(), 1, 1, true],
    [(m) => m.jumpToFirstMistake(), 0, 1, true],
    [(m) => m.jumpBack(), 1, 8, false],
    [(m) => m.jumpBack(), 0, 8, false],
  ];
  for (const [jump, draws, position, isMistake] of jumps) {
    const callCount = view.calls.length;
    jump(manager);
    const { review, reviewAnalysis } = lastDrawn(view);
    assert.deepEqual([view.calls.length - callCount, review.position, reviewAnalysis.isMistake], [draws, position, isMistake], jump.toString());
  }
});
