/**
 * Opponents of the benchmarks' own for the 5×5 and 6×6 boards, written
 * without the game's levels: a careful player (it takes its line, blocks
 * every seat's immediate win, makes and blocks two lines to complete at
 * once), and the pieces a match of the benchmarks is played with: a seeded
 * random source, the match itself, which ends as a draw as soon as no line
 * can still be completed (the game's own rule), and each match as a line of
 * text to replay it by.
 */

import { allLines, isAnyLineOpen } from '../game/line-detection.js';

/** Uniform in [0, 1) from a seed, so a run can be repeated exactly. */
export function seededRandom(seed) {
  let state = seed | 0;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}

const linesByRules = new Map();

export function linesOf({ gridSize, winCondition }) {
  const key = `${gridSize}/${winCondition}`;
  if (!linesByRules.has(key)) linesByRules.set(key, allLines(gridSize, winCondition));
  return linesByRules.get(key);
}

function isOpenFor(line, board, seat) {
  return line.every((cell) => board[cell] === null || board[cell] === seat);
}

function heldBy(line, board, seat) {
  return line.reduce((count, cell) => count + (board[cell] === seat ? 1 : 0), 0);
}

/** The free cells completing a line of the seat. */
export function winningCells(lines, board, seat) {
  const cells = new Set();
  for (const line of lines) {
    if (!isOpenFor(line, board, seat) || heldBy(line, board, seat) !== line.length - 1) continue;
    cells.add(line.find((cell) => board[cell] === null));
  }
  return [...cells];
}

/** The free cells where a mark of the seat leaves it two lines to complete at once. */
export function forkCells(lines, board, seat) {
  const counts = new Map();
  for (const line of lines) {
    if (!isOpenFor(line, board, seat) || heldBy(line, board, seat) !== line.length - 2) continue;
    for (const cell of line) if (board[cell] === null) counts.set(cell, (counts.get(cell) ?? 0) + 1);
  }
  return [...counts].filter(([, count]) => count >= 2).map(([cell]) => cell);
}

function pick(cells, random) {
  return cells[Math.floor(random() * cells.length)];
}

function freeCellsOf(board) {
  return board.flatMap((seat, cell) => (seat === null ? [cell] : []));
}

/** A cell's promise for the seat: its open lines, fuller ones far more, and the others' it spoils, a little less. */
export function promise(lines, board, seat, cell) {
  let worth = 0;
  for (const line of lines) {
    if (!line.includes(cell)) continue;
    const owners = new Set(line.map((c) => board[c]).filter((s) => s !== null));
    if (owners.size > 1) continue;
    const marks = line.length - line.filter((c) => board[c] === null).length;
    const weight = 10 ** marks;
    worth += owners.size === 0 || owners.has(seat) ? weight : 0.7 * weight;
  }
  return worth;
}

/** Seats other than `mover`, the soonest to move first. */
function othersInTurn(mover, seatCount) {
  return Array.from({ length: seatCount - 1 }, (_, i) => (mover + 1 + i) % seatCount);
}

/**
 * The careful stand-in: its own line; else a block of the soonest seat's
 * line; else a cell making two lines of its own; else a block of the soonest
 * seat's such cell; else one of its most promising cells, drawn at random.
 */
export function carefulCell({ board, seatCount, mover, ...rules }, random) {
  const lines = linesOf(rules);
  const own = winningCells(lines, board, mover);
  if (own.length > 0) return pick(own, random);
  for (const seat of othersInTurn(mover, seatCount)) {
    const blocks = winningCells(lines, board, seat);
    if (blocks.length > 0) return pick(blocks, random);
  }
  const forks = forkCells(lines, board, mover);
  if (forks.length > 0) return pick(forks, random);
  for (const seat of othersInTurn(mover, seatCount)) {
    const theirs = forkCells(lines, board, seat);
    if (theirs.length > 0) return pick(theirs, random);
  }
  const free = freeCellsOf(board);
  const worth = new Map(free.map((cell) => [cell, promise(lines, board, mover, cell)]));
  const most = Math.max(...worth.values());
  return pick(free.filter((cell) => worth.get(cell) >= most * 0.9), random);
}

/**
 * One match from `opening` (cells played in turn from seat 0), each seat then
 * asked `chooseFor[seat](position)`. Ends at a line, a full board, or as soon
 * as no line can still be completed.
 * @returns {{ winner: number | null, cells: number[], isDeadDraw: boolean, moveMs: number[][] }}
 */
export function playMatch({ rules, seatCount, opening = [], chooseFor }) {
  const { gridSize, winCondition } = rules;
  const lines = linesOf(rules);
  const board = new Array(gridSize * gridSize).fill(null);
  const cells = [];
  const moveMs = Array.from({ length: seatCount }, () => []);
  for (let moveNumber = 0; moveNumber < board.length; moveNumber += 1) {
    const mover = moveNumber % seatCount;
    let cell;
    if (moveNumber < opening.length) cell = opening[moveNumber];
    else {
      const start = performance.now();
      cell = chooseFor[mover]({ board: [...board], gridSize, winCondition, seatCount, mover, cells: [...cells] });
      moveMs[mover].push(performance.now() - start);
    }
    if (board[cell] !== null) throw new Error(`seat ${mover} answered cell ${cell}, not free`);
    const completes = winningCells(lines, board, mover).includes(cell);
    board[cell] = mover;
    cells.push(cell);
    if (completes) return { winner: mover, cells, isDeadDraw: false, moveMs };
    if (!isAnyLineOpen(board, gridSize, winCondition)) return { winner: null, cells, isDeadDraw: board.includes(null), moveMs };
  }
  return { winner: null, cells, isDeadDraw: false, moveMs };
}

/** A match as text to replay it by: the board, then each cell in turn as seat:cell. */
export function matchText(rules, { cells, winner }) {
  const moves = cells.map((cell, i) => `${i % rules.seatCount}:${cell}`).join(' ');
  return `${rules.gridSize}x${rules.gridSize} ${moves} -> ${winner === null ? 'draw' : `seat ${winner} wins`}`;
}
