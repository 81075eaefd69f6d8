/**
 * The page's start-up: templates, elements, the match state, the controls,
 * then the stored leaderboard and username. The main menu needs no showing:
 * it is the one screen the document does not hide.
 */

import { GameManager } from '../game/game-manager.js';
import { saveScores } from '../records/stored-records.js';
import { wireControls } from './controls.js';
import { lookUpElements } from './elements.js';
import { createHtmlActuator } from './html-actuator.js';
import { handleCellClick, showMainMenu } from './menus.js';
import { loadScores, loadUsername } from './player-records.js';
import { exitReviewMode } from './replay-hooks.js';
import { installTemplates } from './templates.js';

/**
 * One context shared by every intent. The view and the manager refer to it
 * only through callbacks, so it can be completed after they are made.
 * @returns {import('./replay-hooks.js').PageContext}
 */
function createContext(elements, store) {
  const context = { elements, store, log: console };
  context.view = createHtmlActuator({
    elements,
    onCellClick: (event) => handleCellClick(context, event),
    onExitReviewMode: (returnToMenu) => exitReviewMode(context, returnToMenu),
  });
  /* The window's timers refuse to run detached from it, so the window itself is the scheduler. */
  context.manager = new GameManager({
    view: context.view,
    scheduler: window,
    saveScores: (leaderboardScores) => saveScores(store, leaderboardScores),
  });
  context.showMainMenu = () => showMainMenu(context);
  return context;
}

function start() {
  installTemplates(document);
  const elements = lookUpElements(document);
  const context = createContext(elements, window.localStorage);
  wireControls(document, context);
  loadScores(context);
  loadUsername(context);
}

start();
