import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GAME_OVER_DELAY_MS, GameOver } from '../../../game/game-over.js';
import { FakeScheduler } from './fakes.js';

const OUTCOME = { isTie: true, seat: null, name: '', text: "IT'S A TIE!", combination: null };

function newGameOver() {
  const scheduler = new FakeScheduler();
  let dialogs = 0;
  const gameOver = new GameOver(scheduler, () => { dialogs += 1; });
  return { scheduler, gameOver, dialogs: () => dialogs };
}

test('an end keeps its outcome and opens the dialog once its pause is over', () => {
  const { scheduler, gameOver, dialogs } = newGameOver();
  gameOver.announce(OUTCOME);
  assert.deepEqual(gameOver.outcome, OUTCOME);
  scheduler.advance(GAME_OVER_DELAY_MS - 1);
  assert.equal(dialogs(), 0);
  scheduler.advance(1);
  scheduler.advance(10 * GAME_OVER_DELAY_MS);
  assert.equal(dialogs(), 1);
});

test('a dialog cancelled in its pause never opens; the end stays known until it is forgotten', () => {
  const { scheduler, gameOver, dialogs } = newGameOver();
  gameOver.announce(OUTCOME);
  gameOver.cancelDialog();
  scheduler.advance(10 * GAME_OVER_DELAY_MS);
  assert.deepEqual([dialogs(), gameOver.outcome], [0, OUTCOME]);
  gameOver.forget();
  assert.equal(gameOver.outcome, null);

  gameOver.announce(OUTCOME);
  gameOver.forget();
  scheduler.advance(10 * GAME_OVER_DELAY_MS);
  assert.deepEqual([dialogs(), scheduler.pendingCount], [0, 0], 'forgetting an end drops its dialog too');
});
