/*
 * What the game screen tells of what just happened and of who moves next: each seat's last move
 * marked on the board, and the turn line, which says when a computer is thinking and changes
 * its words and colour together once the mark before it is drawn.
 */

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finishAnimations, useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, boardSeats, GAME_OVER_DELAY_MS, openDialogs, SEAT_COLOURS, startPeopleMatch, startSeatedMatch,
  turnLine,
} from './flows.js';

const withCheckedPage = useBrowser();
const withPage = (run, options) => withCheckedPage(({ page }) => run(page), options);

const COMPUTERS = ['medium', 'easy'];
const SEAT_COUNT = 1 + COMPUTERS.length;

/** Each marked cell as drawn: its seat (from its mark), whether it is the newest, its marker's colour and the cell's name. */
function markersShown(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'))
    .filter((cell) => cell.querySelector('.last-move-marker'))
    .map((cell) => {
      const marker = cell.querySelector('.last-move-marker');
      const seatClass = Array.from(cell.classList).find((name) => /^p\d$/.test(name));
      return {
        cell: Number(cell.dataset.index),
        seat: seatClass ? Number(seatClass.slice(1)) : null,
        isNewest: marker.classList.contains('newest'),
        colour: getComputedStyle(marker).backgroundColor,
        label: cell.getAttribute('aria-label'),
      };
    }));
}

/** The names of the cells that say "last move". */
function cellsNamedLastMove(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#game-board .cell'))
    .filter((cell) => cell.getAttribute('aria-label').endsWith(', last move'))
    .map((cell) => Number(cell.dataset.index)));
}

/** The markers the moves so far should show: on each seat's latest cell, the very last one the newest. */
function expectedMarkers(moves, labelOf) {
  const bySeat = new Map();
  for (const { cell, seat } of moves) bySeat.set(seat, cell);
  const newest = moves.at(-1)?.cell;
  return Array.from(bySeat, ([seat, cell]) => ({
    cell, seat, isNewest: cell === newest, colour: SEAT_COLOURS[seat], label: labelOf(cell, seat),
  })).sort((a, b) => a.cell - b.cell);
}

const SHAPES = ['X', 'O', 'triangle', 'square'];
const GRID = 5;
const lastMoveLabel = (cell, seat) => `Row ${Math.floor(cell / GRID) + 1}, column ${(cell % GRID) + 1}, ${SHAPES[seat]}, last move`;

async function assertMarkers(page, moves, what) {
  await finishAnimations(page);
  const wanted = expectedMarkers(moves, lastMoveLabel);
  assert.deepEqual(await markersShown(page), wanted, what);
  assert.deepEqual(await cellsNamedLastMove(page), wanted.map(({ cell }) => cell), `${what}: only marked cells are named so`);
}

/** The cell that took a mark since `before`, and whose it is; null when none did. */
async function newMove(page, before) {
  const after = await boardSeats(page);
  const cell = after.findIndex((seat, at) => seat !== null && before[at] === null);
  return cell === -1 ? null : { cell, seat: after[cell] };
}

/** One round: the person takes the first free cell, then each computer answers after its pause. Returns the moves made. */
async function playRound(page, moves, onMove) {
  const made = [];
  for (let turn = 0; turn < SEAT_COUNT && (await openDialogs(page)).length === 0; turn += 1) {
    const before = await boardSeats(page);
    if (turn === 0) {
      await page.click(`#game-board .cell[data-index="${before.indexOf(null)}"]`);
    } else {
      await page.clock.runFor(AI_MOVE_DELAY_MS);
    }
    const move = await newMove(page, before);
    if (move === null) break;
    made.push(move);
    moves.push(move);
    await onMove?.(move);
  }
  return made;
}

test('on 5×5 against two computers each seat\'s last move is marked, moved on, kept through undo and in review', () => withPage(async (page) => {
  await startSeatedMatch(page, COMPUTERS);
  const moves = [];
  await assertMarkers(page, moves, 'no marker before the first move');
  const rounds = [];
  for (let round = 0; round < 2; round += 1) {
    rounds.push(await playRound(page, moves, (move) => assertMarkers(page, moves, `after seat ${move.seat} took ${move.cell}`)));
  }
  assert.ok(rounds[1].every(({ cell }, seat) => cell !== rounds[0][seat].cell), 'every marker moved on');

  await page.keyboard.press('Control+z');
  moves.splice(-SEAT_COUNT);
  await assertMarkers(page, moves, 'an undo puts each marker back on the seat\'s earlier move');

  while ((await openDialogs(page)).length === 0) {
    const made = await playRound(page, moves);
    await page.clock.runFor(GAME_OVER_DELAY_MS);
    if (made.length === 0) break;
  }
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  await assertMarkers(page, moves, 'the final board keeps its markers');

  await page.click('#review-btn');
  await assertMarkers(page, [], 'the review opens at the empty board');
  for (let shown = 1; shown <= SEAT_COUNT + 1; shown += 1) {
    await page.click('#review-next-btn');
    await assertMarkers(page, moves.slice(0, shown), `review at move ${shown}: the move replayed is the newest`);
  }
  await page.click('#review-end-btn');
  await assertMarkers(page, moves, 'review at the last move');
  await page.click('#review-prev-btn');
  await assertMarkers(page, moves.slice(0, -1), 'a step back puts the markers back');
}));

/**
 * Notes every change of the turn line as it is made: its words, its colour at that moment and
 * how many marks were still drawing themselves then.
 */
function recordTurnLine(page) {
  return page.evaluate(() => {
    window.turnLinesSeen = [];
    const indicator = document.getElementById('turn-indicator');
    const note = () => {
      const drawing = Array.from(document.querySelectorAll('#game-board .cell svg'))
        .flatMap((mark) => mark.getAnimations({ subtree: true }))
        .filter((animation) => animation.playState !== 'finished').length;
      const seen = { text: indicator.textContent, colour: getComputedStyle(indicator).color, marksDrawing: drawing };
      const last = window.turnLinesSeen.at(-1);
      if (!last || JSON.stringify(last) !== JSON.stringify(seen)) window.turnLinesSeen.push(seen);
    };
    new MutationObserver(note).observe(indicator, { childList: true, characterData: true, subtree: true, attributes: true });
    window.announced = [];
    const announcer = document.getElementById('announcer');
    new MutationObserver(() => window.announced.push(announcer.textContent))
      .observe(announcer, { childList: true, characterData: true, subtree: true });
  });
}

/** What the turn line says for each seat to move, in its colour. */
const TURN_LINES = [
  { text: "Player's Turn (X)", colour: SEAT_COLOURS[0], marksDrawing: 0 },
  { text: 'P2 \u00B7 Medium AI is thinking\u2026 (O)', colour: SEAT_COLOURS[1], marksDrawing: 0 },
  { text: 'P3 \u00B7 Easy AI is thinking\u2026 (\u25B3)', colour: SEAT_COLOURS[2], marksDrawing: 0 },
];

test('the turn line changes its words and colour together, once the mark before it is drawn, and says when a computer thinks', () => withPage(async (page) => {
  await startSeatedMatch(page, COMPUTERS);
  await recordTurnLine(page);
  const moves = [];
  const seen = [];
  for (let round = 0; round < 2; round += 1) {
    await playRound(page, moves, async (move) => {
      const nextSeat = (move.seat + 1) % SEAT_COUNT;
      assert.deepEqual(await turnLine(page), { text: TURN_LINES[nextSeat].text, colour: TURN_LINES[nextSeat].colour },
        `after seat ${move.seat}'s mark is drawn`);
      seen.push(nextSeat);
    });
  }
  /* Every change as it was made: the words in their seat's colour from the first moment, no mark still drawing. */
  assert.deepEqual(await page.evaluate(() => window.turnLinesSeen), seen.map((seat) => TURN_LINES[seat]));
  const announced = await page.evaluate(() => window.announced);
  assert.equal(announced.length, moves.length, 'each move is told');
  assert.deepEqual(announced.filter((text) => /thinking/.test(text)), [], 'the live region tells the move, not the thinking');
  assert.equal((await turnLine(page)).text, "Player's Turn (X)", 'the thinking has gone once the person is to move');
}));

test('while a computer is to move, hint is shown as off and says why, undo as on (it takes the move back); once the person is to move, both on', () => withPage(async (page) => {
  await startSeatedMatch(page, COMPUTERS);
  const tools = () => page.evaluate(() => ['undo-btn', 'hint-btn'].map((id) => {
    const button = document.getElementById(id);
    return [button.getAttribute('aria-disabled'), button.title];
  }));
  await page.click('#game-board .cell[data-index="12"]');
  for (let computer = 1; computer <= COMPUTERS.length; computer += 1) {
    assert.deepEqual(await tools(), [
      ['false', 'Undo move (Ctrl+Z)'], ['true', 'Hint: not while a computer is to move'],
    ], `computer ${computer} to move`);
    await page.clock.runFor(AI_MOVE_DELAY_MS);
  }
  assert.deepEqual(await tools(), [['false', 'Undo move (Ctrl+Z)'], ['false', 'Hint (Ctrl+H)']]);
}));

test('under reduced motion the marker, the mark and the turn line are all there at once', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await page.click('#game-board .cell[data-index="4"]');
  const shown = await page.evaluate(() => {
    const cell = document.querySelector('#game-board .cell[data-index="4"]');
    const marker = cell.querySelector('.last-move-marker');
    return {
      moving: cell.getAnimations({ subtree: true }).length,
      marker: marker && getComputedStyle(marker).opacity,
      turn: document.getElementById('turn-indicator').textContent,
    };
  });
  assert.deepEqual(shown, { moving: 0, marker: '1', turn: "P2's Turn (O)" });
}, { reducedMotion: 'reduce' }));

test('in forced colours the markers keep their dot and the newest its ring, in the system\'s colours', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await page.click('#game-board .cell[data-index="0"]');
  await page.click('#game-board .cell[data-index="4"]');
  await finishAnimations(page);
  const looks = await page.evaluate(() => [0, 4].map((index) => {
    const cell = document.querySelector(`#game-board .cell[data-index="${index}"]`);
    const marker = getComputedStyle(cell.querySelector('.last-move-marker'));
    return { dot: marker.backgroundColor !== getComputedStyle(cell).backgroundColor, ring: marker.boxShadow !== 'none' };
  }));
  assert.deepEqual(looks, [{ dot: true, ring: true }, { dot: true, ring: true }]);
  const newestRing = await page.$eval('#game-board .cell[data-index="4"] .last-move-marker', (marker) => getComputedStyle(marker).boxShadow);
  const olderRing = await page.$eval('#game-board .cell[data-index="0"] .last-move-marker', (marker) => getComputedStyle(marker).boxShadow);
  assert.notEqual(newestRing, olderRing, 'the newest is ringed once more');
}, { forcedColors: 'active' }));
