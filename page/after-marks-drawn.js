/**
 * Holds a drawing back until the marks on the board have finished drawing
 * themselves, so that what follows a move (whose turn it is, the result)
 * never shows before the move does. Only the last drawing asked for is
 * made; with nothing still drawing (reduced motion, a review) it is made at
 * once.
 */

const MARK_SELECTOR = '.cell svg';
const FINISHED = 'finished';

/**
 * @param {Element} board
 * @returns {(drawing: () => void) => void} runs the drawing once the marks are drawn, dropping one still held back
 */
export function createMarksWait(board) {
  let latest = 0;
  return (drawing) => {
    latest += 1;
    const asked = latest;
    const drawingMarks = Array.from(board.querySelectorAll(MARK_SELECTOR))
      .flatMap((mark) => mark.getAnimations({ subtree: true }))
      .filter((animation) => animation.playState !== FINISHED);
    if (drawingMarks.length === 0) {
      drawing();
      return;
    }
    /* A mark taken off the board cancels its drawing, which counts as done. */
    Promise.allSettled(drawingMarks.map((animation) => animation.finished)).then(() => {
      if (asked === latest) drawing();
    });
  };
}
