import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { cellLabel, createAnnouncements } from '../../../page/announcements.js';
import { FakeScheduler, SEAT_SYMBOLS } from '../game/fakes.js';

/**
 * A real match whose view announces every snapshot it is drawn with the
 * events heard before it, as the page does, so the sentences follow what
 * the game actually reports.
 */
function announcedMatch() {
  const heard = [];
  const announcements = createAnnouncements();
  const view = {
    draw(snapshot) {
      const text = announcements.told(snapshot);
      if (text !== null) heard.push(text);
    },
    showGameOver() {},
  };
  const scheduler = new FakeScheduler();
  const manager = new GameManager({ view, scheduler, random: () => 0, seatSymbols: SEAT_SYMBOLS });
  manager.subscribe(announcements.hear);
  return { manager, scheduler, heard };
}

test('cells are named by row, column and what holds them, for every seat and board size', () => {
  const cases = [
    [0, 3, null, 'Row 1, column 1, empty'],
    [5, 3, 0, 'Row 2, column 3, X'],
    ['8', 3, 1, 'Row 3, column 3, O'],
    [12, 5, 2, 'Row 3, column 3, triangle'],
    [35, 6, 3, 'Row 6, column 6, square'],
    [6, 6, 3, 'Row 2, column 1, square'],
    [7, 5, 1, 'Row 2, column 3, O, last move', true],
  ];
  for (const [index, gridSize, seat, label, isLastMove] of cases) {
    assert.equal(cellLabel(index, gridSize, seat, isLastMove), label);
  }
});

test('a match between people announces the first turn, each move with the next turn, then the win alone', () => {
  const { manager, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  for (const cell of [0, 3, 1, 4, 2]) manager.handleCellClick(cell);
  manager.handleCellClick(8);
  manager.setUsername('Ann');
  assert.deepEqual(heard, [
    "Player's Turn (X)",
    "X in row 1, column 1. P2's Turn (O)",
    "O in row 2, column 1. Player's Turn (X)",
    "X in row 1, column 2. P2's Turn (O)",
    "O in row 2, column 2. Player's Turn (X)",
    'X in row 1, column 3. PLAYER (X) WINS!',
  ], 'a refused click and a rename after the end say nothing');
});

test('the computer\'s move is told as its own, and a tie as the result', () => {
  const { manager, scheduler, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pva', numPlayers: 2, whoStarts: 'ai', aiDifficulty: 'hard' });
  scheduler.advance(AI_MOVE_DELAY_MS);
  assert.deepEqual(heard.slice(0, 2), ['Hard AI is thinking\u2026 (O)', "Hard AI: O in row 1, column 1. Player's Turn (X)"]);
  for (let turn = 0; turn < 4; turn += 1) {
    const free = manager.snapshot().board.findIndex((seat) => seat === null);
    manager.handleCellClick(free);
    scheduler.advance(AI_MOVE_DELAY_MS);
  }
  const { outcome } = manager.snapshot();
  assert.ok(outcome, 'the match has ended');
  assert.ok(heard.at(-1).endsWith(outcome.text), heard.at(-1));
  assert.ok(heard.every((text) => !/undefined|null|NaN/.test(text)), heard.join(' | '));
});

test('a tie called with cells still free is told with its reason, a full board\'s without one', () => {
  const cases = [
    [[0, 1, 2, 3, 4, 6, 7, 8], "O in row 3, column 3. IT'S A TIE! No one can complete a line any more."],
    [[0, 1, 2, 3, 4, 6, 5, 8, 7], "X in row 3, column 2. IT'S A TIE!"],
  ];
  for (const [cells, told] of cases) {
    const { manager, heard } = announcedMatch();
    manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
    for (const cell of cells) manager.handleCellClick(cell);
    assert.deepEqual([heard.length, heard.at(-1)], [cells.length + 1, told]);
  }
});

test('computers in the seats of a larger board are told by seat and level as they move and in an undo, their thinking left to the screen', () => {
  const { manager, scheduler, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pvp', numPlayers: 3, seatLevels: [null, 'medium', 'easy'] });
  manager.handleCellClick(12);
  scheduler.advance(2 * AI_MOVE_DELAY_MS);
  const cell = 'in row \\d, column \\d\\.';
  const expected = [
    /^Player's Turn \(X\)$/,
    /^X in row 3, column 3\.$/,
    new RegExp(`^P2 \u00B7 Medium AI: O ${cell}$`),
    new RegExp(`^P3 \u00B7 Easy AI: triangle ${cell} Player's Turn \\(X\\)$`),
  ];
  assert.equal(heard.length, expected.length, heard.join(' | '));
  expected.forEach((pattern, at) => assert.match(heard[at], pattern));
  manager.handleCellClick(manager.snapshot().board.indexOf(null));
  scheduler.advance(2 * AI_MOVE_DELAY_MS);
  manager.undoMove();
  assert.match(heard.at(-1), new RegExp(
    `^Undone: P3 \u00B7 Easy AI: triangle ${cell} P2 \u00B7 Medium AI: O ${cell} X ${cell} Player's Turn \\(X\\)$`,
  ));
});

test('a review announces the move shown on each step, and only when it changes', () => {
  const { manager, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pvp', numPlayers: 3 });
  for (const cell of [0, 5, 10]) manager.handleCellClick(cell);
  heard.length = 0;
  manager.enterReview();
  for (const step of ['next', 'next', 'last', 'last', 'first']) manager.stepReview(step);
  manager.exitReview();
  manager.leaveMatch();
  assert.deepEqual(heard, ['Move 0 of 3', 'Move 1 of 3', 'Move 2 of 3', 'Move 3 of 3', 'Move 0 of 3']);
});

test('"Play Again" starts afresh with the opening turn, not the moves of the last match', () => {
  const { manager, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  for (const cell of [0, 3, 1, 4, 2]) manager.handleCellClick(cell);
  heard.length = 0;
  manager.playAgain();
  manager.handleCellClick(4);
  assert.deepEqual(heard, ["Player's Turn (X)", "X in row 2, column 2. P2's Turn (O)"]);
});

test('an undo tells the moves taken back and whose turn it is; a hint tells its cell once, and nothing while it stays', () => {
  const { manager, scheduler, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pva', numPlayers: 2, whoStarts: 'player', aiDifficulty: 'hard' });
  manager.handleCellClick(4);
  scheduler.advance(AI_MOVE_DELAY_MS);
  manager.handleCellClick(8);
  scheduler.advance(AI_MOVE_DELAY_MS);
  heard.length = 0;
  manager.undoMove();
  assert.equal(heard.length, 1);
  assert.match(heard[0], /^Undone: Hard AI: O in row \d, column \d\. X in row 3, column 3\. Player's Turn \(X\)$/);

  const people = announcedMatch();
  people.manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  for (const cell of [0, 3, 1, 4]) people.manager.handleCellClick(cell);
  people.heard.length = 0;
  people.manager.showHint();
  people.scheduler.advance(10 * AI_MOVE_DELAY_MS);
  assert.deepEqual(people.heard, ['Hint for X: row 1, column 3.']);
});

test('a 3×3 review tells the judgement, a mistake\'s better cell and the value with each step, the result at the end', () => {
  const { manager, heard } = announcedMatch();
  manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  /* No line is open after the eighth move, so the match ends there, one cell short of full. */
  for (const cell of [0, 1, 4, 8, 2, 6, 7, 3]) manager.handleCellClick(cell);
  heard.length = 0;
  manager.enterReview();
  manager.jumpToFirstMistake();
  manager.stepReview('last');
  assert.deepEqual(heard, [
    'Move 0 of 8. Draw with best play.',
    'Move 2 of 8. Mistake: gave X a win. Better: row 2, column 2. X can force a win.',
    "Move 8 of 8. Best move. IT'S A TIE! No one can complete a line any more.",
  ]);
});

test('a 5×5 review tells a mistake with its step, naming the seat as its card does, and no note', () => {
  const { manager, heard } = announcedMatch();
  manager.setUsername('Ann');
  manager.startMatch({ gameMode: 'pvp', numPlayers: 3 });
  /* Ann holds 0, 1, 2 of the top row; P3 plays 21, not 3, and Ann takes it. */
  for (const cell of [0, 5, 24, 1, 6, 23, 2, 10, 21, 3]) manager.handleCellClick(cell);
  heard.length = 0;
  manager.enterReview();
  manager.jumpToFirstMistake();
  manager.stepReview('next');
  assert.deepEqual(heard, ['Move 0 of 10', 'Move 9 of 10. Mistake: left Ann a winning cell.', 'Move 10 of 10. ANN (X) WINS!']);
});
