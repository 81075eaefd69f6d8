import { test } from 'node:test';
import assert from 'node:assert/strict';
import { getHardAiMove, minimax } from '../../../game/ai.js';
import { checkWin } from '../../../game/line-detection.js';
import { AI_MOVE_DELAY_MS, GameManager } from '../../../game/game-manager.js';
import { COMPUTER_SEAT, PERSON_SEAT } from '../../../game/players.js';
import { FakeScheduler, SEAT_SYMBOLS, recordingView } from './fakes.js';
import { literalMinimax } from './literal-minimax.js';

/** The literal search reads symbols; the real one reads the match's seats. */
const AI = 'O';
const PERSON = 'X';
const SEAT_OF_SYMBOL = { '': null, [AI]: COMPUTER_SEAT, [PERSON]: PERSON_SEAT };

function seatsOf(board) {
  return board.map((symbol) => SEAT_OF_SYMBOL[symbol]);
}

/** The real search on a board of symbols, for the seat the symbol holds. */
function searched(board, symbol) {
  return minimax(seatsOf(board), SEAT_OF_SYMBOL[symbol]);
}

function hardMove(board) {
  return getHardAiMove(seatsOf(board));
}

function boardFromMoves(moves) {
  const board = new Array(9).fill('');
  moves.forEach(([symbol, cell]) => {
    board[cell] = symbol;
  });
  return board;
}

test('hard opens in the corner, every opening scoring a tie', () => {
  const empty = new Array(9).fill('');
  assert.equal(hardMove(empty), 0);
  for (let cell = 0; cell < 9; cell += 1) {
    const board = boardFromMoves([[AI, cell]]);
    assert.equal(searched(board, PERSON).score, 0, `opening at ${cell}`);
  }
});

test('hard answers each opening of the person', () => {
  const answers = [4, 0, 4, 0, 0, 2, 4, 1, 4];
  answers.forEach((answer, personCell) => {
    assert.equal(hardMove(boardFromMoves([[PERSON, personCell]])), answer, `person at ${personCell}`);
  });
});

test('hard answers the person\'s first move after opening at 0', () => {
  const answers = { 1: 3, 2: 3, 3: 1, 4: 1, 5: 2, 6: 1, 7: 2, 8: 2 };
  for (const [personCell, answer] of Object.entries(answers)) {
    const board = boardFromMoves([[AI, 0], [PERSON, Number(personCell)]]);
    assert.equal(hardMove(board), answer, `person at ${personCell}`);
  }
});

test('hard takes the lowest winning cell, a fork, over the immediate win', () => {
  const board = seatsOf(boardFromMoves([[PERSON, 0], [AI, 4], [PERSON, 1], [AI, 2], [PERSON, 7]]));
  const before = [...board];
  assert.deepEqual(minimax(board, COMPUTER_SEAT), { index: 3, score: 10 });
  assert.deepEqual(board, before, 'the search leaves the board as it was');
});

test('minimax gives the score alone at the end of a game, the person\'s line first', () => {
  assert.deepEqual(searched(boardFromMoves([[PERSON, 0], [PERSON, 1], [PERSON, 2]]), AI), { score: -10 });
  assert.deepEqual(searched(boardFromMoves([[AI, 0], [AI, 4], [AI, 8]]), PERSON), { score: 10 });
  const tied = boardFromMoves([0, 1, 5, 6, 7].map((c) => [PERSON, c]).concat([2, 3, 4, 8].map((c) => [AI, c])));
  assert.deepEqual(searched(tied, AI), { score: 0 });
});

function isOver(board) {
  return checkWin(board, 3, 3, AI).result || checkWin(board, 3, 3, PERSON).result || !board.includes('');
}

/** Every position the computer meets in play, after every sequence of the person's moves. */
function computerPositions(board, isComputersTurn, visit) {
  if (isOver(board)) return;
  if (isComputersTurn) {
    visit(board);
    const cell = hardMove(board);
    board[cell] = AI;
    computerPositions(board, false, visit);
    board[cell] = '';
    return;
  }
  board.forEach((entry, cell) => {
    if (entry !== '') return;
    board[cell] = PERSON;
    computerPositions(board, true, visit);
    board[cell] = '';
  });
}

test('hard answers as the literal full search on every position met in play', () => {
  let compared = 0;
  for (const isComputerOpening of [true, false]) {
    computerPositions(new Array(9).fill(''), isComputerOpening, (board) => {
      const expected = literalMinimax([...board], AI, AI, PERSON);
      assert.deepEqual(searched([...board], AI), expected, board.join('|'));
      assert.equal(hardMove([...board]), expected.index);
      compared += 1;
    });
  }
  assert.ok(compared > 0);
});

function newHardMatch(whoStarts) {
  const scheduler = new FakeScheduler();
  const manager = new GameManager({ view: recordingView(), scheduler, seatSymbols: SEAT_SYMBOLS });
  manager.startMatch({ gameMode: 'pva', numPlayers: 2, aiDifficulty: 'hard', whoStarts });
  return { manager, scheduler };
}

/** Plays every match the person can play against hard, through the real match flow. */
function playEveryMatch(whoStarts) {
  const outcomes = { computerWins: 0, personWins: 0, ties: 0 };
  const matches = new Set();
  const explore = (personCells) => {
    const { manager, scheduler } = newHardMatch(whoStarts);
    scheduler.advance(AI_MOVE_DELAY_MS);
    for (const cell of personCells) {
      manager.handleCellClick(cell);
      scheduler.advance(AI_MOVE_DELAY_MS);
    }
    const { isGameActive, board, moveHistory, scores, ties } = manager.snapshot();
    if (isGameActive) {
      board.forEach((seat, cell) => {
        if (seat === null) explore([...personCells, cell]);
      });
      return;
    }
    matches.add(moveHistory.map(({ index }) => index).join());
    outcomes.computerWins += scores[1];
    outcomes.personWins += scores[0];
    outcomes.ties += ties;
  };
  explore([]);
  return { finished: matches.size, ...outcomes };
}

test('hard never loses: every match when the person opens', () => {
  assert.deepEqual(playEveryMatch('player'), { finished: 681, computerWins: 498, personWins: 0, ties: 183 });
});

test('hard never loses: every match when the computer opens', () => {
  assert.deepEqual(playEveryMatch('ai'), { finished: 101, computerWins: 99, personWins: 0, ties: 2 });
});
