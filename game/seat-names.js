/**
 * How seats are named: on the score cards and in saved replays, on the turn
 * line, and in the winner text. Pure and light, so records and the page can
 * name seats without loading the match.
 */

import { COMPUTER_SEAT, PERSON_SEAT } from './players.js';
import { englishText, message, wording } from './message.js';
import { DIFFICULTY_EASY, DIFFICULTY_HARD, DIFFICULTY_MEDIUM, GAME_MODE_PVA } from './vocabulary.js';

const PEOPLE_NAME_PREFIX = 'P';
const PERSON_TURN = wording("{name}'s Turn ({symbol})");
/** A computer to move is said to be thinking, so no one waits for a person's move. */
const THINKING = wording('{name} is thinking… ({symbol})');
const CLASSIC_THINKING = wording('AI is thinking… ({symbol})');
const COMPUTER_WINNER_NAME = wording('AI');
const OTHER_PERSON_WINNER = wording('PLAYER {number}');
export const TIE = message("IT'S A TIE!");
export const TIE_TEXT = englishText(TIE);
/** How a seat held by a computer is shown: its own name, then the computer holding it. */
const COMPUTER_SEAT_WORDING = wording('{seat} · {kind}');
/** The same in the winner text, which is upper-cased; each language upper-cases its own words. */
const WINNING_COMPUTER_KINDS = Object.freeze({
  [DIFFICULTY_EASY]: wording('EASY AI'),
  [DIFFICULTY_MEDIUM]: wording('MEDIUM AI'),
  [DIFFICULTY_HARD]: wording('HARD AI'),
});
/** The classic game's computer on its score card, "AI (HARD)". */
const CLASSIC_COMPUTER_WORDING = wording('AI ({level})');
const CLASSIC_LEVELS = Object.freeze({
  [DIFFICULTY_EASY]: wording('EASY'),
  [DIFFICULTY_MEDIUM]: wording('MEDIUM'),
  [DIFFICULTY_HARD]: wording('HARD'),
});
/** A computer seat on the larger boards by its level, as the seats dialog words the levels. */
const COMPUTER_KINDS = Object.freeze({
  [DIFFICULTY_EASY]: wording('Easy AI'),
  [DIFFICULTY_MEDIUM]: wording('Medium AI'),
  [DIFFICULTY_HARD]: wording('Hard AI'),
});

/**
 * The classic game's computer: seat 1 against the person on 3×3. Computers
 * in the seats of a larger board are named by their level instead.
 * @param {string | undefined} gameMode @param {number} seat
 */
export function isClassicComputerSeat(gameMode, seat) {
  return gameMode === GAME_MODE_PVA && seat === COMPUTER_SEAT;
}

/** Seats after the person's are called by their number from 1: "P2", "P3", "P4". */
function numberedSeatName(seat) {
  return `${PEOPLE_NAME_PREFIX}${seat + 1}`;
}

/**
 * "Hard AI" for a computer seat of a larger board, null for a person's.
 * @param {string | null | undefined} level
 */
function computerKind(level) {
  return COMPUTER_KINDS[level] ?? null;
}

/** The seat's own name, then the computer holding it, if one does. */
function withComputer(name, level) {
  const kind = computerKind(level);
  return kind === null ? name : englishText(message(COMPUTER_SEAT_WORDING, { seat: name, kind }));
}

/** @param {string | null | undefined} level */
function classicComputerName(level) {
  return `AI (${String(level ?? '').toUpperCase()})`;
}

/**
 * A seat's name on its score card and in a saved replay: the username for
 * seat 0, the classic computer by its level, other seats "P2" to "P4", with
 * the computer and its level when one holds the seat ("P3 · Hard AI").
 * @param {{ gameMode?: string, aiDifficulty?: string | null, username: string, seat: number,
 *   level?: string | null }} match
 */
function seatName({ gameMode, aiDifficulty, username, seat, level }) {
  if (seat === PERSON_SEAT) return username;
  if (isClassicComputerSeat(gameMode, seat)) return classicComputerName(aiDifficulty);
  return withComputer(numberedSeatName(seat), level);
}

/**
 * One name per seat. seatLevels gives the computer level of each seat of a
 * match between seats (null for a person's); without it every seat is a person's.
 * @param {{ gameMode?: string, aiDifficulty?: string | null, username: string, seatCount: number,
 *   seatLevels?: ReadonlyArray<string | null> }} match
 * @returns {string[]}
 */
export function seatNames({ seatCount, seatLevels = [], ...match }) {
  return Array.from({ length: seatCount }, (_, seat) => seatName({ ...match, seat, level: seatLevels[seat] }));
}

/**
 * What a score card shows of a seat's name: the name, and on a line of its
 * own the computer holding the seat, so a card stays narrow enough for four
 * seats. A name that is not the one a computer seat is given (a replay file
 * may say anything) is shown whole on one line. The classic computer's
 * name is a message, which the page words in its language.
 * @param {string} name @param {number} seat @param {string | null | undefined} level
 * @param {string | null} [classicLevel] the classic computer's level, where the seat is its
 * @returns {{ name: string | ReturnType<typeof message>, tag: string | null }}
 */
export function seatCard(name, seat, level, classicLevel = null) {
  const isComputersName = computerKind(level) !== null && name === withComputer(numberedSeatName(seat), level);
  if (isComputersName) return { name: numberedSeatName(seat), tag: computerKind(level) };
  return { name: classicComputerCard(name, classicLevel) ?? name, tag: null };
}

/**
 * The classic computer's card name as a message, so the page shows it in its
 * language; null for any other name, which a replay file may have set.
 * @param {string} name @param {string | null} level
 */
function classicComputerCard(name, level) {
  const shownLevel = CLASSIC_LEVELS[level];
  if (shownLevel === undefined || name !== classicComputerName(level)) return null;
  return message(CLASSIC_COMPUTER_WORDING, { level: message(shownLevel) });
}

/** A line as a message with its English text, and the name it holds. */
function namedLine(name, shown) {
  return { name, text: englishText(shown), message: shown };
}

/**
 * The turn line for the seat to move, with the name it opens with ('' for
 * the classic computer's, which names nobody), so the page can set the name
 * apart; a computer's seat says it is thinking. level: the computer's
 * holding the seat on a larger board.
 * @param {{ gameMode?: string, username: string, seat: number, symbol: string, level?: string | null }} turn
 * @returns {{ name: string, text: string, message: ReturnType<typeof message> }}
 */
export function turnLine({ gameMode, username, seat, symbol, level }) {
  if (isClassicComputerSeat(gameMode, seat)) return namedLine('', message(CLASSIC_THINKING, { symbol }));
  const name = seat === PERSON_SEAT ? username : withComputer(numberedSeatName(seat), level);
  const wordingShown = computerKind(level) === null ? PERSON_TURN : THINKING;
  return namedLine(name, message(wordingShown, { name: shownSeatName(name, seat, level), symbol }));
}

/**
 * A seat's name as a message, so that the computer holding it is shown in
 * the page's language ("P3 · Hard AI"); any other name is shown as it is.
 * @param {string} name @param {number} seat @param {string | null | undefined} level
 * @returns {string | ReturnType<typeof message>}
 */
export function shownSeatName(name, seat, level) {
  const { name: seatOwnName, tag } = seatCard(name, seat, level);
  return tag === null ? name : message(COMPUTER_SEAT_WORDING, { seat: seatOwnName, kind: message(tag) });
}

/**
 * The winner's name upper-cased, as a message where the page words it: a
 * computer in a seat of a larger board wins under the name it plays by,
 * "P3 · HARD AI", short enough for the turn line of the smallest window.
 * @param {{ gameMode?: string, username: string, seat: number, level?: string | null }} winner
 * @returns {string | ReturnType<typeof message>}
 */
function winnerName({ gameMode, username, seat, level }) {
  if (seat === PERSON_SEAT) return username.toUpperCase();
  if (isClassicComputerSeat(gameMode, seat)) return message(COMPUTER_WINNER_NAME);
  if (computerKind(level) !== null) {
    return message(COMPUTER_SEAT_WORDING, { seat: numberedSeatName(seat), kind: message(WINNING_COMPUTER_KINDS[level]) });
  }
  return message(OTHER_PERSON_WINNER, { number: seat + 1 });
}

/**
 * Plain text, never markup; only the name is upper-cased, not the symbol.
 * The name comes apart too, as the text opens with it.
 * @param {{ gameMode?: string, username: string, seat: number, symbol: string, level?: string | null }} winner
 * @returns {{ name: string, text: string, message: ReturnType<typeof message> }}
 */
export function winnerLine(winner) {
  const shownName = winnerName(winner);
  const name = typeof shownName === 'string' ? shownName : englishText(shownName);
  return namedLine(name, message('{name} ({symbol}) WINS!', { name: shownName, symbol: winner.symbol }));
}
