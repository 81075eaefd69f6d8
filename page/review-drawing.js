/**
 * A review on the game screen, drawn from the snapshot: the bar's counter,
 * its steps and jumps on or off, the focus handed on when the button under
 * it turns off, and what the analysis says of the position shown, with a
 * mistake's cells marked on the board and the result at the last move.
 */

import { REVIEW_JUMP, REVIEW_STEP } from '../game/review.js';
import { betterCellText } from './announcements.js';
import { REVIEW_BUTTON_IDS, REVIEW_JUMP_BUTTON_IDS, setShown } from './elements.js';
import { writeNamedMessage } from './isolated-names.js';
import { markMistakeCells } from './review-marks.js';
import { seatColor } from './seat-looks.js';
import { t } from './translation.js';

/** When a step's button turns off under the focus, the focus goes to the step that still leads somewhere. */
const COUNTERPART_STEP = Object.freeze({
  [REVIEW_STEP.FIRST]: REVIEW_STEP.LAST,
  [REVIEW_STEP.PREVIOUS]: REVIEW_STEP.NEXT,
  [REVIEW_STEP.NEXT]: REVIEW_STEP.PREVIOUS,
  [REVIEW_STEP.LAST]: REVIEW_STEP.FIRST,
});
/** Each jump's button turns off once taken, so the focus goes to the jump that leads back. */
const COUNTERPART_JUMP = Object.freeze({
  [REVIEW_JUMP.TO_FIRST_MISTAKE]: REVIEW_JUMP.BACK,
  [REVIEW_JUMP.BACK]: REVIEW_JUMP.TO_FIRST_MISTAKE,
});
/** A utility class: a mistake is shown in red as well as said in words. */
const MISTAKE_CLASS = 'text-red-300';

/**
 * Shows the review's bar and analysis while a review is on screen, and hides
 * them, taking any mistake's marks off the board, once it is not.
 * @param {ReturnType<typeof import('./elements.js').lookUpElements>} elements
 * @param {import('../game/game-manager.js').MatchSnapshot} snapshot
 */
export function drawReview(elements, snapshot) {
  drawReviewBar(elements, snapshot);
  drawReviewAnalysis(elements, snapshot);
}

function drawReviewBar(elements, { review, reviewBar }) {
  setShown(elements.reviewControls, review !== null);
  setShown(elements.turnIndicatorContainer, review === null);
  if (review === null) return;
  elements.reviewCounter.textContent = t(reviewBar.counter);
  const disabledSteps = (step) => !reviewBar.canStep[step];
  const stepButton = (step) => elements.reviewControls.querySelector(`#${REVIEW_BUTTON_IDS[step]}`);
  const turningOff = Object.keys(REVIEW_BUTTON_IDS).find((step) => {
    const button = stepButton(step);
    return disabledSteps(step) && !button.disabled && document.activeElement === button;
  });
  for (const step of Object.keys(REVIEW_BUTTON_IDS)) stepButton(step).disabled = disabledSteps(step);
  /* Once every button is set: a jump from one end to the other turns the counterpart on in the same draw. */
  if (turningOff) stepButton(COUNTERPART_STEP[turningOff]).focus();
}

/**
 * What the analysis says of the position shown and of the move that led
 * there, a seat's name in it set apart; where positions have no value, the
 * note on what the judgements leave out stands in its place, and at the
 * last move the result, in the winner's colour, stands in for both, with
 * why a tie was called early under it. A mistake's cells are marked on the
 * board.
 */
function drawReviewAnalysis(elements, { review, reviewAnalysis, reviewBar, reviewOutcome, gridSize }) {
  setShown(elements.reviewAnalysis, review !== null);
  markMistakeCells(reviewAnalysis?.mistakeCells ?? null, {
    judgementId: elements.reviewJudgement.id, betterId: elements.reviewBetter.id,
  });
  if (review === null) return;
  const { judgement, isMistake, value, note, mistakeCells } = reviewAnalysis;
  if (judgement === null) elements.reviewJudgement.textContent = ''; else writeNamedMessage(elements.reviewJudgement, judgement);
  elements.reviewJudgement.classList.toggle(MISTAKE_CLASS, isMistake);
  elements.reviewBetter.textContent = mistakeCells ? betterCellText(mistakeCells.better, gridSize) : '';
  if (reviewOutcome) writeNamedMessage(elements.reviewValue, reviewOutcome.message); else elements.reviewValue.textContent = t(value ?? note);
  elements.reviewValue.style.color = reviewOutcome ? seatColor(reviewOutcome.seat) : '';
  const reason = reviewOutcome?.reason ?? null;
  elements.reviewReason.textContent = reason ? t(reason) : '';
  setShown(elements.reviewReason, reason !== null);
  drawReviewJumps(elements, reviewBar.canJump);
}

/** The jumps to the first mistake and back. @param {Record<string, boolean>} canJump */
function drawReviewJumps(elements, canJump) {
  const disabledJumps = (jump) => !canJump[jump];
  const jumpButton = (jump) => elements.reviewControls.querySelector(`#${REVIEW_JUMP_BUTTON_IDS[jump]}`);
  const turningOff = Object.keys(REVIEW_JUMP_BUTTON_IDS).find((jump) => {
    const button = jumpButton(jump);
    return disabledJumps(jump) && !button.disabled && document.activeElement === button;
  });
  for (const jump of Object.keys(REVIEW_JUMP_BUTTON_IDS)) jumpButton(jump).disabled = disabledJumps(jump);
  /* Once both buttons are set, so the counterpart is already on when it takes the focus. */
  if (turningOff) jumpButton(COUNTERPART_JUMP[turningOff]).focus();
}
