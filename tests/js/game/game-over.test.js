import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GAME_OVER_DELAY_MS, GameOver } from '../../../game/game-over.js';
import { FakeScheduler } from './fakes.js';

const OUTCOME = { isTie: true, seat: null, name: '', text: "IT'S A TIE!", combination: null };
const SCORES = { x: 0, o: 0, ties: 1 };

function newGameOver(answerOf = () => ({ isStored: true })) {
  const scheduler = new FakeScheduler();
  const saved = [];
  let dialogs = 0;
  const gameOver = new GameOver(scheduler, (scores) => {
    saved.push(scores);
    return answerOf(scores);
  }, () => { dialogs += 1; });
  return { scheduler, saved, gameOver, dialogs: () => dialogs };
}

test('an end is stored once, keeps what the save answered, and opens the dialog once its pause is over', () => {
  const { scheduler, saved, gameOver, dialogs } = newGameOver();
  gameOver.announce(OUTCOME, SCORES);
  assert.deepEqual([saved, gameOver.outcome, gameOver.leaderboardSave], [[SCORES], OUTCOME, { isStored: true }]);
  scheduler.advance(GAME_OVER_DELAY_MS - 1);
  assert.equal(dialogs(), 0);
  scheduler.advance(1);
  scheduler.advance(10 * GAME_OVER_DELAY_MS);
  assert.deepEqual([dialogs(), saved.length], [1, 1]);
});

test('a save that answers nothing leaves null, as before any end', () => {
  const { gameOver } = newGameOver(() => undefined);
  assert.equal(gameOver.leaderboardSave, null);
  gameOver.announce(OUTCOME, SCORES);
  assert.equal(gameOver.leaderboardSave, null);
});

test('a dialog cancelled in its pause never opens; the end stays known until it is forgotten', () => {
  const { scheduler, gameOver, dialogs } = newGameOver();
  gameOver.announce(OUTCOME, SCORES);
  gameOver.cancelDialog();
  scheduler.advance(10 * GAME_OVER_DELAY_MS);
  assert.deepEqual([dialogs(), gameOver.outcome, gameOver.leaderboardSave], [0, OUTCOME, { isStored: true }]);
  gameOver.forget();
  assert.deepEqual([gameOver.outcome, gameOver.leaderboardSave], [null, null]);

  gameOver.announce(OUTCOME, SCORES);
  gameOver.forget();
  scheduler.advance(10 * GAME_OVER_DELAY_MS);
  assert.deepEqual([dialogs(), scheduler.pendingCount], [0, 0], 'forgetting an end drops its dialog too');
});
