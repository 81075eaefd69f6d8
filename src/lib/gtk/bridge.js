// Gives the page one way to call the host: zorvane.invoke(command, args) -> Promise.
(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zorvane;
  if (!handler) return;
  // Each call's promise receives its own reply, so a call needs no number of its own.
  const invoke = (command, args = {}) => handler.postMessage(JSON.stringify({ command, args }));
  Object.defineProperty(window, 'zorvane', { value: Object.freeze({ invoke }), enumerable: false });
})();
