/**
 * Driving the replay library and review mode the way a person does, and
 * reading back what they show, for the replay and review browser tests.
 */

import { unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { boardSeats, finishMatch, startPeopleMatch } from './flows.js';

export const REPLAYS_KEY = 'zorvaneReplays';
export const EMPTY_LIBRARY_TEXT = 'No saved replays yet.';
export const REVIEW_BUTTONS = ['review-start-btn', 'review-prev-btn', 'review-next-btn', 'review-end-btn'];

/** A match between people played to its end, saved from the game-over dialog, then left for the menu. */
export async function saveMatch(page, seats, cells) {
  await startPeopleMatch(page, seats);
  await finishMatch(page, cells);
  await page.click('#save-replay-btn');
  await page.click('#quit-btn');
}

export async function storedReplays(page) {
  const text = await page.evaluate((key) => localStorage.getItem(key), REPLAYS_KEY);
  return text === null ? null : JSON.parse(text);
}

export function storedReplayText(page) {
  return page.evaluate((key) => localStorage.getItem(key), REPLAYS_KEY);
}

export async function openLibrary(page) {
  await page.click('#replays-btn');
}

/** The rows of the library as shown: names, date, and each button's class, title and position. */
export function libraryRows(page) {
  return page.evaluate(() => Array.from(document.getElementById('replays-list').children, (row) => {
    const [text, buttons] = row.children;
    return {
      names: text?.children[0]?.textContent,
      date: text?.children[1]?.textContent,
      buttons: buttons ? Array.from(buttons.children, (button) => ({
        kind: Array.from(button.classList).find((name) => name.endsWith('-replay-btn')), title: button.title, index: button.dataset.index,
      })) : [],
      text: row.textContent,
    };
  }));
}

export function saveButtonState(page) {
  return page.evaluate(() => {
    const button = document.getElementById('save-replay-btn');
    return { text: button.textContent, disabled: button.disabled };
  });
}

/** Waits for the import started by choosing a file to finish: the page clears the input after every attempt. */
export function importSettled(page) {
  return page.waitForFunction(() => document.getElementById('replay-file-input').files.length === 0);
}

/** "Open", then the file in the chooser, as a person picks it. */
export async function openReplayFile(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#import-replay-btn')]);
  await chooser.setFiles(file);
  await importSettled(page);
}

/** A file given as text, under a name ending in ".json". */
export function jsonFile(text, name = 'replay.json') {
  return { name, mimeType: 'application/json', buffer: Buffer.from(text, 'utf8') };
}

/**
 * Chooses a file on disk that is gone by the time the page reads it, so the
 * read itself fails. The change event is held back until the file is removed.
 */
export async function chooseVanishedFile(page) {
  const path = join(tmpdir(), `zorvane-vanishing-${process.pid}-${Date.now()}.json`);
  writeFileSync(path, '{}');
  await page.evaluate(() => {
    window.holdChange = (event) => event.stopImmediatePropagation();
    window.addEventListener('change', window.holdChange, true);
  });
  await page.setInputFiles('#replay-file-input', path);
  unlinkSync(path);
  await page.evaluate(() => {
    window.removeEventListener('change', window.holdChange, true);
    document.getElementById('replay-file-input').dispatchEvent(new Event('change', { bubbles: true }));
  });
  await importSettled(page);
}

/** What review mode shows: counter, disabled step buttons, bar and turn line, winning line and dialog. */
export function reviewState(page) {
  return page.evaluate((buttonIds) => {
    const shown = (id) => !document.getElementById(id).classList.contains('hidden');
    return {
      counter: document.getElementById('review-counter').textContent,
      disabled: buttonIds.filter((id) => document.getElementById(id).disabled),
      controls: shown('review-controls'),
      turnLine: shown('turn-indicator-container'),
      winningLine: getComputedStyle(document.getElementById('winning-line')).display !== 'none',
      gameOver: shown('game-over-modal'),
    };
  }, REVIEW_BUTTONS);
}

/** The colour of each seat card's label, the ties card left out. */
export function seatLabelColours(page) {
  return page.evaluate(() => Array.from(
    document.querySelectorAll('#scores-container > .score-card:not(#score-card-ties) > p:first-child'),
    (label) => getComputedStyle(label).color,
  ));
}

/** "Last Move", then the seat in each cell. */
export async function boardSeatsAtEnd(page) {
  await page.click('#review-end-btn');
  return boardSeats(page);
}

/** Board seats after the first `count` of `cells`, played in turn by `seats` seats. */
export function seatsAfter(cells, count, seats, cellCount) {
  const board = new Array(cellCount).fill(null);
  cells.slice(0, count).forEach((cell, turn) => { board[cell] = turn % seats; });
  return board;
}
