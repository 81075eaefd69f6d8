/**
 * Every position of the 3×3 game that play can reach, once each, with either
 * seat opening: the board as seats and as the symbols the literal search
 * reads, the seat to move and the moves of one way there. Positions that
 * hold a line or fill the board are visited too, marked as over.
 */

import { checkWin } from '../../../game/line-detection.js';

export const SYMBOLS = ['X', 'O'];
const CELL_COUNT = 9;

function isOver(symbols) {
  return SYMBOLS.some((symbol) => checkWin(symbols, 3, 3, symbol).result) || !symbols.includes('');
}

/**
 * @param {(position: { seats: (number | null)[], symbols: string[], mover: number, isOver: boolean,
 *   moves: { index: number, playerIdx: number }[] }) => void} visit called with fresh arrays the visitor may keep
 */
export function forEachReachablePosition(visit) {
  for (const opener of [0, 1]) {
    const seen = new Set();
    const walk = (seats, mover, moves) => {
      const key = `${seats.map((seat) => (seat === null ? '-' : seat)).join('')}${mover}`;
      if (seen.has(key)) return;
      seen.add(key);
      const symbols = seats.map((seat) => (seat === null ? '' : SYMBOLS[seat]));
      const over = isOver(symbols);
      visit({ seats: [...seats], symbols, mover, isOver: over, moves: [...moves] });
      if (over) return;
      seats.forEach((seat, cell) => {
        if (seat !== null) return;
        const next = [...seats];
        next[cell] = mover;
        walk(next, 1 - mover, [...moves, { index: cell, playerIdx: mover }]);
      });
    };
    walk(new Array(CELL_COUNT).fill(null), opener, []);
  }
}
