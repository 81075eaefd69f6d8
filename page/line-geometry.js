/**
 * Where the winning line goes, from the rectangles of its two end cells.
 * Pure, so it can be checked without a browser.
 */

/** The line runs this many cell widths past each end cell's centre. */
export const LINE_OVERHANG = 0.45;
export const LINE_THICKNESS = 5;

/**
 * @typedef {{ left: number, top: number, width: number, height: number }} Rect
 * @typedef {{ left: number, top: number }} Point
 */

/** @param {Rect} rect @param {Point} origin */
function centreOf(rect, origin) {
  return {
    x: rect.left - origin.left + rect.width / 2,
    y: rect.top - origin.top + rect.height / 2,
  };
}

/**
 * @param {Point} origin the corner the line is positioned from (the board's padding box), in window coordinates
 * @param {Rect} firstRect the first cell of the winning combination
 * @param {Rect} lastRect the last cell of the winning combination
 * @returns {{ left: number, top: number, angle: number, length: number }}
 *   left/top of the unrotated line box, its rotation in degrees about the middle of its left end, and its full length
 */
export function winningLineGeometry(origin, firstRect, lastRect) {
  const start = centreOf(firstRect, origin);
  const end = centreOf(lastRect, origin);
  const radians = Math.atan2(end.y - start.y, end.x - start.x);
  const distance = Math.hypot(end.x - start.x, end.y - start.y);
  const overhang = LINE_OVERHANG * firstRect.width;
  return {
    left: start.x - overhang * Math.cos(radians),
    top: start.y - overhang * Math.sin(radians) - LINE_THICKNESS / 2,
    angle: (radians * 180) / Math.PI,
    length: distance + 2 * overhang,
  };
}
