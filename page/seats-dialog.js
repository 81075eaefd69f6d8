/**
 * "Who Plays?": after "3 players" or "4 players", each seat after the
 * person's is given to a person or to the computer at a level, then the
 * series starts. The only code that writes this dialog. It offers the
 * choices last started with that seat count, and keeps the new ones only
 * when the host says records can be kept; a choice that cannot be read or
 * kept costs nothing but the default of people in every seat.
 */

import { GAME_MODE_PVP } from '../game/vocabulary.js';
import { loadSeatChoices, saveSeatChoices, seatLevelsOf } from '../records/seat-choices.js';
import { setShown } from './elements.js';
import { RECORD_KIND } from './records-service.js';

/**
 * What the seats dialog works on.
 * @typedef {object} SeatsParts
 * @property {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @property {ReturnType<typeof import('./dialogs.js').createDialogStack>} dialogs
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {(kind: { gameMode: string, numPlayers: number, seatLevels: ReadonlyArray<string | null> }) => void} startNewSeries
 */

const SEAT_CHOICE_SELECTOR = 'select[data-seat]';
const DECIMAL = 10;

/** @param {SeatsParts} parts @returns {HTMLSelectElement[]} every seat's choice, in seat order */
function seatControls({ elements }) {
  return Array.from(elements.seatsModal.querySelectorAll(SEAT_CHOICE_SELECTOR));
}

/** @param {HTMLSelectElement} control */
function seatOf(control) {
  return Number.parseInt(control.dataset.seat, DECIMAL);
}

/** The seats of this count shown, each set to its last choice. @param {SeatsParts} parts @param {number} numPlayers */
function openSeats(parts, numPlayers) {
  const { dialogs, elements, records } = parts;
  const choices = loadSeatChoices(records.store, numPlayers);
  for (const control of seatControls(parts)) {
    const seat = seatOf(control);
    const isInMatch = seat < numPlayers;
    setShown(control.parentElement, isInMatch);
    if (isInMatch) control.value = choices[seat - 1];
  }
  elements.seatsModal.dataset.seatCount = String(numPlayers);
  dialogs.close(elements.modesModal);
  dialogs.open(elements.seatsModal);
}

/** "Start": the series begins with the seats as chosen. @param {SeatsParts} parts */
function startSeats(parts) {
  const { dialogs, elements } = parts;
  const numPlayers = Number.parseInt(elements.seatsModal.dataset.seatCount, DECIMAL);
  const choices = seatControls(parts).filter((control) => seatOf(control) < numPlayers).map((control) => control.value);
  dialogs.close(elements.seatsModal);
  parts.startNewSeries({ gameMode: GAME_MODE_PVP, numPlayers, seatLevels: seatLevelsOf(choices) });
  keepChoices(parts, numPlayers, choices);
}

/** Kept only where it will outlast the run. @param {SeatsParts} parts */
function keepChoices({ records }, numPlayers, choices) {
  records.keep(RECORD_KIND.SEAT_CHOICES, () => saveSeatChoices(records.store, numPlayers, choices));
}

/**
 * The dialog's intents over what it works on.
 * @param {SeatsParts} parts
 */
export function createSeatsDialog(parts) {
  return Object.freeze({
    /** After "3 players" or "4 players". @param {number} numPlayers */
    open: (numPlayers) => openSeats(parts, numPlayers),
    start: () => startSeats(parts),
  });
}
