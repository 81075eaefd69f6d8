/**
 * Settings' "Look": the page follows the desktop's colour preference, which
 * the host reads and passes on as it changes, unless the dark or the light
 * look is chosen here. The look shown is the root element's data-look, which
 * the style sheet's palette follows, and the host hears it too, so that the
 * parts it draws itself (select popups, the file chooser) match the page.
 */

import { loadLookChoice, LOOK, saveLookChoice, shownLook } from '../records/look-choice.js';
import { RECORD_KIND } from './records-service.js';

const SHOWN_LOOK_COMMAND = 'shownLook';
const DESKTOP_LOOK_COMMAND = 'desktopLook';
/** The host's event when the desktop's preference changes; its detail is { look }, a LOOK or null. */
export const DESKTOP_LOOK_EVENT = 'zorvane-desktop-look';

/**
 * What the look setting works on.
 * @typedef {object} LookParts
 * @property {{ lookChoice: HTMLSelectElement }} elements
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {Document} doc
 * @property {Window} target the page's window, which carries the host bridge in the game's window
 */

/** @param {unknown} look @returns {string | null} */
function desktopLookOf(look) {
  return Object.values(LOOK).includes(look) ? look : null;
}

/**
 * The setting's intents over what it works on. In a plain browser there is
 * no host: the desktop says nothing, and "System" is the dark look.
 * @param {LookParts} parts
 */
export function createLookSetting(parts) {
  const { elements, records, doc, target } = parts;
  let desktopLook = null;
  let choice = loadLookChoice(records.store);

  function show() {
    const look = shownLook(choice, desktopLook);
    elements.lookChoice.value = choice;
    if (doc.documentElement.dataset.look === look) return;
    doc.documentElement.dataset.look = look;
    /* A host that cannot follow keeps its own parts as they are, which is no reason to stop the page. */
    target.zorvane?.invoke(SHOWN_LOOK_COMMAND, { look }).catch(() => {});
  }

  function hearDesktop(look) {
    desktopLook = desktopLookOf(look);
    show();
  }

  target.addEventListener(DESKTOP_LOOK_EVENT, (event) => hearDesktop(event.detail?.look));
  target.zorvane?.invoke(DESKTOP_LOOK_COMMAND).then((answer) => hearDesktop(answer?.look), () => {});

  return Object.freeze({
    /** The stored choice, or the desktop's look without one. */
    restore() {
      choice = loadLookChoice(records.store);
      show();
    },
    /** A new choice in Settings shows at once. */
    async choose() {
      choice = elements.lookChoice.value;
      show();
      await records.keep(RECORD_KIND.LOOK, () => saveLookChoice(records.store, choice));
    },
  });
}
