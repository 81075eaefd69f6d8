import { test } from 'node:test';
import assert from 'node:assert/strict';
import { InvalidMoveListError } from '../../../game/board.js';
import { englishText, message } from '../../../game/message.js';
import { Seating } from '../../../game/seating.js';
import { replayPlayerOf, replayPlayers } from '../../../records/replay-players.js';
import { SEAT_SYMBOLS } from './fakes.js';

const USERNAME = 'Player';

function seated(choices = { gameMode: 'pvp', numPlayers: 2 }) {
  const seating = new Seating(SEAT_SYMBOLS);
  seating.choose(choices);
  return seating;
}

/** What the page learns of the seating, as text to compare before and after. */
function seatingText(seating) {
  return JSON.stringify({ table: seating.table, players: seating.players(USERNAME), opener: seating.opener });
}

const seatsOf = (count) => replayPlayers(count);

const THREE_SEAT_RECORD = {
  players: seatsOf(3),
  gridSize: 5,
  winCondition: 4,
  moveHistory: [{ index: '12', playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: '24', playerIdx: 2 }],
  playerNames: ['Ann', 'Bo', 'Cy'],
};

test('a match between people keeps the last level and opener chosen, as saved replays record it, and opens with seat 0', () => {
  const seating = seated({ gameMode: 'pva', numPlayers: 2, whoStarts: 'ai', aiDifficulty: 'medium' });
  assert.deepEqual([seating.opener, seating.newMatch().seatToMove, seating.computerLevels.length > 0], [1, 1, true]);
  seating.choose({ gameMode: 'pvp', numPlayers: 3 });
  assert.deepEqual([seating.aiDifficulty, seating.whoStarts, seating.computerLevels.length > 0], ['medium', 'ai', false]);
  assert.deepEqual([seating.opener, seating.newMatch().seatToMove], [0, 0], 'the computer opens only its own games');
  assert.deepEqual(seating.players(USERNAME).map(({ name }) => name), ['Player', 'P2', 'P3']);
});

test('winner texts name the seat, upper-case the name alone and keep markup characters as they are', () => {
  const cases = [
    { seat: 0, name: 'PLAYER', text: 'PLAYER (X) WINS!' },
    { seat: 0, username: 'a<b & ß', name: 'A<B & SS', text: 'A<B & SS (X) WINS!' },
    { seat: 1, name: 'PLAYER 2', text: 'PLAYER 2 (O) WINS!' },
    { gameMode: 'pva', seat: 1, name: 'HARD AI', text: 'HARD AI (O) WINS!' },
    { numPlayers: 3, seat: 2, name: 'PLAYER 3', text: 'PLAYER 3 (△) WINS!' },
    { numPlayers: 4, seat: 3, name: 'PLAYER 4', text: 'PLAYER 4 (□) WINS!' },
  ];
  for (const { gameMode = 'pvp', numPlayers = 2, username = USERNAME, seat, name, text } of cases) {
    const seating = seated({ gameMode, numPlayers, aiDifficulty: 'hard' });
    const combination = [0, 1, 2];
    const outcome = seating.outcome({ isTie: false, seat, combination, isDeadDraw: false }, username);
    combination[0] = 8;
    const { message, ...rest } = outcome;
    const won = { isTie: false, seat, name, text, combination: [0, 1, 2], isDeadDraw: false, reason: null };
    assert.deepEqual([rest, englishText(message)], [won, text], text);
  }
  const { message, ...tie } = seated().outcome({ isTie: true, seat: null, combination: null, isDeadDraw: false }, USERNAME);
  const tied = { isTie: true, seat: null, name: '', text: "IT'S A TIE!", combination: null, isDeadDraw: false, reason: null };
  assert.deepEqual([tie, englishText(message)], [tied, "IT'S A TIE!"]);
});

test('a record\'s board side and line length count when present and not zero; otherwise its seat count\'s rules hold', () => {
  const cases = [
    { seats: 2, sizes: { gridSize: 7, winCondition: 5 }, expected: [7, 5] },
    { seats: 3, sizes: { gridSize: 0, winCondition: 0 }, expected: [5, 4] },
    { seats: 4, sizes: {}, expected: [6, 4] },
  ];
  for (const { seats, sizes, expected } of cases) {
    const seating = seated();
    const match = seating.seatRecord({ players: seatsOf(seats), ...sizes, moveHistory: [] });
    const { gridSize, winCondition, numPlayers } = seating.table;
    assert.deepEqual([gridSize, winCondition, match.board.length, numPlayers], [...expected, expected[0] ** 2, seats]);
  }
});

test('a record\'s seats, names and moves are taken as copies, its cells as numbers, played out with no seat to move', () => {
  const seating = seated();
  const record = structuredClone(THREE_SEAT_RECORD);
  const match = seating.seatRecord(record);
  record.players[0].symbol = 'Z';
  record.moveHistory[0].index = '1';
  record.playerNames[0] = 'Zed';
  assert.deepEqual(
    [seating.players(USERNAME).map(({ name, symbol }) => `${name} ${symbol}`), match.moves, match.seatToMove],
    [['Ann X', 'Bo O', 'Cy △'], [{ index: 12, playerIdx: 0 }, { index: 0, playerIdx: 1 }, { index: 24, playerIdx: 2 }], null],
  );
  seating.choose({ gameMode: 'pvp', numPlayers: 3 });
  assert.deepEqual(seating.players(USERNAME).map(({ name }) => name), ['Player', 'P2', 'P3'], 'a new series names its own seats');
});

test('a record without names shows its seats named as a live match of the last mode', () => {
  const seating = seated({ gameMode: 'pva', numPlayers: 2, aiDifficulty: 'hard' });
  const { playerNames, ...unnamed } = THREE_SEAT_RECORD;
  seating.seatRecord(unnamed);
  assert.deepEqual(seating.players('Ann').map(({ name }) => name), ['Ann', 'AI (HARD)', 'P3']);
});

test('a record the rules could not have produced is refused before the seating changes', () => {
  const faults = [
    ['seat count without rules', { ...THREE_SEAT_RECORD, players: [...replayPlayers(4), replayPlayerOf(0)] }, RangeError],
    ['cell taken twice', { ...THREE_SEAT_RECORD, moveHistory: [{ index: 3, playerIdx: 0 }, { index: '3', playerIdx: 1 }] }, InvalidMoveListError],
    ['cell off its board', { ...THREE_SEAT_RECORD, moveHistory: [{ index: 25, playerIdx: 0 }] }, InvalidMoveListError],
    ['seat the record lacks', { ...THREE_SEAT_RECORD, players: seatsOf(2), moveHistory: [{ index: 0, playerIdx: 2 }] }, InvalidMoveListError],
    ['computer in the person\'s seat', { ...THREE_SEAT_RECORD, seatLevels: ['hard', null, null] }, RangeError],
    ['computer level that does not exist', { ...THREE_SEAT_RECORD, seatLevels: [null, 'expert', null] }, RangeError],
  ];
  for (const [name, record, errorType] of faults) {
    const seating = seated();
    seating.seatRecord({ ...THREE_SEAT_RECORD, players: seatsOf(2), playerNames: ['Dee', 'Eve'], moveHistory: [] });
    const before = seatingText(seating);
    assert.throws(() => seating.seatRecord(record), errorType, name);
    assert.equal(seatingText(seating), before, name);
  }
});

/** Each seat's name, its card's two lines, and the seat's turn line and winner text. */
function namesOfSeats(seating, username) {
  return seating.players(username).map(({ name, card }, seat) => ({
    name, card, turn: seating.turn(seat, username).text,
    winner: seating.outcome({ isTie: false, seat, combination: [] }, username).text,
  }));
}

test('computers in the seats of a larger board are named with their seat and level everywhere; people as before', () => {
  const seating = seated({ gameMode: 'pvp', numPlayers: 4, seatLevels: [null, 'hard', null, 'easy'] });
  assert.deepEqual(namesOfSeats(seating, 'Ann'), [
    { name: 'Ann', card: { name: 'Ann', tag: null }, turn: "Ann's Turn (X)", winner: 'ANN (X) WINS!' },
    {
      name: 'P2 \u00B7 Hard AI', card: { name: 'P2', tag: 'Hard AI' },
      turn: 'P2 \u00B7 Hard AI is thinking\u2026 (O)', winner: 'P2 \u00B7 HARD AI (O) WINS!',
    },
    { name: 'P3', card: { name: 'P3', tag: null }, turn: "P3's Turn (\u25B3)", winner: 'PLAYER 3 (\u25B3) WINS!' },
    {
      name: 'P4 \u00B7 Easy AI', card: { name: 'P4', tag: 'Easy AI' },
      turn: 'P4 \u00B7 Easy AI is thinking\u2026 (\u25A1)', winner: 'P4 \u00B7 EASY AI (\u25A1) WINS!',
    },
  ]);
  assert.deepEqual(seating.seatLevels, [null, 'hard', null, 'easy']);
});

test('the computer of the 3×3 game keeps its own names, whatever the seats of an earlier series held', () => {
  const seating = seated({ gameMode: 'pvp', numPlayers: 3, seatLevels: [null, 'hard', 'hard'] });
  seating.choose({ gameMode: 'pva', numPlayers: 2, aiDifficulty: 'hard', whoStarts: 'player' });
  assert.deepEqual(namesOfSeats(seating, 'Ann')[1], {
    name: 'AI (HARD)', card: { name: message('Hard AI'), tag: null },
    turn: 'Hard AI is thinking\u2026 (O)', winner: 'HARD AI (O) WINS!',
  });
  assert.deepEqual(seating.seatLevels, [null, null]);
});

test('a record\'s computer seats show its own names, the computer on a card line of its own where the name is the seat\'s', () => {
  const seating = seated();
  seating.seatRecord({
    ...THREE_SEAT_RECORD, playerNames: ['Ann', 'P2 \u00B7 Medium AI', 'Bot'], seatLevels: [null, 'medium', 'easy'],
  });
  assert.deepEqual(seating.players('Zed').map(({ name, card }) => [name, card.name, card.tag]), [
    ['Ann', 'Ann', null], ['P2 \u00B7 Medium AI', 'P2', 'Medium AI'], ['Bot', 'Bot', null],
  ]);
  const { playerNames, ...unnamed } = THREE_SEAT_RECORD;
  seating.seatRecord({ ...unnamed, seatLevels: [null, null, 'hard'] });
  assert.deepEqual(seating.players('Zed').map(({ name }) => name), ['Zed', 'P2', 'P3 \u00B7 Hard AI'], 'no names: named by its levels');
});
