import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, GameManager, GAME_OVER_DELAY_MS, MATCH_EVENT } from '../../../game/game-manager.js';
import { allLines, isAnyLineOpen } from '../../../game/line-detection.js';
import { Match } from '../../../game/match.js';
import { englishText } from '../../../game/message.js';
import { FakeScheduler, SEAT_SYMBOLS } from './fakes.js';

const BOARDS = Object.freeze({
  3: Object.freeze({ seatCount: 2, gridSize: 3, winCondition: 3 }),
  5: Object.freeze({ seatCount: 3, gridSize: 5, winCondition: 4 }),
  6: Object.freeze({ seatCount: 4, gridSize: 6, winCondition: 4 }),
});

/**
 * Cells played in turn from the first seat. `dead`: the last cell is the
 * first move after which no line holds the marks of one seat alone; `open`
 * names the one line still open to a single seat after the last cell.
 */
const POSITIONS = [
  { name: '3×3: every line holds X and O with one cell left', board: 3, cells: [0, 1, 2, 3, 4, 6, 7, 8], dead: true },
  { name: '3×3: X still holds the right column alone', board: 3, cells: [3, 4, 8, 6, 2, 0, 7], open: [2, 5, 8] },
  { name: '3×3: O closes that column', board: 3, cells: [3, 4, 8, 6, 2, 0, 7, 5], dead: true },
  {
    name: '5×5: dead only as lines count with three seats in them',
    board: 5, cells: [17, 12, 16, 11, 23, 21, 18, 3, 2, 5, 10, 7, 9, 19], dead: true, threeSeatLines: true,
  },
  { name: '5×5: one diagonal still open to X alone', board: 5, cells: [13, 18, 12, 17, 16, 21, 22, 19, 9, 6, 5, 10, 3, 1], open: [3, 7, 11, 15] },
  {
    name: '6×6: eleven cells free and no line left',
    board: 6, cells: [9, 8, 14, 15, 21, 20, 13, 16, 19, 22, 12, 18, 17, 23, 27, 26, 32, 33, 5, 1, 3], dead: true,
  },
  {
    name: '6×6: the top row\'s first four still open to △ alone',
    board: 6, cells: [32, 33, 14, 15, 20, 21, 27, 26, 9, 8, 16, 22, 18, 12, 17, 23, 19, 13, 3, 4], open: [0, 1, 2, 3],
  },
];

function boardOf(cells, { gridSize, seatCount }) {
  const board = new Array(gridSize * gridSize).fill(null);
  cells.forEach((cell, made) => { board[cell] = made % seatCount; });
  return board;
}

function seatsIn(line, board) {
  return new Set(line.map((cell) => board[cell]).filter((seat) => seat !== null));
}

describe('a dead draw is called at the first move that leaves no line open', () => {
  for (const { name, board, cells, dead, open, threeSeatLines } of POSITIONS) {
    test(name, () => {
      const setup = BOARDS[board];
      const match = new Match(setup);
      cells.forEach((cell, made) => {
        assert.ok(match.isActive, `still in play before move ${made}`);
        assert.ok(match.makeMove(cell, match.seatToMove), `move ${made} on cell ${cell}`);
      });
      if (dead) {
        assert.deepEqual([match.isActive, match.end], [false, { isTie: true, seat: null, combination: null, isDeadDraw: true }]);
        assert.ok(match.board.includes(null), 'cells were still free');
      } else {
        assert.deepEqual([match.isActive, match.end], [true, null]);
        const stillOpen = allLines(setup.gridSize, setup.winCondition).filter((line) => seatsIn(line, match.board).size < 2);
        assert.deepEqual(stillOpen, [open]);
        assert.equal(seatsIn(open, match.board).size, 1, 'the open line holds one seat\'s marks');
      }
      if (threeSeatLines) {
        const lines = allLines(setup.gridSize, setup.winCondition).map((line) => seatsIn(line, match.board).size);
        assert.ok(lines.includes(3), 'some line holds three seats');
        assert.ok(lines.every((count) => count >= 2));
      }
    });
  }

  test('the open-line test agrees with every position above, also on a board only read', () => {
    for (const { name, board, cells, dead } of POSITIONS) {
      const setup = BOARDS[board];
      assert.equal(isAnyLineOpen(boardOf(cells, setup), setup.gridSize, setup.winCondition), !dead, name);
    }
  });

  test('an empty board, and a board of one seat\'s marks, is open', () => {
    assert.equal(isAnyLineOpen(new Array(9).fill(null), 3, 3), true);
    assert.equal(isAnyLineOpen([0, 0, null, null, null, null, null, null, 0], 3, 3), true);
  });

  test('a full board that ends a match is a tie, not a dead draw', () => {
    const full = new Match(BOARDS[3]);
    for (const cell of [0, 1, 2, 3, 4, 6, 5, 8, 7]) full.makeMove(cell, full.seatToMove);
    assert.deepEqual(full.end, { isTie: true, seat: null, combination: null, isDeadDraw: false });
  });
});

function managedMatch(computer) {
  const scheduler = new FakeScheduler();
  const snapshots = [];
  const view = { draw: (snapshot) => snapshots.push(snapshot), showGameOver: () => snapshots.push('game over') };
  const manager = new GameManager({ view, scheduler, random: () => 0, seatSymbols: SEAT_SYMBOLS, ...(computer && { computer }) });
  const events = [];
  manager.subscribe((event) => events.push(event));
  return { manager, scheduler, snapshots, events };
}

describe('a match that ends in a dead draw', () => {
  test('says why in its outcome, counts a tie, tells the end with the moves made and opens the game-over dialog', () => {
    const { manager, scheduler, snapshots, events } = managedMatch();
    manager.startMatch({ gameMode: 'pvp', numPlayers: 4 });
    const { cells } = POSITIONS.find(({ board, dead }) => board === 6 && dead);
    for (const cell of cells) manager.handleCellClick(cell);
    manager.handleCellClick(0);
    const { outcome, ties, scores, isGameActive, moveHistory } = manager.snapshot();
    assert.deepEqual(
      [isGameActive, moveHistory.length, ties, scores, outcome.isTie, outcome.isDeadDraw, outcome.seat, outcome.combination],
      [false, cells.length, 1, [0, 0, 0, 0], true, true, null, null],
    );
    assert.deepEqual([englishText(outcome.message), englishText(outcome.reason)], ["IT'S A TIE!", 'No one can complete a line any more.']);
    const ended = events.filter(({ type }) => type === MATCH_EVENT.MATCH_ENDED);
    assert.deepEqual(ended.map(({ match }) => [match.winnerSeat, match.moveHistory.length]), [[null, cells.length]]);
    scheduler.advance(GAME_OVER_DELAY_MS);
    assert.equal(snapshots.at(-1), 'game over');
  });

  test('against computers on 5×5 it is called on a computer\'s move, and no seat is asked to move after it', () => {
    const { cells } = POSITIONS.find(({ board, dead }) => board === 5 && dead);
    const asked = [];
    const { manager, scheduler } = managedMatch(scriptedComputer(cells, asked));
    manager.startMatch({ gameMode: 'pvp', numPlayers: 3, seatLevels: [null, 'easy', 'easy'] });
    for (let made = 0; made < cells.length; made += 3) {
      manager.handleCellClick(cells[made]);
      scheduler.advance(2 * AI_MOVE_DELAY_MS);
    }
    scheduler.advance(10 * AI_MOVE_DELAY_MS);
    const { outcome, moveHistory } = manager.snapshot();
    assert.deepEqual([outcome?.isDeadDraw, moveHistory.length, cells.length % 3], [true, cells.length, 2], 'the last move was a computer\'s');
    assert.deepEqual(asked, cells.map((_, made) => made).filter((made) => made % 3 !== 0), 'each computer move asked once, none after');
  });
});

/** A computer that answers each turn with the list's cell for the moves made so far, noting when it was asked. */
function scriptedComputer(cells, asked) {
  return {
    prepare() {},
    chooseCell(position, answer) {
      const made = position.board.filter((seat) => seat !== null).length;
      asked.push(made);
      answer(cells[made]);
    },
  };
}
