/** Freezing plain data all the way down, so no reader of what the game hands out can change what another reads. */

/** @template T @param {T} value @returns {T} */
export function deepFreeze(value) {
  if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const member of Object.values(value)) deepFreeze(member);
  }
  return value;
}
