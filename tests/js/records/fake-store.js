/**
 * A localStorage stand-in: values in a Map, and a quota in characters past
 * which setItem throws, as a full web view store does.
 */
export function createFakeStore(entries = {}, { quota = Infinity } = {}) {
  const values = new Map(Object.entries(entries));
  const usedWith = (key, text) => {
    let used = key.length + text.length;
    for (const [other, value] of values) if (other !== key) used += other.length + value.length;
    return used;
  };
  return {
    getItem: (key) => (values.has(key) ? values.get(key) : null),
    setItem(key, value) {
      const text = String(value);
      if (usedWith(key, text) > quota) throw new Error('QuotaExceededError: the quota has been exceeded');
      values.set(key, text);
    },
    removeItem: (key) => {
      values.delete(key);
    },
    clear: () => values.clear(),
    snapshot: () => Object.fromEntries(values),
  };
}

/** A store that refuses every write, like one whose quota is already used up. */
export function createFullStore(entries = {}) {
  return createFakeStore(entries, { quota: 0 });
}

/** A console stand-in that keeps what was written to it. */
export function createFakeConsole() {
  const errors = [];
  return { errors, error: (...parts) => errors.push(parts) };
}
