import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser } from './harness.js';
import { AI_MOVE_DELAY_MS, boardSeats, openDialogs, playToGameOverByKeys, shownScreens } from './flows.js';

const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

const SEAT_CHOICES_KEY = 'zorvaneSeatChoices';

/** The shown seats' choices, in seat order. */
function seatChoices(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#seats-modal select[data-seat]'))
    .filter((select) => select.getClientRects().length > 0).map((select) => select.value));
}

async function openSeats(page, seats) {
  await page.click('#modes-btn');
  await page.click(`.mode-select-btn[data-players="${seats}"]`);
}

test('the seats dialog offers the choices last started with each seat count, and Ctrl+N repeats them', () => withPage(async (page) => {
  await openSeats(page, 3);
  assert.deepEqual(await seatChoices(page), ['person', 'person'], 'nothing kept yet: people in every seat');
  await page.selectOption('#seats-modal select[data-seat="1"]', 'medium');
  await page.selectOption('#seats-modal select[data-seat="2"]', 'easy');
  await page.click('#seats-start-btn');
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  await page.click('#game-board .cell[data-index="12"]');
  await page.clock.runFor(2 * AI_MOVE_DELAY_MS);
  assert.deepEqual((await boardSeats(page)).filter((seat) => seat !== null).sort(), [0, 1, 2], 'both computers answered');
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await page.keyboard.press('Control+n');
  await page.click('#game-board .cell[data-index="0"]');
  await page.clock.runFor(2 * AI_MOVE_DELAY_MS);
  assert.deepEqual((await boardSeats(page)).filter((seat) => seat !== null).sort(), [0, 1, 2], 'Ctrl+N kept the computers');
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await openSeats(page, 4);
  assert.deepEqual(await seatChoices(page), ['person', 'person', 'person'], 'four seats keep their own');
  await page.keyboard.press('Escape');
  await openSeats(page, 3);
  assert.deepEqual(await seatChoices(page), ['medium', 'easy']);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), SEAT_CHOICES_KEY), '{"3":["medium","easy"]}');
}));

test('an unreadable kept choice gives every seat to a person', () => withPage(async (page) => {
  for (const stored of ['{"3":["hard","expert"]}', '{"3":["hard"', '["hard","easy"]']) {
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SEAT_CHOICES_KEY, stored]);
    await openSeats(page, 3);
    assert.deepEqual(await seatChoices(page), ['person', 'person'], stored);
    await page.keyboard.press('Escape');
  }
}));

test('every seat\'s choice is named for a screen reader, and its choices read as they show', () => withPage(async (page) => {
  await openSeats(page, 4);
  const dialog = page.getByRole('dialog', { name: 'Who Plays?', exact: true });
  for (const name of ['P2', 'P3', 'P4']) {
    const choice = dialog.getByRole('combobox', { name, exact: true });
    assert.equal(await choice.count(), 1, name);
    const options = await choice.evaluate((select) => Array.from(select.options, ({ value, text }) => [value, text]));
    assert.deepEqual(options, [
      ['person', 'Person'], ['easy', 'Easy AI'], ['medium', 'Medium AI'], ['hard', 'Hard AI'],
    ]);
  }
  assert.equal(await dialog.getByRole('button', { name: 'Start', exact: true }).count(), 1);
}));

test('by keyboard alone, a person plays a whole 5×5 match against two hard computers to the game-over dialog', () => withPage(async (page) => {
  await page.focus('#modes-btn');
  for (const key of ['Enter', 'Tab', 'Enter']) await page.keyboard.press(key);
  assert.deepEqual(await openDialogs(page), ['seats-modal']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.seat), '1', 'the focus moved in');
  const toHard = ['ArrowDown', 'ArrowDown', 'ArrowDown'];
  for (const key of [...toHard, 'Tab', ...toHard, 'Tab']) await page.keyboard.press(key);
  assert.deepEqual(await seatChoices(page), ['hard', 'hard']);
  await page.keyboard.press('Enter');
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  await playToGameOverByKeys(page);
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  const seats = (await boardSeats(page)).filter((seat) => seat !== null);
  assert.ok(seats.includes(1) && seats.includes(2), 'both computers played');
}));
