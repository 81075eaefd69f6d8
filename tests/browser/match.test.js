import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { finishAnimations, SCREENSHOT_DIR, useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, boardSeats, clickCells, finishMatch, GAME_OVER_DELAY_MS, HARD_COMPUTER_WINS, HARD_TIE, MOVES,
  ONE_FRAME_MS, openDialogs, playAgainstComputer, renameTo, scoreRow, SEAT_COLOURS, shownScreens,
  startComputerMatch, startPeopleMatch, turnLine, winnerText,
} from './flows.js';

/** A fresh page per test; whatever it did must break no policy and log no error. */
const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));


async function screenshot(page, name) {
  await finishAnimations(page);
  await page.screenshot({ path: join(SCREENSHOT_DIR, name), animations: 'disabled' });
}

const PEOPLE_MATCHES = [
  { seats: 2, cells: 9, labels: ['Player (X)', 'P2 (O)', 'TIES'] },
  { seats: 3, cells: 25, labels: ['Player (X)', 'P2 (O)', 'P3 (\u25B3)', 'TIES'] },
  { seats: 4, cells: 36, labels: ['Player (X)', 'P2 (O)', 'P3 (\u25B3)', 'P4 (\u25A1)', 'TIES'] },
];

for (const { seats, cells, labels } of PEOPLE_MATCHES) {
  test(`${seats} players: cards, board and turns that run over every seat`, () => withPage(async (page) => {
    await startPeopleMatch(page, seats);
    assert.deepEqual(await shownScreens(page), ['game-screen']);
    assert.deepEqual(await openDialogs(page), []);
    assert.deepEqual(await scoreRow(page), { labels, scores: labels.map(() => '0'), active: 0 });
    assert.equal((await boardSeats(page)).length, cells);
    assert.deepEqual(await turnLine(page), { text: "Player's Turn (X)", colour: SEAT_COLOURS[0] });

    const names = ['Player', 'P2', 'P3', 'P4'];
    const seen = [];
    for (let move = 0; move <= seats; move += 1) {
      await clickCells(page, [move * 2]);
      seen.push((await scoreRow(page)).active);
    }
    const expected = Array.from({ length: seats + 1 }, (_, move) => (move + 1) % seats);
    assert.deepEqual(seen, expected);
    const last = expected[expected.length - 1];
    assert.deepEqual(await turnLine(page), {
      text: `${names[last]}'s Turn (${['X', 'O', '\u25B3', '\u25A1'][last]})`, colour: SEAT_COLOURS[last],
    });
    if (seats === 4) await screenshot(page, 'playing-6x6.png');
  }));
}

const COMPUTER_MATCHES = ['easy', 'medium', 'hard'].flatMap((level) => ['player', 'ai'].map((starter) => ({ level, starter })));

for (const { level, starter } of COMPUTER_MATCHES) {
  test(`against the computer at ${level}, ${starter} opening: cards, turn line and the computer's answer`, () => withPage(async (page) => {
    await startComputerMatch(page, starter, level);
    const computer = `${level[0].toUpperCase()}${level.slice(1)} AI`;
    const labels = ['Player (X)', `${computer} (O)`, 'TIES'];
    const computerFirst = starter === 'ai';
    assert.deepEqual(await scoreRow(page), { labels, scores: ['0', '0', '0'], active: computerFirst ? 1 : 0 });
    const expectedTurn = computerFirst
      ? { text: `${computer} is thinking\u2026 (O)`, colour: SEAT_COLOURS[1] }
      : { text: "Player's Turn (X)", colour: SEAT_COLOURS[0] };
    assert.deepEqual(await turnLine(page), expectedTurn);

    if (!computerFirst) await clickCells(page, [4]);
    assert.deepEqual(await turnLine(page), { text: `${computer} is thinking\u2026 (O)`, colour: SEAT_COLOURS[1] });
    await page.clock.runFor(AI_MOVE_DELAY_MS - 1);
    assert.equal((await boardSeats(page)).filter((seat) => seat === 1).length, 0);
    await page.clock.runFor(1);
    assert.equal((await boardSeats(page)).filter((seat) => seat === 1).length, 1);
    assert.deepEqual(await turnLine(page), { text: "Player's Turn (X)", colour: SEAT_COLOURS[0] });
    assert.equal((await scoreRow(page)).active, 0);
  }));
}

test('during the computer\'s pause the board takes no clicks and no hover, and both come back after', () => withPage(async (page) => {
  await startComputerMatch(page, 'player', 'hard');
  await clickCells(page, [0]);
  const lockedCell = '#game-board .cell[data-index="8"]';
  await page.click(lockedCell, { force: true });
  await page.hover('#game-board .cell[data-index="7"]', { force: true });
  const locked = await page.evaluate(() => ({
    pointerEvents: getComputedStyle(document.getElementById('game-board')).pointerEvents,
    hovered: document.querySelectorAll('#game-board .cell:hover').length,
  }));
  assert.deepEqual(locked, { pointerEvents: 'none', hovered: 0 });
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.deepEqual(await boardSeats(page), [0, null, null, null, 1, null, null, null, null]);

  const unlocked = await page.evaluate(() => getComputedStyle(document.getElementById('game-board')).pointerEvents);
  assert.equal(unlocked, 'auto');
  await page.hover('#game-board .cell[data-index="7"]');
  assert.equal(await page.evaluate(() => document.querySelector('#game-board .cell[data-index="7"]').matches(':hover')), true);
  await clickCells(page, [8]);
  assert.equal((await boardSeats(page))[8], 0);
}));

const WINS = [
  { name: 'seat 0 with the default name', start: (page) => startPeopleMatch(page, 2), play: (page) => clickCells(page, MOVES.seat0WinsRow), text: 'PLAYER (X) WINS!', seat: 0 },
  { name: 'seat 1 between people', start: (page) => startPeopleMatch(page, 2), play: (page) => clickCells(page, MOVES.seat1WinsRow), text: 'PLAYER 2 (O) WINS!', seat: 1 },
  { name: 'seat 2 of three', start: (page) => startPeopleMatch(page, 3), play: (page) => clickCells(page, MOVES.seat2WinsOnFive), text: 'PLAYER 3 (\u25B3) WINS!', seat: 2 },
  { name: 'seat 3 of four', start: (page) => startPeopleMatch(page, 4), play: (page) => clickCells(page, MOVES.seat3WinsOnSix), text: 'PLAYER 4 (\u25A1) WINS!', seat: 3 },
  {
    name: 'the computer',
    start: (page) => startComputerMatch(page, 'ai', 'hard'),
    play: (page) => playAgainstComputer(page, HARD_COMPUTER_WINS, { computerOpens: true }),
    text: 'HARD AI (O) WINS!',
    seat: 1,
  },
  {
    name: 'a username holding markup characters',
    start: async (page) => { await renameTo(page, 'ann <b>&amp; o\u00DF'); await startPeopleMatch(page, 2); },
    play: (page) => clickCells(page, MOVES.seat0WinsRow),
    text: 'ANN <B>&AMP; OSS (X) WINS!',
    seat: 0,
  },
];

for (const { name, start, play, text, seat } of WINS) {
  test(`a win of ${name} reads "${text}" in the seat's colour`, () => withPage(async (page) => {
    await start(page);
    await play(page);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
    assert.deepEqual(await openDialogs(page), ['game-over-modal']);
    assert.deepEqual(await winnerText(page), { text, colour: SEAT_COLOURS[seat] });
    const row = await scoreRow(page);
    assert.deepEqual(row.scores, row.labels.map((_, card) => (card === seat ? '1' : '0')));
  }));
}

test('a win: the line is struck, and the game-over dialog opens 500 ms after the last move', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await clickCells(page, MOVES.seat0WinsRow);
  await page.clock.runFor(ONE_FRAME_MS);
  const line = await page.evaluate(() => {
    const element = document.getElementById('winning-line');
    return { display: getComputedStyle(element).display, width: parseFloat(element.style.width) };
  });
  assert.equal(line.display, 'block');
  assert.ok(line.width > 0);
  await clickCells(page, [8]);
  assert.equal((await boardSeats(page))[8], null, 'an ended match takes no moves');
  assert.deepEqual(await turnLine(page), { text: 'PLAYER (X) WINS!', colour: SEAT_COLOURS[0] },
    'the turn line tells the result and claims no turn');

  await page.clock.runFor(GAME_OVER_DELAY_MS - ONE_FRAME_MS - 1);
  assert.deepEqual(await openDialogs(page), []);
  await screenshot(page, 'won-3x3.png');
  await page.clock.runFor(1);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  const saveButton = await page.evaluate(() => {
    const button = document.getElementById('save-replay-btn');
    return { text: button.textContent, disabled: button.disabled };
  });
  assert.deepEqual(saveButton, { text: 'Save Replay', disabled: false });
  await screenshot(page, 'game-over-dialog.png');
}));

test('a tie reads "IT\'S A TIE!" in the page\'s text colour and counts on the ties card', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat0WinsRow);
  await page.click('#play-again-btn');
  await finishMatch(page, MOVES.tieOnThree);
  assert.deepEqual(await winnerText(page), { text: "IT'S A TIE!", colour: 'rgb(255, 255, 255)' });
  assert.deepEqual((await scoreRow(page)).scores, ['1', '0', '1']);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('winning-line')).display), 'none');
}));

test('leaving within the 500 ms before the dialog means it never opens', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await clickCells(page, MOVES.seat0WinsRow);
  await page.clock.runFor(GAME_OVER_DELAY_MS - 1);
  await page.click('#hamburger-icon');
  await page.click('#quit-to-main-menu-btn');
  await page.clock.runFor(GAME_OVER_DELAY_MS * 4);
  assert.deepEqual(await shownScreens(page), ['main-menu']);
  assert.deepEqual(await openDialogs(page), []);
}));

test('leaving during the computer\'s pause makes no move, and the next board takes clicks at once', () => withPage(async (page) => {
  await startComputerMatch(page, 'player', 'hard');
  await clickCells(page, [4]);
  await page.clock.runFor(AI_MOVE_DELAY_MS - 1);
  await page.click('#hamburger-icon');
  await page.click('#quit-to-main-menu-btn');
  await page.clock.runFor(AI_MOVE_DELAY_MS * 4);
  assert.deepEqual((await boardSeats(page)).filter((seat) => seat !== null), [0]);

  await startPeopleMatch(page, 2);
  await clickCells(page, [0]);
  assert.deepEqual(await boardSeats(page), [0, null, null, null, null, null, null, null, null]);
}));

test('"Play Again" keeps the counts, the level and the computer as opener', () => withPage(async (page) => {
  await startComputerMatch(page, 'ai', 'hard');
  await playAgainstComputer(page, HARD_COMPUTER_WINS, { computerOpens: true });
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  await page.click('#play-again-btn');
  assert.deepEqual(await openDialogs(page), []);
  assert.deepEqual(await boardSeats(page), Array(9).fill(null));
  assert.deepEqual(await scoreRow(page), { labels: ['Player (X)', 'Hard AI (O)', 'TIES'], scores: ['0', '1', '0'], active: 1 });
  assert.deepEqual(await turnLine(page), { text: 'Hard AI is thinking\u2026 (O)', colour: SEAT_COLOURS[1] });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('winning-line')).display), 'none');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.deepEqual(await boardSeats(page), [1, null, null, null, null, null, null, null, null]);

  await page.click('#hamburger-icon');
  await page.click('#quit-to-main-menu-btn');
  await startComputerMatch(page, 'player', 'hard');
  assert.deepEqual((await scoreRow(page)).scores, ['0', '0', '0'], 'a start from the menus zeroes the series');
  await playAgainstComputer(page, HARD_TIE);
  assert.deepEqual(await winnerText(page), { text: "IT'S A TIE!", colour: 'rgb(255, 255, 255)' });
  await page.click('#play-again-btn');
  assert.deepEqual(await turnLine(page), { text: "Player's Turn (X)", colour: SEAT_COLOURS[0] });
  assert.deepEqual((await scoreRow(page)).scores, ['0', '0', '1']);
}));

test('"Play Again" between people gives the first move to seat 0 again', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await finishMatch(page, MOVES.seat1WinsRow);
  await page.click('#play-again-btn');
  assert.deepEqual(await scoreRow(page), { labels: ['Player (X)', 'P2 (O)', 'TIES'], scores: ['0', '1', '0'], active: 0 });
  await clickCells(page, [4]);
  assert.equal((await boardSeats(page))[4], 0);
}));
