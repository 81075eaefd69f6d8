import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, ComputerTurn } from '../../../game/computer-turn.js';
import { FakeScheduler } from './fakes.js';

/** A computer player that answers only when the test says so, as one thinking elsewhere would, and notes each stop. */
function laterPlayer() {
  const asked = [];
  const chooseCell = (position, answer) => {
    const search = { position, answer, isStopped: false };
    asked.push(search);
    return () => { search.isStopped = true; };
  };
  return { asked, chooseCell, prepare: () => {} };
}

/** A computer player that answers the moment it is asked, returning no stop, as the levels on this thread do. */
function atOncePlayer(cell) {
  return { chooseCell: (position, answer) => { answer(cell); }, prepare: () => {} };
}

function newTurn(player = laterPlayer()) {
  const scheduler = new FakeScheduler();
  const turn = new ComputerTurn(scheduler, player);
  const moves = [];
  return { scheduler, player, turn, moves, begin: (position) => turn.begin(position, (cell) => moves.push(cell)) };
}

test('the player is asked as the pause starts; an answer inside the pause is taken when it ends, a later one when it comes', () => {
  const { scheduler, player, turn, moves, begin } = newTurn();
  begin('first');
  assert.deepEqual(player.asked.map(({ position }) => position), ['first'], 'thinking starts with the pause');
  scheduler.advance(AI_MOVE_DELAY_MS - 10);
  player.asked[0].answer(4);
  scheduler.advance(9);
  assert.deepEqual([moves, turn.isThinking], [[], true], 'the board stays locked for the whole pause');
  scheduler.advance(1);
  assert.deepEqual([moves, turn.isThinking], [[4], false]);
  player.asked[0].answer(5);
  assert.deepEqual(moves, [4], 'a turn takes one answer');
  begin('second');
  scheduler.advance(5 * AI_MOVE_DELAY_MS);
  assert.deepEqual([moves, turn.isThinking], [[4], true], 'no answer yet: still thinking after the pause');
  player.asked[1].answer(6);
  assert.deepEqual([moves, turn.isThinking, player.asked.map(({ isStopped }) => isStopped)], [[4, 6], false, [false, false]]);
});

test('a player answering at once still waits out the pause', () => {
  const { scheduler, turn, moves, begin } = newTurn(atOncePlayer(7));
  begin('position');
  scheduler.advance(AI_MOVE_DELAY_MS - 1);
  assert.deepEqual([moves, turn.isThinking], [[], true]);
  scheduler.advance(1);
  assert.deepEqual([moves, turn.isThinking], [[7], false]);
  begin('again');
  turn.cancel();
  scheduler.advance(AI_MOVE_DELAY_MS);
  assert.deepEqual(moves, [7], 'cancelled in the pause: its answer is dropped');
});

test('cancelling or beginning again stops the search under way, and its answer is ignored whenever it comes', () => {
  const { scheduler, player, turn, moves, begin } = newTurn();
  begin('first');
  scheduler.advance(AI_MOVE_DELAY_MS);
  turn.cancel();
  assert.equal(turn.isThinking, false);
  player.asked[0].answer(1);
  begin('second');
  player.asked[1].answer(2);
  begin('third');
  scheduler.advance(AI_MOVE_DELAY_MS);
  player.asked[2].answer(3);
  assert.deepEqual([moves, player.asked.map(({ position }) => position)], [[3], ['first', 'second', 'third']]);
  assert.deepEqual(player.asked.map(({ isStopped }) => isStopped), [true, true, false]);
  turn.cancel();
  assert.deepEqual([player.asked[2].isStopped, scheduler.pendingCount], [false, 0], 'an answered search is not stopped');
});
