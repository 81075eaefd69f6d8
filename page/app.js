/**
 * The page's start-up: templates, elements, the records service, the match
 * state and its view (the large boards' hard computer searching in a
 * worker), then each part of the interface over only what it works on, the
 * controls wired to them, the stored language, leaderboard and username, and
 * the host's word on whether records can be kept, which the main menu shows
 * at once when they cannot. The main menu needs no showing: it is the one
 * screen the document does not hide; its first control takes the focus.
 */

import catalogues from 'zorvane:catalogues';
import { levelPlayer } from '../game/computer-player.js';
import { GameManager } from '../game/game-manager.js';
import { WorkerSearch } from '../game/worker-search.js';
import { createAnnouncer } from './announcer.js';
import { wireControls } from './controls.js';
import { createDialogStack } from './dialogs.js';
import { listenForFileFailures } from './download-failures.js';
import { lookUpElements, screenFocusTarget } from './elements.js';
import { closeGameOver, openGameOver, saveReplayFromGameOver, toggleFinalBoard } from './game-over-dialog.js';
import { createGameView } from './game-view.js';
import { installHostBridge } from './host-bridge.js';
import { createLanguageSetting } from './language-setting.js';
import { createLookSetting } from './look-setting.js';
import { createMatchEnds } from './match-ends.js';
import { createMenus } from './menus.js';
import { keepMatchEnds, restoreLeaderboard, showLeaderboard } from './player-records.js';
import { checkRecordKeeping } from './record-keeping.js';
import { createRecordsService } from './records-service.js';
import { createReplayLibrary } from './replay-library.js';
import { SEAT_SYMBOLS } from './seat-looks.js';
import { createSeatsDialog } from './seats-dialog.js';
import { createSettingsDialog } from './settings-dialog.js';
import { createShownLanguage } from './shown-language.js';
import { createSoundSetting } from './sound-setting.js';
import { createSounds } from './sounds.js';
import { installTemplates } from './templates.js';
import { installCatalogues } from './translation.js';

/** Where the build serves page/hard-search-worker.js, beside the page. */
const HARD_SEARCH_WORKER_URL = '/hard-search-worker.js';

function start() {
  installHostBridge(window);
  installCatalogues(catalogues);
  installTemplates(document);
  const shownLanguage = createShownLanguage(document, window);
  const elements = lookUpElements(document);
  const dialogs = createDialogStack({ dialogs: elements.dialogs, screenFocus: () => screenFocusTarget(elements) });
  const announce = createAnnouncer(elements.announcer, window);
  /* The window's timers refuse to run detached from it, so the window itself is the scheduler. */
  const records = createRecordsService({
    store: window.localStorage, ask: () => checkRecordKeeping(window), scheduler: window,
    statusElement: elements.recordsStatus,
  });
  const matchEnds = createMatchEnds();
  const gameOverDialog = { elements, dialogs, records, matchEnds };
  /* The view is built before the match it draws; a cell is only chosen once the match exists. */
  const view = createGameView({
    elements,
    announce,
    onCellChosen: (index) => manager.handleCellClick(index),
    onReviewStep: (step) => manager.stepReview(step),
    showGameOver: () => openGameOver(gameOverDialog),
  });
  /* The page gives only the way to start the worker; the search's messages stay with the game. */
  const elsewhere = new WorkerSearch({ startWorker: () => new Worker(HARD_SEARCH_WORKER_URL), scheduler: window });
  const manager = new GameManager({
    view,
    scheduler: window,
    computer: levelPlayer(Math.random, { elsewhere, log: console }),
    seatSymbols: SEAT_SYMBOLS,
  });
  manager.subscribe(view.hear);
  const leaderboard = { manager, elements, records, matchEnds };
  keepMatchEnds(leaderboard);
  const menus = createMenus({
    elements, dialogs, manager,
    showLeaderboard: () => showLeaderboard(leaderboard),
    closeGameOver: (options) => closeGameOver(gameOverDialog, options),
  });
  const language = createLanguageSetting({ elements, records, shownLanguage, navigator });
  const look = createLookSetting({ elements, records, doc: document, target: window });
  const sound = createSoundSetting({ elements, records, sounds: createSounds(window) });
  manager.subscribe(sound.hear);
  const settings = createSettingsDialog({
    elements, dialogs, manager, records, matchEnds, restoreLanguage: language.restore,
    restoreLook: look.restore, restoreSound: sound.restore,
  });
  const seats = createSeatsDialog({ elements, dialogs, records, startNewSeries: menus.startNewSeries });
  const library = createReplayLibrary({ elements, records, dialogs, announce, manager, log: console });
  language.restore();
  look.restore();
  sound.restore();
  wireControls(document, elements, dialogs, {
    menus, settings, seats, language, look, sound, library, match: manager,
    saveReplay: () => saveReplayFromGameOver(gameOverDialog),
    toggleFinalBoard: () => toggleFinalBoard(gameOverDialog),
  });
  listenForFileFailures(window, library.showMessage);
  restoreLeaderboard(leaderboard);
  settings.restoreUsername();
  /* Asked now, so a run that cannot keep records says so before anything is played. */
  records.check();
  /* A screen reader then begins on a control it can read, not on the bare window. */
  screenFocusTarget(elements).focus();
}

start();
