import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GAME_OVER_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { InvalidMoveListError } from '../../../game/board.js';
import { playerConfig } from '../../../game/players.js';
import { FakeScheduler, callNames, recordingView } from './fakes.js';

function newMatch({ gameMode = 'pvp', numPlayers = 2, whoStarts = 'player', aiDifficulty = 'easy', username } = {}) {
  const scheduler = new FakeScheduler();
  const view = recordingView();
  const saved = [];
  const manager = new GameManager({
    view, scheduler, random: () => 0, saveScores: (scores) => saved.push({ ...scores }),
  });
  Object.assign(manager, { gameMode, numPlayers, whoStarts, aiDifficulty });
  if (username !== undefined) manager.username = username;
  manager.startGame();
  return { manager, scheduler, view, saved };
}

function click(manager, cells) {
  for (const cell of cells) manager.handleCellClick(String(cell));
}

const STATE_FIELDS = [
  'gameMode', 'numPlayers', 'players', 'gridSize', 'winCondition', 'board', 'isGameActive', 'currentPlayerIndex',
  'aiDifficulty', 'whoStarts', 'moveHistory', 'scores', 'ties', 'username', 'leaderboardScores', 'isReviewing',
];

function snapshot(manager) {
  return JSON.stringify(STATE_FIELDS.map((field) => manager[field]));
}

/** Move sequences, one cell per turn in seat order. */
const TWO_SEATS_X_WINS = [0, 3, 1, 4, 2];
const TWO_SEATS_O_WINS = [0, 3, 1, 4, 8, 5];
const TWO_SEATS_TIE = [0, 1, 2, 4, 3, 5, 7, 6, 8];
const TWO_SEATS_X_WINS_ON_LAST_CELL = [0, 1, 2, 3, 4, 5, 7, 6, 8];
const THREE_SEATS_SEAT_2_WINS = [0, 1, 5, 2, 3, 6, 10, 11, 7, 12, 13, 8];
const THREE_SEATS_TIE = [7, 10, 19, 13, 8, 17, 24, 15, 1, 14, 9, 6, 20, 11, 23, 21, 2, 16, 0, 18, 5, 22, 3, 4, 12];
const FOUR_SEATS_SEAT_3_WINS = [0, 1, 24, 6, 2, 3, 26, 7, 12, 13, 28, 8, 14, 15, 30, 9];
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
    assert.deepEqual([manager.gridSize, manager.winCondition, manager.board.length], [gridSize, winCondition, gridSize ** 2]);
    const turns = cells.map((cell) => {
      const seat = manager.currentPlayerIndex;
      click(manager, [cell]);
      return seat;
    });
    assert.deepEqual(turns, seats);
    assert.deepEqual(manager.moveHistory.map(({ playerIdx }) => playerIdx), seats);
    assert.deepEqual(cells.map((cell) => manager.board[cell]), seats.map((seat) => playerConfig[seat].symbol));
    assert.equal(manager.currentPlayerIndex, (seats[seats.length - 1] + 1) % numPlayers);
  }
});

test('a whole match draws in order: screen, cards, board, cleared board, turns, moves, result, dialog', () => {
  const { manager, scheduler, view } = newMatch();
  click(manager, TWO_SEATS_X_WINS);
  scheduler.advance(GAME_OVER_DELAY_MS);
  const moveCalls = ['showMove', 'updateTurnIndicator'];
  assert.deepEqual(callNames(view), [
    'showGameScreen', 'createScoreboard', 'createBoard', 'exitReviewMode', 'clearBoard', 'updateTurnIndicator',
    ...moveCalls, ...moveCalls, ...moveCalls, ...moveCalls,
    'showMove', 'showWinner', 'drawWinningLine', 'updateSessionScores', 'showGameOver',
  ]);
  assert.deepEqual(view.calls.find(([name]) => name === 'exitReviewMode'), ['exitReviewMode', false]);
  assert.deepEqual(view.calls.find(([name]) => name === 'showMove'), ['showMove', 0, 0, playerConfig[0]]);
  assert.deepEqual(view.calls.find(([name]) => name === 'drawWinningLine'), ['drawWinningLine', [0, 1, 2]]);
});

test('a move that fills the last cell and completes a line wins', () => {
  const { manager, view } = newMatch();
  click(manager, TWO_SEATS_X_WINS_ON_LAST_CELL);
  assert.deepEqual([manager.scores, manager.ties, manager.isGameActive], [[1, 0], 0, false]);
  assert.deepEqual(view.calls.find(([name]) => name === 'drawWinningLine'), ['drawWinningLine', [0, 4, 8]]);
  assert.equal(callNames(view).includes('showTie'), false);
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

test('each match is stored once; the leaderboard counts two-seat matches only', () => {
  const cases = [
    { name: 'seat 0 wins', cells: TWO_SEATS_X_WINS, scores: [1, 0], ties: 0, leaderboard: { x: 1, o: 0, ties: 0 } },
    { name: 'seat 1 wins', cells: TWO_SEATS_O_WINS, scores: [0, 1], ties: 0, leaderboard: { x: 0, o: 1, ties: 0 } },
    { name: 'two-seat tie', cells: TWO_SEATS_TIE, scores: [0, 0], ties: 1, leaderboard: { x: 0, o: 0, ties: 1 } },
    {
      name: 'computer wins', gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'hard', cells: PERSON_LOSES_TO_HARD,
      scores: [0, 1], ties: 0, leaderboard: { x: 0, o: 1, ties: 0 },
    },
    {
      name: 'three-seat tie', numPlayers: 3, cells: THREE_SEATS_TIE, scores: [0, 0, 0], ties: 1,
      leaderboard: { x: 0, o: 0, ties: 0 },
    },
    {
      name: 'seat 2 wins of three', numPlayers: 3, cells: THREE_SEATS_SEAT_2_WINS, scores: [0, 0, 1], ties: 0,
      leaderboard: { x: 0, o: 0, ties: 0 },
    },
    {
      name: 'seat 3 wins of four', numPlayers: 4, cells: FOUR_SEATS_SEAT_3_WINS, scores: [0, 0, 0, 1], ties: 0,
      leaderboard: { x: 0, o: 0, ties: 0 },
    },
  ];
  for (const { name, scores, ties, leaderboard, ...match } of cases) {
    const { manager, saved } = playToEnd(match);
    assert.equal(manager.isGameActive, false, name);
    assert.deepEqual([manager.scores, manager.ties], [scores, ties], name);
    assert.deepEqual(saved, [leaderboard], name);
  }
});

test('winner texts name the seat, upper-case the name alone and keep markup characters as they are', () => {
  const cases = [
    { cells: TWO_SEATS_X_WINS, text: 'PLAYER (X) WINS!', seat: 0 },
    { cells: TWO_SEATS_X_WINS, username: 'a<b & ß', text: 'A<B & SS (X) WINS!', seat: 0 },
    { cells: TWO_SEATS_O_WINS, text: 'PLAYER 2 (O) WINS!', seat: 1 },
    { gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'hard', cells: PERSON_LOSES_TO_HARD, text: 'AI (O) WINS!', seat: 1 },
    { numPlayers: 3, cells: THREE_SEATS_SEAT_2_WINS, text: 'PLAYER 3 (△) WINS!', seat: 2 },
    { numPlayers: 4, cells: FOUR_SEATS_SEAT_3_WINS, text: 'PLAYER 4 (□) WINS!', seat: 3 },
  ];
  for (const { text, seat, ...match } of cases) {
    const { manager, view } = playToEnd(match);
    assert.equal(manager.winnerText(), text);
    const [, shown] = view.calls.find(([name]) => name === 'showWinner');
    assert.deepEqual(shown, { text, color: playerConfig[seat].color });
  }
  const { view } = playToEnd({ cells: TWO_SEATS_TIE });
  assert.deepEqual(view.calls.find(([name]) => name === 'showTie'), ['showTie', "IT'S A TIE!"]);
});

test('the game-over dialog opens 500 ms after the end, and never once the match is reset or left', () => {
  const opened = (view) => callNames(view).filter((name) => name === 'showGameOver').length;
  const ended = newMatch();
  click(ended.manager, TWO_SEATS_X_WINS);
  ended.scheduler.advance(GAME_OVER_DELAY_MS - 1);
  assert.equal(opened(ended.view), 0);
  ended.scheduler.advance(1);
  assert.equal(opened(ended.view), 1);

  for (const leave of [(manager) => manager.resetGame(), (manager) => manager.leaveMatch()]) {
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
  assert.deepEqual(view.calls[view.calls.length - 1], ['setBoardLocked', true]);
  scheduler.advance(AI_MOVE_DELAY_MS - 1);
  click(manager, [0]);
  assert.equal(manager.moveHistory.length, 1);
  scheduler.advance(1);
  assert.deepEqual(manager.moveHistory, [{ index: '4', playerIdx: 0 }, { index: 0, playerIdx: 1 }]);
  assert.deepEqual(view.calls[view.calls.length - 1], ['setBoardLocked', false]);
  assert.equal(manager.currentPlayerIndex, 0);
});

test('a pending computer move is dropped, and the lock lifted, when the match is reset or left', () => {
  for (const leave of [(manager) => manager.resetGame(), (manager) => manager.leaveMatch()]) {
    const { manager, scheduler, view } = newMatch({ gameMode: 'pva' });
    click(manager, [4]);
    leave(manager);
    assert.deepEqual(view.calls.filter(([name]) => name === 'setBoardLocked').pop(), ['setBoardLocked', false]);
    scheduler.advance(10 * AI_MOVE_DELAY_MS);
    assert.equal(manager.moveHistory.filter(({ playerIdx }) => playerIdx === 1).length, 0);
  }
  const { manager, scheduler } = newMatch({ gameMode: 'pva' });
  click(manager, [4]);
  manager.leaveMatch();
  manager.startGame();
  click(manager, [4]);
  assert.deepEqual(manager.moveHistory, [{ index: '4', playerIdx: 0 }]);
  assert.equal(scheduler.pendingCount, 1);
});

test('Play Again keeps the series counts and the opener; a start from the menus zeroes the counts', () => {
  const { manager, scheduler } = newMatch();
  click(manager, TWO_SEATS_O_WINS);
  manager.resetGame();
  assert.deepEqual(
    [manager.scores, manager.ties, manager.board.join(''), manager.moveHistory, manager.currentPlayerIndex, manager.isGameActive],
    [[0, 1], 0, '', [], 0, true],
  );
  assert.equal(scheduler.pendingCount, 0);
  manager.startGame();
  assert.deepEqual(manager.scores, [0, 0]);

  const computerOpens = playToEnd({ gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'hard', cells: PERSON_LOSES_TO_HARD });
  computerOpens.manager.resetGame();
  assert.equal(computerOpens.manager.currentPlayerIndex, 1);
  computerOpens.scheduler.advance(AI_MOVE_DELAY_MS);
  assert.deepEqual(computerOpens.manager.moveHistory, [{ index: 0, playerIdx: 1 }]);
  assert.deepEqual(computerOpens.manager.scores, [0, 1]);
});

test('clicks are refused without a trace: taken cell, no such cell, ended match, computer\'s turn, review', () => {
  const cases = [
    { name: 'taken cell', prepare: (m) => click(m.manager, [4]), cell: '4' },
    { name: 'cell off the board', prepare: () => {}, cell: '9' },
    { name: 'index naming no cell', prepare: () => {}, cell: '4.0' },
    { name: 'ended match', prepare: (m) => click(m.manager, TWO_SEATS_X_WINS), cell: '8' },
    { name: 'computer\'s turn', options: { gameMode: 'pva' }, prepare: (m) => click(m.manager, [4]), cell: '0' },
    {
      name: 'computer\'s turn when it opens', options: { gameMode: 'pva', whoStarts: 'ai' }, prepare: () => {}, cell: '4',
    },
    { name: 'review on screen', prepare: (m) => m.manager.enterReview(), cell: '0' },
  ];
  for (const { name, options, prepare, cell } of cases) {
    const match = newMatch(options);
    prepare(match);
    const before = snapshot(match.manager);
    const callCount = match.view.calls.length;
    match.manager.handleCellClick(cell);
    assert.equal(snapshot(match.manager), before, name);
    assert.equal(match.view.calls.length, callCount, name);
  }
});

test('a move keeps its index in the form it arrived; both forms name the same cell', () => {
  const { manager } = newMatch();
  manager.makeMove(4, 0);
  manager.makeMove('4', 1);
  manager.makeMove('0', 1);
  manager.makeMove(0, 0);
  assert.deepEqual(manager.moveHistory, [{ index: 4, playerIdx: 0 }, { index: '0', playerIdx: 1 }]);
  assert.deepEqual([manager.board[0], manager.board[4]], ['O', 'X']);
});

test('setupGameConfig takes overrides that are present and not zero', () => {
  const cases = [
    { before: 2, config: {}, expected: [2, 3, 3] },
    { before: 2, config: { numPlayers: 4 }, expected: [4, 6, 4] },
    { before: 3, config: { numPlayers: 0, gridSize: 0, winCondition: 0 }, expected: [3, 5, 4] },
    { before: 2, config: { gridSize: 7, winCondition: 5 }, expected: [2, 7, 5] },
    { before: 3, config: { numPlayers: 5, gridSize: 9 }, expected: [5, 5, 4] },
  ];
  for (const { before, config, expected } of cases) {
    const { manager } = newMatch({ numPlayers: before });
    manager.setupGameConfig(config);
    assert.deepEqual([manager.numPlayers, manager.gridSize, manager.winCondition], expected, JSON.stringify(config));
    assert.equal(manager.players.length, Math.min(expected[0], playerConfig.length));
  }
});

const THREE_SEAT_RECORD = {
  players: playerConfig.slice(0, 3).map((entry) => ({ ...entry, color: '#123456' })),
  gridSize: 5,
  winCondition: 4,
  moveHistory: [{ index: '12', playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: '24', playerIdx: 2 }],
};

test('a review takes a record\'s seats, board and moves, and refuses clicks until the next match', () => {
  const { manager } = newMatch();
  click(manager, [4]);
  manager.enterReview(THREE_SEAT_RECORD);
  assert.deepEqual(
    [manager.isReviewing, manager.numPlayers, manager.gridSize, manager.winCondition, manager.players, manager.moveHistory],
    [true, 3, 5, 4, THREE_SEAT_RECORD.players, THREE_SEAT_RECORD.moveHistory],
  );
  assert.deepEqual([manager.board[12], manager.board[0], manager.board[24]], ['X', 'O', '△']);
  manager.handleCellClick('1');
  assert.equal(manager.moveHistory.length, 3);
  manager.exitReview();
  assert.equal(manager.isReviewing, false);
  manager.enterReview();
  manager.resetGame();
  assert.equal(manager.isReviewing, false);
});

test('a review of the match just ended keeps it as it stands', () => {
  const { manager } = newMatch();
  click(manager, TWO_SEATS_X_WINS);
  const before = snapshot(manager);
  manager.enterReview();
  assert.equal(manager.isReviewing, true);
  manager.exitReview();
  assert.equal(snapshot(manager), before);
});

test('a record the rules could not have produced is refused before anything changes', () => {
  const faults = [
    ['seat count without rules', { ...THREE_SEAT_RECORD, players: [...playerConfig, playerConfig[0]] }, RangeError],
    ['cell taken twice', { ...THREE_SEAT_RECORD, moveHistory: [{ index: 3, playerIdx: 0 }, { index: '3', playerIdx: 1 }] }, InvalidMoveListError],
    ['cell off its board', { ...THREE_SEAT_RECORD, moveHistory: [{ index: 25, playerIdx: 0 }] }, InvalidMoveListError],
    ['seat the record lacks', { ...THREE_SEAT_RECORD, players: playerConfig.slice(0, 2), moveHistory: [{ index: 0, playerIdx: 2 }] }, InvalidMoveListError],
  ];
  for (const [name, record, errorType] of faults) {
    const { manager } = newMatch();
    click(manager, [4]);
    const before = snapshot(manager);
    assert.throws(() => manager.enterReview(record), errorType, name);
    assert.equal(snapshot(manager), before, name);
  }
});
