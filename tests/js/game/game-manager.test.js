import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GAME_OVER_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { InvalidMoveListError } from '../../../game/board.js';
import { playerConfig } from '../../../game/players.js';
import { FakeScheduler, callNames, lastDrawn, recordingView } from './fakes.js';

function newMatch({ gameMode = 'pvp', numPlayers = 2, whoStarts = 'player', aiDifficulty = 'easy', username } = {}) {
  const scheduler = new FakeScheduler();
  const view = recordingView();
  const saved = [];
  const saveAnswers = [];
  const saveScores = (scores) => {
    saved.push({ ...scores });
    saveAnswers.push({ answer: saveAnswers.length });
    return saveAnswers.at(-1);
  };
  const manager = new GameManager({ view, scheduler, random: () => 0, saveScores });
  if (username !== undefined) manager.setUsername(username);
  manager.startMatch({ gameMode, numPlayers, whoStarts, aiDifficulty });
  return { manager, scheduler, view, saved, saveAnswers };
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
    [opening.isMatchOpen, opening.board, opening.turn, opening.outcome, opening.review],
    [true, new Array(9).fill(null), { seat: 0, name: 'Player', text: "Player's Turn (X)" }, null, null],
  );
  const ended = afterMoves[TWO_SEATS_X_WINS.length - 1];
  assert.deepEqual(ended.outcome, {
    isTie: false, seat: 0, name: 'PLAYER', text: 'PLAYER (X) WINS!', combination: [0, 1, 2],
  });
  assert.deepEqual(afterMoves[TWO_SEATS_X_WINS.length], ended);
  for (const [, snapshot] of view.calls) {
    const { leaderboardSave, ...gameData } = snapshot;
    assert.ok(isPlainData(gameData), 'nothing in a snapshot reaches back into the game');
    assert.ok(Object.isFrozen(snapshot) && Object.isFrozen(snapshot.board) && Object.isFrozen(snapshot.players[0]));
  }
});

test('a snapshot is a copy that no reader can change and later moves leave alone', () => {
  const { manager } = newMatch();
  const before = manager.snapshot();
  assert.throws(() => { before.board[0] = 1; }, TypeError);
  assert.throws(() => { before.players[0].name = 'Zed'; }, TypeError);
  assert.throws(() => { before.leaderboardScores.x = 9; }, TypeError);
  click(manager, [4]);
  assert.deepEqual([before.board[4], before.moveHistory.length], [null, 0]);
  assert.deepEqual([manager.snapshot().board[4], manager.snapshot().players[0].name], [0, 'Player']);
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
    const end = manager.snapshot();
    assert.equal(end.isGameActive, false, name);
    assert.deepEqual([end.scores, end.ties, end.leaderboardScores], [scores, ties, leaderboard], name);
    assert.deepEqual(saved, [leaderboard], name);
  }
});

test('the save\'s answer reaches the page in the snapshots of the ended match, and no other', () => {
  const { manager, scheduler, view, saveAnswers } = newMatch();
  assert.equal(manager.snapshot().leaderboardSave, null);
  click(manager, TWO_SEATS_X_WINS);
  scheduler.advance(GAME_OVER_DELAY_MS);
  const [[, dialogSnapshot]] = view.calls.filter(([name]) => name === 'showGameOver');
  assert.equal(dialogSnapshot.leaderboardSave, saveAnswers[0]);
  manager.enterReview();
  assert.equal(manager.snapshot().leaderboardSave, saveAnswers[0], 'a review of the match just ended keeps it');
  manager.playAgain();
  assert.equal(manager.snapshot().leaderboardSave, null);
  click(manager, TWO_SEATS_TIE);
  assert.equal(manager.snapshot().leaderboardSave, saveAnswers[1]);
  manager.enterReview(structuredClone(THREE_SEAT_RECORD));
  assert.equal(manager.snapshot().leaderboardSave, null, 'a saved record brings no save of its own');
});

test('winner texts name the seat, upper-case the name alone and keep markup characters as they are', () => {
  const cases = [
    { cells: TWO_SEATS_X_WINS, name: 'PLAYER', text: 'PLAYER (X) WINS!', seat: 0 },
    { cells: TWO_SEATS_X_WINS, username: 'a<b & ß', name: 'A<B & SS', text: 'A<B & SS (X) WINS!', seat: 0 },
    { cells: TWO_SEATS_O_WINS, name: 'PLAYER 2', text: 'PLAYER 2 (O) WINS!', seat: 1 },
    {
      gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'hard', cells: PERSON_LOSES_TO_HARD, name: 'AI', text: 'AI (O) WINS!', seat: 1,
    },
    { numPlayers: 3, cells: THREE_SEATS_SEAT_2_WINS, name: 'PLAYER 3', text: 'PLAYER 3 (△) WINS!', seat: 2 },
    { numPlayers: 4, cells: FOUR_SEATS_SEAT_3_WINS, name: 'PLAYER 4', text: 'PLAYER 4 (□) WINS!', seat: 3 },
  ];
  for (const { name, text, seat, ...match } of cases) {
    const { outcome } = playToEnd(match).manager.snapshot();
    assert.deepEqual([outcome.seat, outcome.name, outcome.text], [seat, name, text]);
  }
  const { outcome } = playToEnd({ cells: TWO_SEATS_TIE }).manager.snapshot();
  assert.deepEqual(outcome, { isTie: true, seat: null, name: '', text: "IT'S A TIE!", combination: null });
});

test('the game-over dialog opens 500 ms after the end, and never once the match is played again or left', () => {
  const opened = (view) => callNames(view).filter((name) => name === 'showGameOver').length;
  const ended = newMatch();
  click(ended.manager, TWO_SEATS_X_WINS);
  ended.scheduler.advance(GAME_OVER_DELAY_MS - 1);
  assert.equal(opened(ended.view), 0);
  ended.scheduler.advance(1);
  assert.equal(opened(ended.view), 1);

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

test('a match between people keeps the last level and opener chosen, as saved replays record it', () => {
  const { manager, scheduler } = newMatch({ gameMode: 'pva', whoStarts: 'ai', aiDifficulty: 'medium' });
  manager.startMatch({ gameMode: 'pvp', numPlayers: 3 });
  const people = manager.snapshot();
  assert.deepEqual([people.aiDifficulty, people.whoStarts, people.turn.seat], ['medium', 'ai', 0]);
  assert.deepEqual(people.players.map(({ name }) => name), ['Player', 'P2', 'P3']);
  assert.equal(scheduler.pendingCount, 0, 'the computer opens only its own games');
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
  players: playerConfig.slice(0, 3).map((entry) => ({ ...entry })),
  gridSize: 5,
  winCondition: 4,
  moveHistory: [{ index: '12', playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: '24', playerIdx: 2 }],
  playerNames: ['Ann', 'Bo', 'Cy'],
};

test('a record\'s board side and line length count when present and not zero; otherwise its seat count\'s rules hold', () => {
  const cases = [
    { seats: 2, sizes: { gridSize: 7, winCondition: 5 }, expected: [7, 5] },
    { seats: 3, sizes: { gridSize: 0, winCondition: 0 }, expected: [5, 4] },
    { seats: 4, sizes: {}, expected: [6, 4] },
  ];
  for (const { seats, sizes, expected } of cases) {
    const { manager } = newMatch();
    manager.enterReview({ players: playerConfig.slice(0, seats).map((entry) => ({ ...entry })), ...sizes, moveHistory: [] });
    const { gridSize, winCondition, board, players } = manager.snapshot();
    assert.deepEqual([gridSize, winCondition, board.length, players.length], [...expected, expected[0] ** 2, seats]);
  }
});

test('a review takes copies of a record\'s seats, names and moves, its cells as numbers, steps through them, and refuses clicks', () => {
  const { manager } = newMatch();
  click(manager, [4]);
  const record = structuredClone(THREE_SEAT_RECORD);
  manager.enterReview(record);
  record.players[0].symbol = 'Z';
  record.moveHistory[0].index = '1';
  record.playerNames[0] = 'Zed';
  const start = manager.snapshot();
  assert.deepEqual(
    [start.gridSize, start.winCondition, start.players.map(({ name, symbol }) => `${name} ${symbol}`), start.moveHistory],
    [5, 4, ['Ann X', 'Bo O', 'Cy △'], [{ index: 12, playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: 24, playerIdx: 2 }]],
  );
  assert.deepEqual([start.review, start.board.every((seat) => seat === null), start.turn, start.scores], [
    { position: -1, moveCount: 3 }, true, null, [0, 0, 0],
  ]);
  const steps = [['last', 2], ['previous', 1], ['first', -1], ['next', 0], ['a step that is none', 0]];
  for (const [step, position] of steps) {
    manager.stepReview(step);
    const { review, board } = manager.snapshot();
    assert.equal(review.position, position, step);
    assert.deepEqual([board[12], board[0], board[24]], [0, 1, 2].map((seat, move) => (move <= position ? seat : null)), step);
  }
  manager.handleCellClick(1);
  assert.equal(manager.snapshot().moveHistory.length, 3);
  manager.exitReview();
  assert.equal(manager.snapshot().review, null);
  manager.stepReview('first');
  assert.equal(manager.snapshot().review, null, 'no stepping outside a review');
  manager.enterReview();
  manager.playAgain();
  assert.equal(manager.snapshot().review, null);
});

test('a record without names shows its seats named as a live match of the last mode', () => {
  const { manager } = newMatch({ gameMode: 'pva', aiDifficulty: 'hard', username: 'Ann' });
  const { playerNames, ...unnamed } = THREE_SEAT_RECORD;
  manager.enterReview(unnamed);
  assert.deepEqual(manager.snapshot().players.map(({ name }) => name), ['Ann', 'AI (HARD)', 'P3']);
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

test('a record the rules could not have produced is refused before anything changes', () => {
  const faults = [
    ['seat count without rules', { ...THREE_SEAT_RECORD, players: [...playerConfig, playerConfig[0]] }, RangeError],
    ['cell taken twice', { ...THREE_SEAT_RECORD, moveHistory: [{ index: 3, playerIdx: 0 }, { index: '3', playerIdx: 1 }] }, InvalidMoveListError],
    ['cell off its board', { ...THREE_SEAT_RECORD, moveHistory: [{ index: 25, playerIdx: 0 }] }, InvalidMoveListError],
    ['seat the record lacks', { ...THREE_SEAT_RECORD, players: playerConfig.slice(0, 2), moveHistory: [{ index: 0, playerIdx: 2 }] }, InvalidMoveListError],
  ];
  for (const [name, record, errorType] of faults) {
    const { manager, view } = newMatch();
    click(manager, [4]);
    const before = stateText(manager);
    const callCount = view.calls.length;
    assert.throws(() => manager.enterReview(record), errorType, name);
    assert.equal(stateText(manager), before, name);
    assert.equal(view.calls.length, callCount, name);
  }
});

function twoSeatRecord(cells, rules = { gridSize: 3, winCondition: 3 }) {
  const seats = rules.gridSize === 3 ? 2 : 3;
  return {
    players: playerConfig.slice(0, seats).map((entry) => ({ ...entry })),
    ...rules,
    moveHistory: cells.map((index, made) => ({ index, playerIdx: made % seats })),
  };
}

/**
 * O's edge answer to X's corner (the match's second move) gives X a win;
 * X's third move (2, not 6) lets it go to a draw.
 */
const MISTAKEN_MATCH = [0, 1, 4, 8, 2, 6, 7, 3, 5];
/** What the review shows of MISTAKEN_MATCH at the positions the steps below reach. */
const MISTAKEN_MATCH_POSITIONS = Object.freeze({
  [-1]: { value: 'Draw with best play', judgement: null, isMistake: false },
  1: { value: 'X can force a win', judgement: 'Mistake: gave X a win', isMistake: true },
  2: { value: 'X can force a win', judgement: 'Best move', isMistake: false },
  8: { value: 'Ended in a draw', judgement: 'Best move', isMistake: false },
});

test('a 3×3 review shows the analysis of the position on the board, and jumps to the first mistake and back', () => {
  const { manager } = newMatch();
  const record = twoSeatRecord(MISTAKEN_MATCH);
  const firstMistake = 1;
  const analysisAt = (position, returnPosition) => ({
    isCovered: true, ...MISTAKEN_MATCH_POSITIONS[position], firstMistake, returnPosition,
  });
  manager.enterReview(record);
  assert.deepEqual(manager.snapshot().reviewAnalysis, analysisAt(-1, null));
  const steps = [
    [(m) => m.stepReview('last'), 8, null],
    [(m) => m.jumpToFirstMistake(), firstMistake, 8],
    [(m) => m.jumpToFirstMistake(), firstMistake, 8],
    [(m) => m.stepReview('next'), firstMistake + 1, 8],
    [(m) => m.jumpBack(), 8, null],
    [(m) => m.jumpBack(), 8, null],
    [(m) => m.stepReview('first'), -1, null],
    [(m) => m.jumpToFirstMistake(), firstMistake, -1],
  ];
  for (const [step, position, returnPosition] of steps) {
    step(manager);
    const { review, reviewAnalysis } = manager.snapshot();
    assert.deepEqual([review.position, reviewAnalysis], [position, analysisAt(position, returnPosition)], step.toString());
  }
  manager.exitReview();
  assert.equal(manager.snapshot().reviewAnalysis, null);
  manager.enterReview();
  assert.equal(manager.snapshot().reviewAnalysis.returnPosition, null, 'a new review forgets the last jump');
});

test('no jump without a mistake to show, outside a review, or on a board the analysis does not cover', () => {
  const reviews = [
    ['a match without a mistake', (m) => m.enterReview(twoSeatRecord([4, 0, 8, 2, 1, 7, 6, 3, 5]))],
    ['a 5×5 match', (m) => m.enterReview(twoSeatRecord([0, 1, 2, 3], { gridSize: 5, winCondition: 4 }))],
    ['no review', (m) => click(m, [0, 1])],
  ];
  for (const [name, prepare] of reviews) {
    const { manager } = newMatch();
    prepare(manager);
    const before = stateText(manager);
    manager.jumpToFirstMistake();
    manager.jumpBack();
    assert.equal(stateText(manager), before, name);
  }
});
