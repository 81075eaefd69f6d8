/**
 * The page's one way to call the host: zorvane.invoke(command, args) -> Promise. The page carries it
 * itself rather than the host injecting a script into every load, which cost the web process memory.
 * Only the game's window has the host's message handler; in a plain browser there is nothing to call.
 */

/** @param {Window} target the page's window */
export function installHostBridge(target) {
  const handler = target.webkit?.messageHandlers?.zorvane;
  if (!handler) return;
  /* Each call's promise receives its own reply, so a call needs no number of its own. */
  const invoke = (command, args = {}) => handler.postMessage(JSON.stringify({ command, args }));
  Object.defineProperty(target, 'zorvane', { value: Object.freeze({ invoke }), enumerable: false });
}
