/**
 * The game-over dialog, and the only code that writes it: the winner line,
 * the "Save Replay" button and the notice under it. The view, the menus and
 * the records ask it through the operations here. Each dialog belongs to the
 * match just ended: it reports that match's leaderboard save, and a check
 * still running for an earlier dialog no longer touches it.
 */

import { wording } from '../game/message.js';
import { REPLAY_NOT_KEPT_TEXT } from '../records/record-notices.js';
import { isReplayStored } from '../records/replays.js';
import { seatColor } from './seat-looks.js';
import { writeNamedMessage } from './isolated-names.js';
import { confirmLater, READ_BACK_KIND } from './read-back.js';
import { saveFinishedMatch } from './replay-library.js';
import { t } from './translation.js';

/** @typedef {import('./app.js').PageContext} PageContext */
/** @typedef {Promise<{ ok: true } | { ok: false, text: string }>} LeaderboardSave */

const SAVE_REPLAY_TEXT = wording('Save Replay');
const SAVED_TEXT = wording('Saved!');
const SAVING_FLAG = 'saving';

/**
 * The winner line, set when the match ends, before the dialog opens.
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @param {{ name: string, text: string, seat: number | null }} outcome
 */
export function writeOutcome(elements, outcome) {
  writeNamedMessage(elements.winnerText, outcome.message);
  /* A tie has no seat; the page's own text colour rather than the last winner's. */
  elements.winnerText.style.color = seatColor(outcome.seat);
}

/**
 * Opens the dialog for the match just ended, its button offered afresh, and
 * says there whether that match's leaderboard was stored, once that is known.
 * @param {PageContext} context
 */
export function openGameOver(context) {
  const { elements, records } = context;
  records.gameOversShown += 1;
  offerSave(elements);
  elements.recordsNotice.textContent = '';
  context.dialogs.open(elements.gameOverModal);
  reportLeaderboardSave(context, records.ended.leaderboardSave);
}

/**
 * @param {PageContext} context
 * @param {{ isOpenerSkipped?: boolean }} [options] as the dialog stack takes them
 */
export function closeGameOver({ dialogs, elements }, options) {
  dialogs.close(elements.gameOverModal, options);
}

function offerSave({ saveReplayBtn }) {
  delete saveReplayBtn.dataset[SAVING_FLAG];
  saveReplayBtn.textContent = t(SAVE_REPLAY_TEXT);
  saveReplayBtn.disabled = false;
}

/** @param {PageContext} context @param {LeaderboardSave} save */
async function reportLeaderboardSave(context, save) {
  const saved = await save;
  if (!saved.ok) context.elements.recordsNotice.textContent = t(saved.text);
}

/**
 * "Save Replay": a match is stored at most once from its dialog, and "Saved!"
 * is claimed only once it is kept; a refused save leaves the button as it was
 * and says why. The save is read back once the web view has committed it: a
 * replay lost after all gives the button back, and the dialog says so. The
 * button is marked as saving until then.
 * @param {PageContext} context
 */
export async function saveReplayFromGameOver(context) {
  const { elements, records } = context;
  const button = elements.saveReplayBtn;
  /* A second press while the host answers the first would store the match twice. */
  if (SAVING_FLAG in button.dataset) return;
  button.dataset[SAVING_FLAG] = '';
  const dialogShown = records.gameOversShown;
  const saved = await saveFinishedMatch(context);
  if (!saved.ok) {
    delete button.dataset[SAVING_FLAG];
    elements.recordsNotice.textContent = t(saved.text);
    return;
  }
  elements.recordsNotice.textContent = '';
  button.textContent = t(SAVED_TEXT);
  button.disabled = true;
  /* The button just turned off under the focus. */
  context.dialogs.settleFocus();
  const isSameDialog = () => records.gameOversShown === dialogShown;
  confirmLater(context, READ_BACK_KIND.REPLAYS, {
    isStored: () => isReplayStored(context.store, saved.record),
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
}
