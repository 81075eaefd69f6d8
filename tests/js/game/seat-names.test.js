import { test } from 'node:test';
import assert from 'node:assert/strict';
import { englishText, message } from '../../../game/message.js';
import { computerName, seatCard, seatNames, shownSeatName, turnLine, winnerLine } from '../../../game/seat-names.js';

const SEAT_NAME_CASES = [
  { match: { gameMode: 'pvp', username: 'Player', seatCount: 2 }, names: ['Player', 'P2'] },
  { match: { gameMode: 'pvp', username: 'Ann', seatCount: 3 }, names: ['Ann', 'P2', 'P3'] },
  { match: { gameMode: 'pvp', username: 'Ann', seatCount: 4 }, names: ['Ann', 'P2', 'P3', 'P4'] },
  { match: { gameMode: undefined, username: 'Player', seatCount: 2 }, names: ['Player', 'P2'] },
  { match: { gameMode: 'pva', aiDifficulty: 'easy', username: 'Ann', seatCount: 2 }, names: ['Ann', 'AI (EASY)'] },
  { match: { gameMode: 'pva', aiDifficulty: 'hard', username: 'Player', seatCount: 2 }, names: ['Player', 'AI (HARD)'] },
  { match: { gameMode: 'pvp', aiDifficulty: 'hard', username: 'Player', seatCount: 2 }, names: ['Player', 'P2'] },
  {
    match: { gameMode: 'pvp', username: 'Ann', seatCount: 3, seatLevels: [null, 'hard', 'easy'] },
    names: ['Ann', 'P2 \u00B7 Hard AI', 'P3 \u00B7 Easy AI'],
  },
  {
    match: { gameMode: 'pvp', aiDifficulty: 'easy', username: 'Ann', seatCount: 4, seatLevels: [null, null, 'medium', null] },
    names: ['Ann', 'P2', 'P3 \u00B7 Medium AI', 'P4'],
  },
  { match: { gameMode: 'pvp', username: 'Ann', seatCount: 3, seatLevels: [null, null, null] }, names: ['Ann', 'P2', 'P3'] },
  {
    match: { gameMode: 'pva', aiDifficulty: 'hard', username: 'Ann', seatCount: 2, seatLevels: [null, null] },
    names: ['Ann', 'AI (HARD)'],
  },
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
  { turn: { gameMode: 'pva', username: 'Ann', seat: 1, symbol: 'O', level: 'hard' }, name: 'Hard AI', text: 'Hard AI is thinking\u2026 (O)' },
  { turn: { gameMode: 'pvp', username: '<b>&amp;', seat: 0, symbol: 'X' }, name: '<b>&amp;', text: "<b>&amp;'s Turn (X)" },
  { turn: { gameMode: 'pva', username: 'Ann', seat: 1, symbol: 'O', level: 'easy' }, name: 'Easy AI', text: 'Easy AI is thinking\u2026 (O)' },
  {
    turn: { gameMode: 'pvp', username: 'Ann', seat: 2, symbol: '\u25B3', level: 'hard' },
    name: 'P3 \u00B7 Hard AI', text: 'P3 \u00B7 Hard AI is thinking\u2026 (\u25B3)',
  },
  {
    turn: { gameMode: 'pvp', username: 'Ann', seat: 3, symbol: '\u25A1', level: 'easy' },
    name: 'P4 \u00B7 Easy AI', text: 'P4 \u00B7 Easy AI is thinking\u2026 (\u25A1)',
  },
  { turn: { gameMode: 'pvp', username: 'Ann', seat: 1, symbol: 'O', level: null }, name: 'P2', text: "P2's Turn (O)" },
];

for (const { turn, name, text } of TURN_CASES) {
  test(`turn line for seat ${turn.seat} in ${turn.gameMode} reads ${text}, opening with ${JSON.stringify(name)}`, () => {
    const { message, ...line } = turnLine(turn);
    assert.deepEqual([line, englishText(message)], [{ name, text }, text]);
  });
}

const WINNER_CASES = [
  { winner: { gameMode: 'pvp', username: 'Zoë', seat: 0, symbol: 'X' }, text: 'ZOË (X) WINS!' },
  { winner: { gameMode: 'pvp', username: 'Ann', seat: 2, symbol: '\u25B3' }, text: 'PLAYER 3 (\u25B3) WINS!' },
  { winner: { gameMode: 'pva', username: 'Ann', seat: 1, symbol: 'O', level: 'medium' }, text: 'MEDIUM AI (O) WINS!' },
  { winner: { gameMode: 'pvp', username: 'Ann', seat: 1, symbol: 'O', level: 'medium' }, text: 'P2 \u00B7 MEDIUM AI (O) WINS!' },
  { winner: { gameMode: 'pvp', username: 'Ann', seat: 3, symbol: '\u25A1', level: 'hard' }, text: 'P4 \u00B7 HARD AI (\u25A1) WINS!' },
];

for (const { winner, text } of WINNER_CASES) {
  test(`winner text for seat ${winner.seat} at level ${winner.level ?? 'none'} in ${winner.gameMode} reads ${text}`, () => {
    const { message, ...line } = winnerLine(winner);
    assert.deepEqual([line, englishText(message)], [{ name: text.slice(0, text.lastIndexOf(' (')), text }, text]);
  });
}

/** A computer seat's card sets the computer on a line of its own; any other name is shown whole. */
const CARD_CASES = [
  { seat: 2, level: 'hard', name: 'P3 \u00B7 Hard AI', card: { name: 'P3', tag: 'Hard AI' } },
  { seat: 1, level: 'easy', name: 'P2 \u00B7 Easy AI', card: { name: 'P2', tag: 'Easy AI' } },
  { seat: 1, level: null, name: 'P2', card: { name: 'P2', tag: null } },
  { seat: 0, level: null, name: 'Ann', card: { name: 'Ann', tag: null } },
  { seat: 1, level: null, name: 'AI (HARD)', card: { name: 'AI (HARD)', tag: null } },
  { seat: 2, level: 'hard', name: 'P3', card: { name: 'P3', tag: null } },
  { seat: 2, level: 'hard', name: 'P2 \u00B7 Hard AI', card: { name: 'P2 \u00B7 Hard AI', tag: null } },
  { seat: 2, level: 'medium', name: 'P3 \u00B7 Hard AI', card: { name: 'P3 \u00B7 Hard AI', tag: null } },
  /* The classic computer's name as files hold it is shown as the name it goes by everywhere; a file's other name stays. */
  { gameMode: 'pva', seat: 1, level: 'hard', name: 'AI (HARD)', card: { name: message('Hard AI'), tag: null } },
  { gameMode: 'pva', seat: 1, level: 'easy', name: 'AI (EASY)', card: { name: message('Easy AI'), tag: null } },
  { gameMode: 'pva', seat: 1, level: 'easy', name: 'AI (HARD)', card: { name: 'AI (HARD)', tag: null } },
  { gameMode: 'pva', seat: 1, level: 'hard', name: 'Robot', card: { name: 'Robot', tag: null } },
];

for (const { gameMode = 'pvp', seat, level, name, card } of CARD_CASES) {
  test(`the card of seat ${seat} in ${gameMode} at level ${level} named ${JSON.stringify(name)} reads ${JSON.stringify(card)}`, () => {
    assert.deepEqual(seatCard(name, { gameMode, seat, level }), card);
  });
}

/** Each computer, by where it sits and its level: the one name it goes by, and the name its replay file keeps. */
const COMPUTER_CASES = [
  { holder: { gameMode: 'pva', seat: 1, level: 'hard' }, shown: 'Hard AI', stored: 'AI (HARD)' },
  { holder: { gameMode: 'pva', seat: 1, level: 'medium' }, shown: 'Medium AI', stored: 'AI (MEDIUM)' },
  { holder: { gameMode: 'pvp', seat: 1, level: 'easy' }, shown: 'P2 \u00B7 Easy AI', stored: 'P2 \u00B7 Easy AI' },
  { holder: { gameMode: 'pvp', seat: 3, level: 'hard' }, shown: 'P4 \u00B7 Hard AI', stored: 'P4 \u00B7 Hard AI' },
];

for (const { holder, shown, stored } of COMPUTER_CASES) {
  test(`the computer of seat ${holder.seat} in ${holder.gameMode} at ${holder.level} goes by ${shown}, and its file keeps ${stored}`, () => {
    assert.equal(englishText(computerName(holder)), shown);
    assert.deepEqual(shownSeatName(stored, holder), computerName(holder));
    const seatLevels = holder.gameMode === 'pvp' ? Object.assign([null, null, null, null], { [holder.seat]: holder.level }) : [];
    const names = seatNames({ gameMode: holder.gameMode, aiDifficulty: holder.level, username: 'Ann', seatCount: 4, seatLevels });
    assert.equal(names[holder.seat], stored);
  });
}

test('a person holds no computer name, and keeps the name given', () => {
  assert.equal(computerName({ gameMode: 'pvp', seat: 1, level: null }), null);
  assert.equal(computerName({ gameMode: 'pva', seat: 0, level: 'hard' }), null);
  assert.equal(shownSeatName('P2', { gameMode: 'pvp', seat: 1, level: null }), 'P2');
});
