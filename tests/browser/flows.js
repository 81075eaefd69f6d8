/**
 * Driving the wired page the way a person does (clicks and keys) and reading
 * back what it shows. Timers only move through the page's test clock.
 */

import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS } from '../../game/computer-turn.js';
import { GAME_OVER_DELAY_MS } from '../../game/game-manager.js';
import { finishAnimations } from './harness.js';

export { holdClock } from './harness.js';
/* The page's own timings, so a change to them moves the tests' clock with it. */
export { AI_MOVE_DELAY_MS } from '../../game/computer-turn.js';
export { GAME_OVER_DELAY_MS } from '../../game/game-manager.js';
export { READ_BACK_DELAY_MS } from '../../page/read-back.js';
/** Enough for the winning line's one animation frame. */
export const ONE_FRAME_MS = 20;

export const SEAT_COLOURS = ['rgb(52, 211, 153)', 'rgb(248, 113, 113)', 'rgb(96, 165, 250)', 'rgb(251, 191, 36)'];

/** What the game screen shows, and what it adds while a match is played or reviewed: the fit tables' selectors. */
export const GAME_SCREEN = Object.freeze(['#hamburger-icon', '#scores-container', '.score-card', '#game-board']);
export const PLAYING = Object.freeze([...GAME_SCREEN, '#hint-words', '#turn-indicator-container', '#undo-btn', '#hint-btn']);
export const REVIEWING = Object.freeze([...GAME_SCREEN, '#review-controls button', '#review-counter', '#review-analysis']);

export const DIALOGS = [
  'modes-modal', 'seats-modal', 'who-starts-modal', 'settings-modal', 'delete-confirm-modal', 'replays-modal',
  'difficulty-modal', 'game-over-modal', 'in-game-menu-modal', 'leaderboard-modal', 'how-to-play-modal', 'shortcuts-modal',
  'about-modal',
];

/** The window's default size, its minimum (the host's), and others people use. */
export const WINDOW_SIZES = Object.freeze([
  { width: 1000, height: 700 },
  { width: 800, height: 600 },
  { width: 480, height: 540 },
  { width: 1280, height: 800 },
  { width: 500, height: 700 },
]);

/** Cells clicked in turn order; the comment names the seat that completes a line. */
export const MOVES = Object.freeze({
  seat0WinsRow: [0, 3, 1, 4, 2],
  seat1WinsRow: [0, 3, 1, 4, 8, 5],
  /* 3 x 3: a tie on the full board, O's diagonal 0-4-8 open until X takes its last cell. */
  tieOnThree: [1, 0, 2, 4, 3, 5, 7, 6, 8],
  /* 6 x 6: after the 21st mark every line holds two seats or more; eleven cells are left. */
  deadDrawOnSix: [9, 8, 14, 15, 21, 20, 13, 16, 19, 22, 12, 18, 17, 23, 27, 26, 32, 33, 5, 1, 3],
  /* 5 x 5: seat 2 takes 10-11-12-13. */
  seat2WinsOnFive: [0, 5, 10, 2, 7, 11, 4, 9, 12, 16, 18, 13],
  /* 6 x 6: seat 3 takes column 3 from the top. */
  seat3WinsOnSix: [30, 24, 0, 3, 32, 26, 2, 9, 34, 28, 4, 15, 12, 14, 35, 21],
});

/**
 * The person's cells against "hard": after the computer opens it wins; when the person opens it is a tie,
 * played to the full board as a line stays open to one seat until the last cell.
 */
export const HARD_COMPUTER_WINS = [1, 8, 2];
export const HARD_TIE = [4, 1, 3, 2, 8];

/** @param {import('playwright-core').Page} page */
export function openDialogs(page) {
  return page.evaluate((ids) => ids.filter((id) => !document.getElementById(id).classList.contains('hidden')), DIALOGS);
}

/** Which of the two screens is shown: 'main-menu', 'game-screen', or both/neither as a list. */
export function shownScreens(page) {
  return page.evaluate(() => ['main-menu', 'game-screen']
    .filter((id) => !document.getElementById(id).classList.contains('hidden')));
}

/** "Game Modes", then the seat count; three or four seats start as the seats dialog offers them. */
export async function startPeopleMatch(page, seats) {
  await page.click('#modes-btn');
  await page.click(`.mode-select-btn[data-players="${seats}"]`);
  if (seats > 2) await page.click('#seats-start-btn');
}

/** "Game Modes", the seat count, each seat's choice from P2 on ("person" or a level), then Start. */
export async function startSeatedMatch(page, choices) {
  await page.click('#modes-btn');
  await page.click(`.mode-select-btn[data-players="${choices.length + 1}"]`);
  for (const [index, choice] of choices.entries()) {
    await page.selectOption(`#seats-modal select[data-seat="${index + 1}"]`, choice);
  }
  await page.click('#seats-start-btn');
}

/** "Player vs AI", who opens ("player" or "ai"), then the level. */
export async function startComputerMatch(page, starter, level) {
  await page.click('#pva-btn');
  await page.click(`.starter-btn[data-starter="${starter}"]`);
  await page.click(`.difficulty-btn[data-difficulty="${level}"]`);
}

/** Clicks cells in order, as the seats whose turn it is. */
export async function clickCells(page, cells) {
  for (const cell of cells) {
    await page.click(`#game-board .cell[data-index="${cell}"]`);
  }
}

/** The seat shown in each cell (from its p0..p3 class), null for an empty cell. */
export function boardSeats(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'), (cell) => {
    const seatClass = Array.from(cell.classList).find((name) => /^p\d$/.test(name));
    return seatClass ? Number(seatClass.slice(1)) : null;
  }));
}

/** Score card labels and counts in row order, the ties card last, with the index of the active card. */
export async function scoreRow(page) {
  await finishAnimations(page);
  return page.evaluate(() => {
    const cards = Array.from(document.querySelectorAll('#scores-container > .score-card'));
    return {
      labels: cards.map((card) => card.children[0].textContent),
      scores: cards.map((card) => card.children[1].textContent),
      active: cards.findIndex((card) => card.classList.contains('active')),
    };
  });
}

export async function turnLine(page) {
  await finishAnimations(page);
  return page.evaluate(() => {
    const indicator = document.getElementById('turn-indicator');
    return { text: indicator.textContent, colour: getComputedStyle(indicator).color };
  });
}

export async function winnerText(page) {
  await finishAnimations(page);
  return page.evaluate(() => {
    const text = document.getElementById('winner-text');
    return { text: text.textContent, colour: getComputedStyle(text).color };
  });
}

/**
 * The person's moves in a game against the computer, each answered after the
 * computer's pause; when the computer opens, its first move is let through first.
 */
export async function playAgainstComputer(page, personCells, { computerOpens = false } = {}) {
  if (computerOpens) await page.clock.runFor(AI_MOVE_DELAY_MS);
  for (const cell of personCells) {
    await page.click(`#game-board .cell[data-index="${cell}"]`);
    await page.clock.runFor(AI_MOVE_DELAY_MS);
  }
}

/** How many cells hold a mark. */
export function markCount(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'))
    .filter((cell) => /\bp\d\b/.test(cell.className)).length);
}

/** Whether the board is locked for a computer's turn. */
export function isBoardLocked(page) {
  return page.evaluate(() => document.getElementById('game-board').classList.contains('pointer-events-none'));
}

/**
 * Lets the computers take their turns until a person is to move or the match is over: each pause
 * runs on the test clock, and the answer, which a hard computer's worker gives in real time, is
 * waited for by its mark.
 */
export async function letComputersMove(page) {
  while (await isBoardLocked(page)) {
    const before = await markCount(page);
    await page.clock.runFor(AI_MOVE_DELAY_MS);
    await moreMarksThan(page, before);
  }
}

/** Waits, in real time, until more than `count` cells hold a mark. */
export function moreMarksThan(page, count) {
  return page.waitForFunction((marks) => Array.from(document.querySelectorAll('#game-board .cell'))
    .filter((cell) => /\bp\d\b/.test(cell.className)).length > marks, count);
}

/** The first free cell, reached from the focused one by the arrows, taken by Enter. */
export async function takeFirstFreeCellByKeys(page) {
  const { from, target, gridSize } = await page.evaluate(() => {
    const cells = Array.from(document.querySelectorAll('#game-board .cell'));
    return {
      from: Number(document.activeElement.dataset.index),
      target: cells.findIndex((cell) => !/\bp\d\b/.test(cell.className)),
      gridSize: Number(document.getElementById('game-board').dataset.gridSize),
    };
  });
  assert.ok(Number.isInteger(from), 'the focus is on a cell');
  const rows = Math.floor(target / gridSize) - Math.floor(from / gridSize);
  const columns = (target % gridSize) - (from % gridSize);
  const keys = [
    ...Array(Math.abs(rows)).fill(rows > 0 ? 'ArrowDown' : 'ArrowUp'),
    ...Array(Math.abs(columns)).fill(columns > 0 ? 'ArrowRight' : 'ArrowLeft'),
    'Enter',
  ];
  for (const key of keys) await page.keyboard.press(key);
}

/**
 * By keys alone, the person takes the first free cell whenever it is their turn and the computers
 * answer, until the game-over dialog opens.
 */
export async function playToGameOverByKeys(page) {
  const cellCount = await page.evaluate(() => document.querySelectorAll('#game-board .cell').length);
  for (let turn = 0; turn < cellCount && (await openDialogs(page)).length === 0; turn += 1) {
    await takeFirstFreeCellByKeys(page);
    await letComputersMove(page);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
  }
}

/** Ends a match and lets its game-over dialog open. */
export async function finishMatch(page, cells) {
  await clickCells(page, cells);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
}

/** Types a name into the settings dialog and saves it. */
export async function renameTo(page, name) {
  await page.click('#settings-btn');
  await page.fill('#username-input', name);
  await page.click('#close-settings-btn');
}

export function storedItems(page) {
  return page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])));
}

export function leaderboardTable(page) {
  return page.evaluate(() => ['leaderboard-p1-name', 'leaderboard-x', 'leaderboard-o', 'leaderboard-ties']
    .map((id) => document.getElementById(id).textContent));
}

/** Makes every later write of the page's store fail, as a full quota does. */
export function refuseStoreWrites(page) {
  return page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
}
