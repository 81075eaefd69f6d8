import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AI_MOVE_DELAY_MS, ComputerTurn } from '../../../game/computer-turn.js';
import { computerAtSeat, personAtBoard } from '../../../game/seat-players.js';
import { FakeScheduler } from './fakes.js';

const POSITION = Object.freeze({ board: [null, null, null, null], gridSize: 2, winCondition: 2, seatCount: 2, mover: 0 });

/** Steps on the person at the board; each case lists the answers its requests were given, by request. */
const PERSON_CASES = [
  { name: 'a cell chosen answers the request open', steps: ['ask', 'choose 3'], answers: [[3]] },
  { name: 'a choice with no request open is dropped', steps: ['choose 3', 'ask', 'choose 1'], answers: [[1]] },
  { name: 'a request takes one answer', steps: ['ask', 'choose 2', 'choose 0'], answers: [[2]] },
  { name: 'a cancelled request hears nothing', steps: ['ask', 'cancel', 'choose 2'], answers: [[]] },
  { name: 'a newer request is the one answered', steps: ['ask', 'ask', 'choose 2'], answers: [[], [2]] },
  { name: 'the cancel of an older request leaves a newer one open', steps: ['ask', 'ask', 'cancel first', 'choose 1'], answers: [[], [1]] },
];

test('the person at the board answers the request open with the cell chosen, and only that one', () => {
  for (const { name, steps, answers } of PERSON_CASES) {
    const person = personAtBoard();
    const heard = [];
    const cancels = [];
    for (const step of steps) {
      const [verb, argument] = step.split(' ');
      if (verb === 'ask') {
        const answered = [];
        heard.push(answered);
        cancels.push(person.requestMove(POSITION, (cell) => answered.push(cell)));
      } else if (verb === 'choose') {
        person.choose(Number(argument));
      } else {
        (argument === 'first' ? cancels[0] : cancels.at(-1))();
      }
    }
    assert.deepEqual(heard, answers, name);
    assert.equal(person.isPerson, true);
  }
});

test('a computer seat answers after the computer\'s pause, at the level its position names, and its cancel drops the answer', () => {
  const scheduler = new FakeScheduler();
  const asked = [];
  const turn = new ComputerTurn(scheduler, { chooseCell: (position, answer) => { asked.push(position.level); answer(2); }, prepare() {} });
  const seat = computerAtSeat(turn);
  const heard = [];
  seat.requestMove({ ...POSITION, level: 'hard' }, (cell) => heard.push(cell));
  scheduler.advance(AI_MOVE_DELAY_MS - 1);
  assert.deepEqual([heard, turn.isThinking], [[], true]);
  scheduler.advance(1);
  const cancel = seat.requestMove({ ...POSITION, level: 'easy' }, (cell) => heard.push(cell));
  cancel();
  scheduler.advance(10 * AI_MOVE_DELAY_MS);
  assert.deepEqual([heard, asked, seat.isPerson, turn.isThinking], [[2], ['hard', 'easy'], false, false]);
});
