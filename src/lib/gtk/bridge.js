// Gives the page one way to call the host: zorvane.invoke(command, args) -> Promise.
(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zorvane;
  if (!handler) return;
  let lastId = 0;
  const invoke = (command, args = {}) => {
    lastId += 1;
    return handler.postMessage(JSON.stringify({ id: lastId, command, args }));
  };
  Object.defineProperty(window, 'zorvane', { value: Object.freeze({ invoke }), enumerable: false });
})();
