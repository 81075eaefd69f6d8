/**
 * What the game screen is shown: the snapshot's shape, read off the parts
 * of the match state as one frozen copy of plain data, and the lines it
 * holds for the seats.
 */

import { deepFreeze } from './frozen.js';
import { lastMovesOf } from './last-moves.js';
import { message } from './message.js';
import {
  computerName, isClassicComputerSeat, seatCard, seatNames, shownSeatName, TIE, TIE_TEXT, turnLine, winnerLine,
} from './seat-names.js';

/**
 * What the game screen shows, as plain frozen data.
 * @typedef {object} MatchSnapshot
 * @property {boolean} isMatchOpen the game screen is up (a match or a review), not the main menu
 * @property {string | null} gameMode
 * @property {string | null} aiDifficulty the level chosen last; a match between people leaves it as it was
 * @property {string | null} whoStarts
 * @property {number | null} gridSize
 * @property {number | null} winCondition
 * @property {string} username
 * @property {ReadonlyArray<{ symbol: string, name: string, shownName: string | { id: string, params: object },
 *   computerName: { id: string, params: object } | null, card: { name: string, tag: string | null } }>} players
 *   each seat's symbol as the page gave it and its name: as a replay keeps it, as every screen shows it (a
 *   computer's as the message the page words), as a score card shows it (the computer holding a seat of a larger
 *   board on a line of its own, the tag), and the name of the computer holding the seat, null for a person's
 * @property {ReadonlyArray<string | null>} seatLevels the computer level of each seat shown of a match
 *   between seats, null for a person's (and for the classic computer, named by the mode)
 * @property {ReadonlyArray<number | null>} board the seat shown in each cell, null for an empty one
 * @property {ReadonlyArray<{ index: number, playerIdx: number }>} moveHistory
 * @property {import('./last-moves.js').LastMoves} lastMoves each seat's last move and the newest
 *   of the moves the board shows: in review those up to the move replayed
 * @property {ReadonlyArray<number>} scores series wins per seat
 * @property {number} ties
 * @property {{ seat: number, isComputer: boolean, name: string, text: string,
 *   message: { id: string, params: object } } | null} turn
 *   the seat to move, whether a computer holds it (it is thinking), its line in English and as the
 *   message the page shows, which opens with the name ('' when it names nobody); null once the
 *   match is over, since no seat moves then, and while a saved record is reviewed
 * @property {boolean} isGameActive
 * @property {boolean} isBoardLocked the computer is thinking: the board takes no pointer input
 * @property {boolean} canUndo a move of a person can be taken back, on a person's turn
 * @property {boolean} canHint the seat to move is a person's, in a match in play
 * @property {{ cell: number, seat: number } | null} hint the cell suggested to the seat to move, while it shows
 * @property {{ isTie: boolean, seat: number | null, name: string, text: string,
 *   combination: ReadonlyArray<number> | null, isDeadDraw: boolean,
 *   reason: { id: string, params: object } | null } | null} outcome how the match shown ended; the text
 *   opens with the winner's name ('' for a tie); a tie called before the board was full says why in its reason
 * @property {{ position: number, moveCount: number } | null} review the move the board shows
 *   (-1 for the empty board), while a review is on screen
 * @property {{ note: string | null, value: { id: string, params: object } | null,
 *   judgement: { id: string, params: object } | null, isMistake: boolean,
 *   mistakeCells: { played: number, better: number } | null,
 *   firstMistake: number | null, returnPosition: number | null } | null} reviewAnalysis what the
 *   analysis says of the position shown and of the move that led there (see review-analysis.js),
 *   where the first mistake is, and where a jump to it was made from; null outside a review
 * @property {{ counter: { id: string, params: object }, canStep: Record<string, boolean>,
 *   canJump: Record<string, boolean> } | null} reviewBar the review bar's counter, and which steps and
 *   jumps (by their names in review.js) would move the review; null outside a review
 * @property {MatchSnapshot['outcome']} reviewOutcome how the reviewed match ended, while its last move
 *   is shown; null at any other move, for a record that stops before its end, and outside a review
 */

/**
 * The page's drawing, fed snapshots only.
 * @typedef {object} GameView
 * @property {(snapshot: MatchSnapshot) => void} draw brings the screens in line with the snapshot
 * @property {(snapshot: MatchSnapshot) => void} showGameOver opens the game-over dialog
 */

/**
 * Timers as the window offers them; the page passes `window` itself, since
 * its timer functions refuse to run detached from it.
 * @typedef {object} Scheduler
 * @property {(callback: () => void, delayMs: number) => unknown} setTimeout
 * @property {(handle: unknown) => void} clearTimeout
 */

/**
 * The seats with their names: a reviewed record's own names, or those a
 * live match of the mode gives its seats.
 * @param {ReadonlyArray<string>} symbols each seat's symbol as the page shows it
 * @param {string[] | null} recordNames
 * @param {{ gameMode: string | null, aiDifficulty: string | null, username: string,
 *   seatLevels: ReadonlyArray<string | null> }} match
 */
export function seatsWithNames(symbols, recordNames, match) {
  const names = recordNames ?? seatNames({ ...match, seatCount: symbols.length });
  return symbols.map((symbol, seat) => {
    const holder = { gameMode: match.gameMode, seat, level: levelOf(match, seat) };
    return {
      symbol,
      name: names[seat],
      shownName: shownSeatName(names[seat], holder),
      computerName: computerName(holder),
      card: seatCard(names[seat], holder),
    };
  });
}

/** The level of the computer in the seat, the classic computer's included; null for a person's. */
function levelOf({ gameMode, aiDifficulty, seatLevels }, seat) {
  return isClassicComputerSeat(gameMode, seat) ? aiDifficulty : seatLevels[seat] ?? null;
}

/**
 * @param {string} symbol the symbol of the seat to move
 * @param {{ gameMode: string | null, username: string, seat: number, level: string | null,
 *   isComputer: boolean }} turn
 */
export function turnOf(symbol, { isComputer, ...turn }) {
  return { seat: turn.seat, isComputer, ...turnLine({ ...turn, symbol }) };
}

/** Why a tie was called with cells still free. */
const DEAD_DRAW_REASON = message('No one can complete a line any more.');

/**
 * How a match ended, its text written as the match ends.
 * @param {string | null} winnerSymbol the winning seat's symbol, null for a tie
 * @param {{ gameMode: string | null, username: string, seat: number | null, level: string | null,
 *   combination: ReadonlyArray<number> | null, isDeadDraw: boolean }} end
 */
export function outcomeOf(winnerSymbol, { gameMode, username, seat, level, combination, isDeadDraw }) {
  if (winnerSymbol === null) {
    const reason = isDeadDraw ? DEAD_DRAW_REASON : null;
    return { isTie: true, seat: null, name: '', text: TIE_TEXT, message: TIE, combination: null, isDeadDraw, reason };
  }
  const line = winnerLine({ gameMode, username, seat, level, symbol: winnerSymbol });
  return { isTie: false, seat, ...line, combination: [...combination], isDeadDraw: false, reason: null };
}

/**
 * The frozen snapshot of the parts the manager composes.
 * @param {{ isMatchOpen: boolean, seating: import('./seating.js').Seating, series: import('./series.js').Series,
 *   match: import('./match.js').Match | null, review: import('./review-session.js').ReviewSession,
 *   outcome: MatchSnapshot['outcome'], isBoardLocked: boolean, canUndo: boolean,
 *   canHint: boolean, hint: MatchSnapshot['hint'] }} parts
 * @returns {Readonly<MatchSnapshot>}
 */
export function snapshotOf({ seating, series, match, review, ...parts }) {
  const { username } = series;
  const seatToMove = match?.seatToMove ?? null;
  return deepFreeze({
    isMatchOpen: parts.isMatchOpen,
    gameMode: seating.gameMode,
    aiDifficulty: seating.aiDifficulty,
    whoStarts: seating.whoStarts,
    gridSize: seating.table.gridSize,
    winCondition: seating.table.winCondition,
    username,
    players: seating.players(username),
    seatLevels: seating.seatLevels,
    board: shownBoard(match, review),
    moveHistory: match?.moves ?? [],
    lastMoves: lastMovesOf(shownMoves(match, review), seating.table.numPlayers ?? 0),
    scores: series.scores,
    ties: series.ties,
    turn: seatToMove === null ? null : seating.turn(seatToMove, username),
    /* Before the first match the state is as a fresh one would be. */
    isGameActive: match === null || match.isActive,
    isBoardLocked: parts.isBoardLocked,
    canUndo: parts.canUndo,
    canHint: parts.canHint,
    hint: parts.hint,
    outcome: parts.outcome,
    review: review.isOpen ? review.shown : null,
    reviewAnalysis: review.isOpen ? review.analysis : null,
    reviewBar: review.isOpen ? review.bar : null,
    reviewOutcome: review.isOpen ? review.outcome : null,
  });
}

/** The moves the board shows: all of them, or in review those up to the review position. */
function shownMoves(match, review) {
  if (match === null) return [];
  return review.isOpen ? match.moves.slice(0, review.shown.position + 1) : match.moves;
}

/** The live board, or in review the board after the moves up to the review position. */
function shownBoard(match, review) {
  if (match === null) return [];
  return review.isOpen ? review.board : match.board;
}
