/**
 * How seats are named: in saved replays, on the score cards, on the turn
 * line, in the winner text and wherever else a seat is shown. A computer
 * goes by one name on every screen, worked out here as a message the page
 * words in its language. Pure and light, so records and the page can name
 * seats without loading the match.
 */

import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';
import { englishText, message, wording } from './message.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM, GAME_MODE_PVA } from './vocabulary.js';

const PEOPLE_NAME_PREFIX = 'P';
const PERSON_TURN = wording("{name}'s Turn ({symbol})");
/** A computer to move is said to be thinking, so no one waits for a person's move. */
const THINKING = wording('{name} is thinking… ({symbol})');
const OTHER_PERSON_WINNER = wording('PLAYER {number}');
export const TIE = message("IT'S A TIE!");
export const TIE_TEXT = englishText(TIE);
/** A computer in a seat of a larger board: the seat's own name, then the computer holding it. */
const COMPUTER_SEAT_WORDING = wording('{seat} · {kind}');
/** A computer by its level, as the seats dialog offers it too. */
const COMPUTER_KINDS = Object.freeze({
  [DIFFICULTY_EASY]: wording('Easy AI'),
  [DIFFICULTY_MEDIUM]: wording('Medium AI'),
  [DIFFICULTY_HARD]: wording('Hard AI'),
});
/** The same in the winner text, which is upper-cased; each language upper-cases its own words. */
const WINNING_COMPUTER_KINDS = Object.freeze({
  [DIFFICULTY_EASY]: wording('EASY AI'),
  [DIFFICULTY_MEDIUM]: wording('MEDIUM AI'),
  [DIFFICULTY_HARD]: wording('HARD AI'),
});

/**
 * Who holds a seat, as naming needs it: the mode, and the level of the
 * computer in the seat (the classic computer's too), null for a person's.
 * @typedef {{ gameMode?: string | null, seat: number, level?: string | null }} SeatHolder
 */

/**
 * The classic computer: seat 1 against the person on 3×3. Computers
 * in the seats of a larger board go by their seat's name as well.
 * @param {string | null | undefined} gameMode @param {number | null} seat
 */
export function isClassicComputerSeat(gameMode, seat) {
  return gameMode === GAME_MODE_PVA && seat === COMPUTER_SEAT;
}

/** Seats after the person's are called by their number from 1: "P2", "P3", "P4". */
function numberedSeatName(seat) {
  return `${PEOPLE_NAME_PREFIX}${seat + 1}`;
}

/**
 * The name a computer goes by on every screen: its level's, "Hard AI", and
 * in a seat of a larger board after the seat's, "P3 · Hard AI"; null for a
 * seat no computer holds.
 * @param {SeatHolder} holder
 * @returns {ReturnType<typeof message> | null}
 */
export function computerName({ gameMode, seat, level }) {
  return namedComputer({ gameMode, seat, level }, COMPUTER_KINDS);
}

/** @param {SeatHolder} holder @param {Record<string, string>} kinds */
function namedComputer({ gameMode, seat, level }, kinds) {
  const kind = kinds[level];
  if (kind === undefined || seat === PERSON_SEAT) return null;
  if (isClassicComputerSeat(gameMode, seat)) return message(kind);
  return message(COMPUTER_SEAT_WORDING, { seat: numberedSeatName(seat), kind: message(kind) });
}

/**
 * The name a replay file holds for a computer's seat, as files have always
 * had it: "AI (HARD)" for the classic computer, "P3 · Hard AI" for one in a
 * seat of a larger board.
 * @param {SeatHolder} holder
 */
function storedComputerName(holder) {
  if (isClassicComputerSeat(holder.gameMode, holder.seat)) return `AI (${String(holder.level ?? '').toUpperCase()})`;
  const computer = computerName(holder);
  return computer === null ? null : englishText(computer);
}

/**
 * One name per seat, as a saved replay keeps it: the username for seat 0,
 * the computer holding a seat by the name files give it, other seats "P2"
 * to "P4". seatLevels gives the computer level of each seat of a match
 * between seats (null for a person's); without it every seat is a person's.
 * @param {{ gameMode?: string, aiDifficulty?: string | null, username: string, seatCount: number,
 *   seatLevels?: ReadonlyArray<string | null> }} match
 * @returns {string[]}
 */
export function seatNames({ gameMode, aiDifficulty, username, seatCount, seatLevels = [] }) {
  return Array.from({ length: seatCount }, (_, seat) => {
    if (seat === PERSON_SEAT) return username;
    const level = isClassicComputerSeat(gameMode, seat) ? aiDifficulty : seatLevels[seat];
    return storedComputerName({ gameMode, seat, level }) ?? numberedSeatName(seat);
  });
}

/**
 * A seat's name as every screen shows it: the computer's own name where
 * the name is the one the game gave that computer, in the page's language;
 * any other name (a person's, or whatever a replay file says) as it is.
 * @param {string} name @param {SeatHolder} holder
 * @returns {string | ReturnType<typeof message>}
 */
export function shownSeatName(name, holder) {
  const computer = computerName(holder);
  return computer !== null && name === storedComputerName(holder) ? computer : name;
}

/**
 * What a score card shows of a seat's name: the name, and for a computer
 * in a seat of a larger board, on a line of its own, the computer holding
 * it, so a card stays narrow enough for four seats ("P3" over "Hard AI").
 * @param {string} name @param {SeatHolder} holder
 * @returns {{ name: string | ReturnType<typeof message>, tag: string | null }}
 */
export function seatCard(name, holder) {
  const shown = shownSeatName(name, holder);
  if (typeof shown === 'string' || isClassicComputerSeat(holder.gameMode, holder.seat)) return { name: shown, tag: null };
  return { name: numberedSeatName(holder.seat), tag: COMPUTER_KINDS[holder.level] };
}

/** A line as a message with its English text, and the name it holds. */
function namedLine(name, shown) {
  return { name, text: englishText(shown), message: shown };
}

/**
 * The turn line for the seat to move, with the name it opens with, so the
 * page can set the name apart; a computer's seat says it is thinking.
 * @param {SeatHolder & { username: string, symbol: string }} turn
 * @returns {{ name: string, text: string, message: ReturnType<typeof message> }}
 */
export function turnLine({ username, symbol, ...holder }) {
  const computer = computerName(holder);
  const name = holder.seat === PERSON_SEAT ? username : computer ?? numberedSeatName(holder.seat);
  const shown = message(computer === null ? PERSON_TURN : THINKING, { name, symbol });
  return namedLine(typeof name === 'string' ? name : englishText(name), shown);
}

/**
 * The winner's name upper-cased, as a message where the page words it: a
 * computer wins under the name it plays by, "HARD AI", "P3 · HARD AI".
 * @param {SeatHolder & { username: string }} winner
 * @returns {string | ReturnType<typeof message>}
 */
function winnerName({ username, ...holder }) {
  if (holder.seat === PERSON_SEAT) return username.toUpperCase();
  return namedComputer(holder, WINNING_COMPUTER_KINDS) ?? message(OTHER_PERSON_WINNER, { number: holder.seat + 1 });
}

/**
 * Plain text, never markup; only the name is upper-cased, not the symbol.
 * The name comes apart too, as the text opens with it.
 * @param {SeatHolder & { username: string, symbol: string }} winner
 * @returns {{ name: string, text: string, message: ReturnType<typeof message> }}
 */
export function winnerLine({ symbol, ...winner }) {
  const shownName = winnerName(winner);
  const name = typeof shownName === 'string' ? shownName : englishText(shownName);
  return namedLine(name, message('{name} ({symbol}) WINS!', { name: shownName, symbol }));
}
