/**
 * A page worker script's global in a Node worker thread, so the script runs
 * as it is: self, its postMessage to the page, and its onmessage for what the
 * page sends. The script to run comes as workerData, a file URL.
 */

import { parentPort, workerData } from 'node:worker_threads';

globalThis.self = globalThis;
self.postMessage = (data) => parentPort.postMessage(data);
await import(workerData);
/* Held by the port until now, so nothing sent while the script loads is lost. */
parentPort.on('message', (data) => self.onmessage({ data }));
