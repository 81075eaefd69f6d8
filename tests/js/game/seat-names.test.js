import { test } from 'node:test';
import assert from 'node:assert/strict';
import { seatNames, turnLine } from '../../../game/seat-names.js';

const SEAT_NAME_CASES = [
  { match: { gameMode: 'pvp', username: 'Player', seatCount: 2 }, names: ['Player', 'P2'] },
  { match: { gameMode: 'pvp', username: 'Ann', seatCount: 3 }, names: ['Ann', 'P2', 'P3'] },
  { match: { gameMode: 'pvp', username: 'Ann', seatCount: 4 }, names: ['Ann', 'P2', 'P3', 'P4'] },
  { match: { gameMode: undefined, username: 'Player', seatCount: 2 }, names: ['Player', 'P2'] },
  { match: { gameMode: 'pva', aiDifficulty: 'easy', username: 'Ann', seatCount: 2 }, names: ['Ann', 'AI (EASY)'] },
  { match: { gameMode: 'pva', aiDifficulty: 'hard', username: 'Player', seatCount: 2 }, names: ['Player', 'AI (HARD)'] },
  { match: { gameMode: 'pvp', aiDifficulty: 'hard', username: 'Player', seatCount: 2 }, names: ['Player', 'P2'] },
];

for (const { match, names } of SEAT_NAME_CASES) {
  test(`seat names for ${JSON.stringify(match)}`, () => {
    assert.deepEqual(seatNames(match), names);
  });
}

const TURN_CASES = [
  { turn: { gameMode: 'pvp', username: 'Player', seat: 0, symbol: 'X' }, name: 'Player', text: "Player's Turn (X)" },
  { turn: { gameMode: 'pvp', username: 'Player', seat: 1, symbol: 'O' }, name: 'P2', text: "P2's Turn (O)" },
  { turn: { gameMode: 'pvp', username: 'Player', seat: 2, symbol: '\u25B3' }, name: 'P3', text: "P3's Turn (\u25B3)" },
  { turn: { gameMode: 'pvp', username: 'Player', seat: 3, symbol: '\u25A1' }, name: 'P4', text: "P4's Turn (\u25A1)" },
  { turn: { gameMode: 'pva', username: 'Ann', seat: 0, symbol: 'X' }, name: 'Ann', text: "Ann's Turn (X)" },
  { turn: { gameMode: 'pva', username: 'Ann', seat: 1, symbol: 'O' }, name: '', text: "AI's Turn..." },
  { turn: { gameMode: 'pvp', username: '<b>&amp;', seat: 0, symbol: 'X' }, name: '<b>&amp;', text: "<b>&amp;'s Turn (X)" },
];

for (const { turn, name, text } of TURN_CASES) {
  test(`turn line for seat ${turn.seat} in ${turn.gameMode} reads ${text}, opening with ${JSON.stringify(name)}`, () => {
    assert.deepEqual(turnLine(turn), { name, text });
  });
}
