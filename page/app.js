/** The page's start-up. */

import { installTemplates } from './templates.js';
import { hide, lookUpElements, show } from './elements.js';

/** The page offers no context menu anywhere, as a native window would not. */
function suppressContextMenu(doc) {
  doc.addEventListener('contextmenu', (event) => event.preventDefault());
}

function start() {
  installTemplates(document);
  const elements = lookUpElements(document);
  suppressContextMenu(document);
  hide(elements.gameScreen);
  show(elements.mainMenu);
}

start();
