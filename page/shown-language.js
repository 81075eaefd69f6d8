/**
 * Showing the page in a language: the catalogue chosen, <html lang>, the
 * markup's texts and the lines that hold a value of their own (the welcome
 * with its name, the About dialog's version) written again at once. The
 * game's window is told too, so that what it shows itself (the file chooser,
 * the page shown once the game has stopped) follows.
 */

import { wording } from '../game/message.js';
import { collectStaticTexts } from './static-texts.js';
import { currentLanguage, languageTag, setLanguage, t } from './translation.js';

const SHOWN_LANGUAGE_COMMAND = 'shownLanguage';

const WELCOME = wording('Welcome, {name}!');
const VERSION = wording('Version {version}');
const SLOT = '{name}';
const VERSION_LINE_ID = 'about-version';
const WELCOME_LINE_ID = 'welcome-line';
const USERNAME_DISPLAY_ID = 'username-display';

/** The version as the build wrote it into the About dialog, after its English "Version ". @param {Element} line */
function builtVersion(line) {
  return line.textContent.trim().split(/\s+/).pop();
}

/**
 * Reads the document's English texts once; call before anything from the
 * user or a file is written into it.
 * @param {Document} doc
 * @param {Window} target the page's window, which carries the host bridge in the game's window
 */
export function createShownLanguage(doc, target) {
  const texts = collectStaticTexts(doc);
  const versionLine = doc.getElementById(VERSION_LINE_ID);
  const version = builtVersion(versionLine);
  const welcomeLine = doc.getElementById(WELCOME_LINE_ID);
  const usernameDisplay = doc.getElementById(USERNAME_DISPLAY_ID);
  return Object.freeze({
    /**
     * @param {string} language a catalogue's language, or English for any other
     * @param {string} [dateLocale] where dates follow a locale other than the language's
     */
    show(language, dateLocale) {
      setLanguage(language, dateLocale);
      doc.documentElement.lang = languageTag();
      texts.render();
      const [before, after] = t(WELCOME, { name: SLOT }).split(SLOT);
      welcomeLine.replaceChildren(before, usernameDisplay, after ?? '');
      versionLine.textContent = t(VERSION, { version });
      /* A host that cannot follow keeps the user's languages, which is no reason to stop the page. */
      target.zorvane?.invoke(SHOWN_LANGUAGE_COMMAND, { language: currentLanguage() }).catch(() => {});
    },
  });
}
