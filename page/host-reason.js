/**
 * Why the host refused something, as it tells the page: its own wording with
 * values, which the catalogue translates like any message, or the system's
 * plain words (a web view's error), shown as they came. Anything else is no
 * reason at all.
 */

import { message } from '../game/message.js';

/** @param {unknown} value */
function isPlainObject(value) {
  return typeof value === 'object' && value !== null && Object.getPrototypeOf(value) === Object.prototype;
}

/** A value the page may put into a wording: text, or a number it writes in its language. @param {unknown} value */
function isFillValue(value) {
  return typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value));
}

/** @param {unknown} value */
function isHostWording(value) {
  return isPlainObject(value) && typeof value.id === 'string' && value.id.trim() !== ''
    && isPlainObject(value.params) && Object.values(value.params).every(isFillValue);
}

/**
 * @param {unknown} value the reason as the host sent it
 * @returns {ReturnType<typeof message> | string | null} a message, plain text, or null when there is none
 */
export function hostReason(value) {
  if (typeof value === 'string') return value.trim() === '' ? null : value;
  return isHostWording(value) ? message(value.id, value.params) : null;
}
