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
import { restoreLeaderboard, saveLeaderboard } from './player-records.js';
import { checkRecordKeeping } from './record-keeping.js';
import { createRecordsService } from './records-service.js';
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
 * @property {ReturnType<typeof createRecordsService>} records the store, kept only on the host's yes
 * @property {{ error: (...parts: unknown[]) => void }} log the web view's console
 * @property {{ whoStarts?: string, lastMatch?: { gameMode: string, numPlayers: number, seatLevels?: ReadonlyArray<string | null> } }} choices who
 *   opens the game against the computer about to be set up, and the kind of match last started
 */

/** @returns {PageContext} */
function createContext(elements, store, shownLanguage) {
  const dialogs = createDialogStack({ dialogs: elements.dialogs, screenFocus: () => screenFocusTarget(elements) });
  const announce = createAnnouncer(elements.announcer, window);
  /* The window's timers refuse to run detached from it, so the window itself is the scheduler. */
  const records = createRecordsService({
    store, ask: () => checkRecordKeeping(window), scheduler: window, statusElement: elements.recordsStatus,
  });
  const context = { elements, announce, dialogs, records, shownLanguage, navigator, log: console, choices: {} };
  const view = createGameView({
    elements,
    announce,
    onCellChosen: (index) => chooseCell(context, index),
    showGameOver: (snapshot) => openGameOver(context, snapshot),
  });
  const elsewhere = new WorkerSearch({ startWorker: () => new Worker(HARD_SEARCH_WORKER_URL), scheduler: window });
  context.manager = new GameManager({
    view,
    scheduler: window,
    saveScores: (leaderboardScores) => saveLeaderboard(context, leaderboardScores),
    computer: levelPlayer(Math.random, { elsewhere, log: console }),
    seatSymbols: SEAT_SYMBOLS,
  });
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
  listenForFileFailures(window, (text) => showLibraryMessage(elements, text));
  restoreLeaderboard(context);
  restoreUsername(context);
  /* Asked now, so a run that cannot keep records says so before anything is played. */
  context.records.check();
  /* A screen reader then begins on a control it can read, not on the bare window. */
  screenFocusTarget(elements).focus();
}

start();
