/**
 * The game-over dialog, and the only code that writes it: the winner line,
 * the "Save Replay" button and the notice under it, and whether it is folded
 * away for the final board to be seen. The view, the menus and
 * the records ask it through the operations here. Each dialog belongs to the
 * match just ended: it reports that match's leaderboard save, and a check
 * still running for an earlier dialog no longer touches it.
 */

import { wording } from '../game/message.js';
import { REPLAY_NOT_KEPT_TEXT } from '../records/record-notices.js';
import { seatColor } from './seat-looks.js';
import { writeNamedHeadline } from './isolated-names.js';
import { saveFinishedMatch } from './replay-library.js';
import { t } from './translation.js';

/**
 * What the game-over dialog works on.
 * @typedef {object} GameOverParts
 * @property {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @property {ReturnType<typeof import('./dialogs.js').createDialogStack>} dialogs
 * @property {ReturnType<typeof import('./records-service.js').createRecordsService>} records
 * @property {import('./match-ends.js').MatchEnds} matchEnds which hold the match just ended
 */
/** @typedef {import('./match-ends.js').MatchEnds['lastEnded']['leaderboardSave']} LeaderboardSave */

const SAVE_REPLAY_TEXT = wording('Save Replay');
const SAVED_TEXT = wording('Saved!');
const SAVING_FLAG = 'saving';
/** The dialog folded down to its "Show Result" button, the board seen behind it. */
const BOARD_SHOWN_CLASS = 'board-shown';

/** How many times each game-over dialog has opened, each time for its own match. @type {WeakMap<Element, number>} */
const timesOpened = new WeakMap();

/** @param {Element} dialog */
function openings(dialog) {
  return timesOpened.get(dialog) ?? 0;
}

/**
 * The winner line and, under it, why a tie was called early, set when the
 * match ends, before the dialog opens.
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @param {{ name: string, text: string, seat: number | null, reason: { id: string, params: object } | null }} outcome
 */
export function writeOutcome(elements, outcome) {
  writeNamedHeadline(elements.winnerText, outcome.message);
  elements.gameOverReason.textContent = outcome.reason ? t(outcome.reason) : '';
  /* A tie has no seat; the page's own text colour rather than the last winner's. */
  elements.winnerText.style.color = seatColor(outcome.seat);
}

/**
 * Opens the dialog for the match just ended, its button offered afresh, and
 * says there whether that match's leaderboard was stored, once that is known.
 * @param {GameOverParts} dialog
 */
export function openGameOver({ elements, dialogs, matchEnds }) {
  timesOpened.set(elements.gameOverModal, openings(elements.gameOverModal) + 1);
  offerSave(elements);
  elements.recordsNotice.textContent = '';
  elements.gameOverModal.classList.remove(BOARD_SHOWN_CLASS);
  dialogs.open(elements.gameOverModal);
  reportLeaderboardSave(elements, matchEnds.lastEnded.leaderboardSave);
}

/**
 * @param {Pick<GameOverParts, 'elements' | 'dialogs'>} dialog
 * @param {{ isOpenerSkipped?: boolean }} [options] as the dialog stack takes them
 */
export function closeGameOver({ dialogs, elements }, options) {
  dialogs.close(elements.gameOverModal, options);
}

/**
 * "Show Board" and "Show Result": the dialog folds away from the board or
 * back; it stays open, and the focus stays on the button.
 * @param {Pick<GameOverParts, 'elements'>} dialog
 */
export function toggleFinalBoard({ elements }) {
  elements.gameOverModal.classList.toggle(BOARD_SHOWN_CLASS);
}

function offerSave({ saveReplayBtn }) {
  delete saveReplayBtn.dataset[SAVING_FLAG];
  saveReplayBtn.textContent = t(SAVE_REPLAY_TEXT);
  saveReplayBtn.disabled = false;
}

/** @param {GameOverParts['elements']} elements @param {LeaderboardSave} save */
async function reportLeaderboardSave(elements, save) {
  const saved = await save;
  if (!saved.ok) elements.recordsNotice.textContent = t(saved.reason);
}

/**
 * "Save Replay": a match is stored at most once from its dialog, and "Saved!"
 * is claimed only once it is kept; a refused save leaves the button as it was
 * and says why. The save is read back once the web view has committed it: a
 * replay lost after all gives the button back, and the dialog says so. The
 * button is marked as saving until then.
 * @param {GameOverParts} parts
 */
export async function saveReplayFromGameOver(parts) {
  const { elements } = parts;
  const button = elements.saveReplayBtn;
  /* A second press while the host answers the first would store the match twice. */
  if (SAVING_FLAG in button.dataset) return;
  button.dataset[SAVING_FLAG] = '';
  const dialogShown = openings(elements.gameOverModal);
  const isSameDialog = () => openings(elements.gameOverModal) === dialogShown;
  const saved = await saveFinishedMatch(parts, {
    onLost: () => {
      if (!isSameDialog()) return;
      button.textContent = t(SAVE_REPLAY_TEXT);
      button.disabled = false;
      elements.recordsNotice.textContent = t(REPLAY_NOT_KEPT_TEXT);
    },
    onSettled: () => {
      if (isSameDialog()) delete button.dataset[SAVING_FLAG];
    },
  });
  if (!saved.ok) {
    delete button.dataset[SAVING_FLAG];
    elements.recordsNotice.textContent = t(saved.reason);
    return;
  }
  elements.recordsNotice.textContent = '';
  button.textContent = t(SAVED_TEXT);
  button.disabled = true;
  /* The button just turned off under the focus. */
  parts.dialogs.settleFocus();
}
