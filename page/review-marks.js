/**
 * A judged mistake of a 3×3 review on the board: the cell it was played on
 * framed with a dashed line, and the cell that kept the seat's outcome
 * holding a check mark, each told apart by shape as well as colour. Each
 * cell is described for a screen reader by the words that say it: the
 * played cell by the judgement, the better one by "Better: row 1, column 3".
 */

const CELL_SELECTOR = '#game-board .cell';
const PLAYED_CLASS = 'review-mistake';
const BETTER_CLASS = 'review-better';
const BETTER_MARK_CLASS = 'review-better-mark';
const DESCRIBED_BY = 'aria-describedby';
const CHECK_MARK = '<svg viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round"'
  + ' stroke-linejoin="round"><path d="M5 12.5l4.5 4.5L19 7"></path></svg>';

function betterMark() {
  const mark = document.createElement('span');
  mark.className = BETTER_MARK_CLASS;
  mark.setAttribute('aria-hidden', 'true');
  mark.innerHTML = CHECK_MARK;
  return mark;
}

/**
 * Marks the cells of the mistake shown, taking the marks off every other
 * cell; null, outside a review or at a move that is no such mistake, takes
 * them off everywhere.
 * @param {{ played: number, better: number } | null} mistakeCells
 * @param {{ judgementId: string, betterId: string }} describers the ids of the words for each cell
 */
export function markMistakeCells(mistakeCells, { judgementId, betterId }) {
  for (const cell of document.querySelectorAll(CELL_SELECTOR)) {
    const index = Number(cell.dataset.index);
    const isPlayed = mistakeCells?.played === index;
    const isBetter = mistakeCells?.better === index;
    cell.classList.toggle(PLAYED_CLASS, isPlayed);
    cell.classList.toggle(BETTER_CLASS, isBetter);
    const mark = cell.querySelector(`:scope > .${BETTER_MARK_CLASS}`);
    if (isBetter && mark === null) cell.append(betterMark());
    if (!isBetter) mark?.remove();
    const describer = (isPlayed && judgementId) || (isBetter && betterId) || null;
    if (describer === null) cell.removeAttribute(DESCRIBED_BY); else cell.setAttribute(DESCRIBED_BY, describer);
  }
}
