/**
 * The page's start-up: templates, elements, the match state and its view
 * (the large boards' hard computer searching in a worker), the controls,
 * then the stored leaderboard and username, and the host's word on whether
 * records can be kept, which the main menu shows at once when they cannot.
 * The main menu needs no showing: it is the one screen the document does
 * not hide; its first control takes the focus.
 */

import catalogues from 'zorvane:catalogues';
import { levelPlayer } from '../game/computer-player.js';
import { GameManager } from '../game/game-manager.js';
import { createAnnouncer } from './announcer.js';
import { wireControls } from './controls.js';
import { createDialogStack } from './dialogs.js';
import { listenForFileFailures } from './download-failures.js';
import { lookUpElements, screenFocusTarget } from './elements.js';
import { openGameOver } from './game-over-dialog.js';
import { createGameView } from './game-view.js';
import { installHostBridge } from './host-bridge.js';
import { chooseCell } from './menus.js';
import { keepMatchEnds, restoreLeaderboard } from './player-records.js';
import { checkRecordKeeping, createKeepingGate } from './record-keeping.js';
import { createRecordsState, showRecordsStatus } from './records-status.js';
import { restoreLanguage } from './language-setting.js';
import { showLibraryMessage } from './replay-library.js';
import { SEAT_SYMBOLS } from './seat-looks.js';
import { restoreUsername } from './settings-dialog.js';
import { createShownLanguage } from './shown-language.js';
import { installTemplates } from './templates.js';
import { installCatalogues } from './translation.js';
import { HARD_SEARCH_WORKER_URL, WorkerSearch } from './worker-search.js';

/**
 * What every intent works on.
 * @typedef {object} PageContext
 * @property {GameManager} manager the match, the username and the leaderboard
 * @property {ReturnType<typeof lookUpElements>} elements
 * @property {(text: string) => void} announce says a sentence to a screen reader
 * @property {ReturnType<typeof createShownLanguage>} shownLanguage the language the page is shown in
 * @property {Pick<Navigator, 'language' | 'languages'>} navigator the languages the host passed to the web view
 * @property {ReturnType<typeof createDialogStack>} dialogs which dialogs are open, and where focus goes
 * @property {import('../records/storage.js').RecordStore} store the web view's local storage
 * @property {ReturnType<typeof createKeepingGate>} keeping whether what is written to the store now
 *   outlives the run; once the host says no, the run stays a no
 * @property {import('./records-status.js').RecordsState} records what the page knows of the records this run
 * @property {Pick<Window, 'setTimeout'>} scheduler the window's timers
 * @property {{ error: (...parts: unknown[]) => void }} log the web view's console
 * @property {{ whoStarts?: string, lastMatch?: { gameMode: string, numPlayers: number, seatLevels?: ReadonlyArray<string | null> } }} choices who
 *   opens the game against the computer about to be set up, and the kind of match last started
 */

/** @returns {PageContext} */
function createContext(elements, store, shownLanguage) {
  const dialogs = createDialogStack({ dialogs: elements.dialogs, screenFocus: () => screenFocusTarget(elements) });
  const announce = createAnnouncer(elements.announcer, window);
  const context = {
    elements, announce, dialogs, store, shownLanguage, records: createRecordsState(), scheduler: window, navigator, log: console,
    choices: {},
  };
  context.keeping = createKeepingGate(() => checkRecordKeeping(window), () => showRecordsStatus(context));
  const view = createGameView({
    elements,
    announce,
    onCellChosen: (index) => chooseCell(context, index),
    showGameOver: () => openGameOver(context),
  });
  /* The window's timers refuse to run detached from it, so the window itself is the scheduler. */
  const elsewhere = new WorkerSearch({ startWorker: () => new Worker(HARD_SEARCH_WORKER_URL), scheduler: window });
  context.manager = new GameManager({
    view,
    scheduler: window,
    computer: levelPlayer(Math.random, { elsewhere, log: console }),
    seatSymbols: SEAT_SYMBOLS,
  });
  context.manager.subscribe(view.hear);
  keepMatchEnds(context);
  return context;
}

function start() {
  installHostBridge(window);
  installCatalogues(catalogues);
  installTemplates(document);
  const shownLanguage = createShownLanguage(document, window);
  const elements = lookUpElements(document);
  const context = createContext(elements, window.localStorage, shownLanguage);
  restoreLanguage(context);
  wireControls(document, context);
  listenForFileFailures(window, (text) => showLibraryMessage(context, text));
  restoreLeaderboard(context);
  restoreUsername(context);
  /* Asked now, so a run that cannot keep records says so before anything is played. */
  context.keeping.check();
  /* A screen reader then begins on a control it can read, not on the bare window. */
  screenFocusTarget(elements).focus();
}

start();
