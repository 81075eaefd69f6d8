import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, ComputerTurn } from '../../../game/computer-turn.js';
import { FakeScheduler } from './fakes.js';

/** A computer player that answers only when the test says so, as one thinking elsewhere would. */
function laterPlayer() {
  const asked = [];
  return {
    asked,
    chooseCell: (position, answer) => asked.push({ position, answer }),
    prepare: () => {},
  };
}

function newTurn() {
  const scheduler = new FakeScheduler();
  const player = laterPlayer();
  const turn = new ComputerTurn(scheduler, player);
  const moves = [];
  return { scheduler, player, turn, moves, begin: (position) => turn.begin(() => position, (cell) => moves.push(cell)) };
}

test('the player is asked once the pause is over, and its later answer is taken; the board stays locked till then', () => {
  const { scheduler, player, turn, moves, begin } = newTurn();
  begin('position');
  scheduler.advance(AI_MOVE_DELAY_MS - 1);
  assert.deepEqual([player.asked.length, turn.isThinking], [0, true]);
  scheduler.advance(1);
  assert.deepEqual([player.asked.map(({ position }) => position), turn.isThinking], [['position'], true]);
  player.asked[0].answer(4);
  assert.deepEqual([moves, turn.isThinking], [[4], false]);
  player.asked[0].answer(5);
  assert.deepEqual(moves, [4], 'a turn takes one answer');
});

test('an answer for a cancelled or superseded turn is ignored, whenever it comes', () => {
  const { scheduler, player, turn, moves, begin } = newTurn();
  begin('first');
  scheduler.advance(AI_MOVE_DELAY_MS);
  turn.cancel();
  assert.equal(turn.isThinking, false);
  player.asked[0].answer(1);
  begin('second');
  scheduler.advance(AI_MOVE_DELAY_MS);
  begin('third');
  player.asked[1].answer(2);
  scheduler.advance(AI_MOVE_DELAY_MS);
  player.asked[2].answer(3);
  assert.deepEqual([moves, player.asked.map(({ position }) => position)], [[3], ['first', 'second', 'third']]);
});

test('cancelling during the pause asks nothing at all', () => {
  const { scheduler, player, turn, begin } = newTurn();
  begin('position');
  turn.cancel();
  scheduler.advance(10 * AI_MOVE_DELAY_MS);
  assert.deepEqual([player.asked.length, scheduler.pendingCount], [0, 0]);
});
