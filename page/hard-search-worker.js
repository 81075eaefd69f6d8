/**
 * The worker that runs the large boards' hard search away from the page's
 * thread. It answers each asked position with the hard level's cell under
 * the position's number, or with why it could not; its clock is the
 * worker's own.
 */

import { largeBoardPlayer } from '../game/large-board-players.js';
import { DIFFICULTY_HARD } from '../game/vocabulary.js';

const player = largeBoardPlayer({ random: Math.random, now: () => performance.now() });

self.onmessage = ({ data: { id, position } }) => {
  try {
    self.postMessage({ id, cell: player.chooseCell(position, DIFFICULTY_HARD) });
  } catch (error) {
    self.postMessage({ id, failure: error instanceof Error ? error.message : String(error) });
  }
};
