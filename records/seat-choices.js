/**
 * Who sat in each seat after the first when a match of three or four seats
 * was last started: a person, or the computer at a level. Kept per seat count
 * as compact JSON, e.g. {"3":["easy","person"]}; a missing or unreadable
 * choice gives every seat to a person, since it is only a preference.
 */

import { AI_DIFFICULTIES } from '../game/vocabulary.js';
import { FAILURE, failure, success } from './outcome.js';
import { readSeatChoices, setSeatChoices } from './storage.js';

export const PERSON_CHOICE = 'person';
/** What a seat's choice may be: the choice's value, and its level (null for a person). */
export const SEAT_CHOICES = Object.freeze([PERSON_CHOICE, ...AI_DIFFICULTIES]);

/** @param {number} seatCount @returns {string[]} one choice per seat after the first */
function everyonePerson(seatCount) {
  return Array.from({ length: seatCount - 1 }, () => PERSON_CHOICE);
}

/** @param {unknown} value @param {number} seatCount */
function isChoiceList(value, seatCount) {
  return Array.isArray(value) && value.length === seatCount - 1 && value.every((choice) => SEAT_CHOICES.includes(choice));
}

/** @param {import('./storage.js').RecordStore} store @returns {Record<string, unknown>} */
function storedChoices(store) {
  const stored = readSeatChoices(store);
  if (!stored.ok || !stored.value) return {};
  try {
    const value = JSON.parse(stored.value);
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? value : {};
  } catch {
    return {};
  }
}

/**
 * @param {import('./storage.js').RecordStore} store @param {number} seatCount
 * @returns {string[]} the choice of each seat after the first
 */
export function loadSeatChoices(store, seatCount) {
  const choices = storedChoices(store)[seatCount];
  return isChoiceList(choices, seatCount) ? [...choices] : everyonePerson(seatCount);
}

/**
 * Keeps the choices for the seat count beside those kept for the others.
 * @param {import('./storage.js').RecordStore} store @param {number} seatCount @param {string[]} choices
 * @returns {{ ok: true, value: undefined } | { ok: false, reason: string }}
 */
export function saveSeatChoices(store, seatCount, choices) {
  const kept = storedChoices(store);
  const others = Object.fromEntries(Object.entries(kept).filter(([count, list]) => isChoiceList(list, Number(count))));
  return setSeatChoices(store, JSON.stringify({ ...others, [seatCount]: choices })) ? success(undefined) : failure(FAILURE.STORE_REFUSED);
}

/**
 * Each seat's computer level, null for a person's, the first seat a person's.
 * @param {string[]} choices the choice of each seat after the first
 */
export function seatLevelsOf(choices) {
  return [null, ...choices.map((choice) => (choice === PERSON_CHOICE ? null : choice))];
}
