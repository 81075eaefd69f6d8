import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { SCREENSHOT_DIR, useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, boardSeats, GAME_OVER_DELAY_MS, MOVES, openDialogs, shownScreens, startPeopleMatch, turnLine,
} from './flows.js';

/** A fresh page per test, driven by keys alone unless a step says otherwise. */
const withCheckedPage = useBrowser();
const withPage = (run) => withCheckedPage(({ page }) => run(page));

/** What has the focus, as a person would name it: its id, else its accessible name, else its text. */
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return 'body';
    return element.id || element.getAttribute('aria-label') || element.textContent.trim();
  });
}

async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

/** The arrows that take the board's focus from the cell it is on to `target`. */
async function arrowsTo(page, target) {
  const { from, gridSize } = await page.evaluate(() => ({
    from: Number(document.activeElement.dataset.index),
    gridSize: Number(document.getElementById('game-board').dataset.gridSize),
  }));
  assert.ok(Number.isInteger(from), 'the focus is on a cell');
  const rows = Math.floor(target / gridSize) - Math.floor(from / gridSize);
  const columns = (target % gridSize) - (from % gridSize);
  return [
    ...Array(Math.abs(rows)).fill(rows > 0 ? 'ArrowDown' : 'ArrowUp'),
    ...Array(Math.abs(columns)).fill(columns > 0 ? 'ArrowRight' : 'ArrowLeft'),
  ];
}

/** Walks to each cell with the arrows and takes it, by Enter and Space in turn. */
async function playByKeys(page, cells) {
  for (const [turn, cell] of cells.entries()) {
    await press(page, await arrowsTo(page, cell));
    await page.keyboard.press(turn % 2 === 0 ? 'Enter' : 'Space');
  }
}

const announced = (page) => page.textContent('#announcer');

const TWO_PLAYERS = '2 players · 3×3 · three in a row';
const HOW_TO_PLAY_TEXT = 'how-to-play-text';

const WHOLE_MATCHES = [
  { seats: 2, moves: MOVES.seat0WinsRow, winner: 'PLAYER (X) WINS!', lastMove: 'X in row 1, column 3.' },
  { seats: 4, moves: MOVES.seat3WinsOnSix, winner: 'PLAYER 4 (□) WINS!', lastMove: 'square in row 4, column 4.' },
];

for (const { seats, moves, winner, lastMove } of WHOLE_MATCHES) {
  test(`a whole ${seats}-player match by keyboard alone, from launch to the game-over dialog`, () => withPage(async (page) => {
    assert.equal(await focused(page), 'modes-btn', '"Game Modes" has the focus at launch');
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), TWO_PLAYERS);
    await press(page, Array(seats - 2).fill('Tab'));
    await page.keyboard.press('Enter');
    /* More seats are filled in first: Tab past each seat's choice to "Start". */
    if (seats > 2) await press(page, [...Array(seats - 1).fill('Tab'), 'Enter']);
    assert.deepEqual(await shownScreens(page), ['game-screen']);
    assert.equal(await focused(page), 'Row 1, column 1, empty', 'the board takes the focus');

    await playByKeys(page, moves);
    const expected = moves.map((cell, turn) => [cell, turn % seats]);
    const seatsShown = await boardSeats(page);
    assert.deepEqual(expected.map(([cell]) => seatsShown[cell]), expected.map(([, seat]) => seat));
    assert.equal(await announced(page), `${lastMove} ${winner}`);
    assert.equal((await turnLine(page)).text, winner);

    await page.clock.runFor(GAME_OVER_DELAY_MS);
    assert.deepEqual(await openDialogs(page), ['game-over-modal']);
    assert.equal(await focused(page), 'play-again-btn');
    await page.screenshot({ path: join(SCREENSHOT_DIR, `keyboard-game-over-${seats}.png`) });
  }));
}

test('against the hard computer that opens: its pause refuses keys, and the focus stays where the person left it', () => withPage(async (page) => {
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'pva-btn');
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'Player Starts');
  await press(page, ['Tab', 'Enter']);
  assert.equal(await focused(page), 'Easy');
  await press(page, ['Tab', 'Tab']);
  assert.equal(await focused(page), 'Hard (Unbeatable)');
  await page.keyboard.press('Enter');
  assert.equal(await focused(page), 'Row 1, column 1, empty');

  await press(page, ['Enter', 'ArrowRight', 'Space']);
  assert.deepEqual((await boardSeats(page)).filter((seat) => seat !== null), [], 'keys during the computer\'s pause are refused');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.match(await announced(page), /^Hard AI: O in row \d, column \d\. Player's Turn \(X\)$/);

  for (let turn = 0; turn < 5 && (await openDialogs(page)).length === 0; turn += 1) {
    await press(page, await arrowsTo(page, (await boardSeats(page)).indexOf(null)));
    await page.keyboard.press('Enter');
    const chosen = await focused(page);
    assert.match(chosen, /, X, last move$/);
    await page.clock.runFor(AI_MOVE_DELAY_MS + GAME_OVER_DELAY_MS);
    if ((await openDialogs(page)).length === 0) {
      assert.equal(await focused(page), chosen, 'the computer\'s move leaves the focus alone');
    }
  }
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  assert.match(await announced(page), /(AI \(O\) WINS!|IT'S A TIE!)$/, 'the hard level is never beaten');
}));

test('keys are refused where clicks are: a taken cell, a finished match, a review', () => withPage(async (page) => {
  const marks = async () => (await boardSeats(page)).filter((seat) => seat !== null).length;
  await startPeopleMatch(page, 2);
  await page.keyboard.press('Enter');
  const afterMove = await announced(page);
  await press(page, ['Enter', 'Space']);
  assert.deepEqual([await marks(), await announced(page)], [1, afterMove], 'a taken cell');

  await playByKeys(page, MOVES.seat0WinsRow.slice(1));
  await press(page, ['ArrowDown', 'ArrowDown', 'Enter']);
  assert.equal(await marks(), 5, 'a finished match');

  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await page.click('#review-btn');
  await page.focus('#game-board [tabindex="0"]');
  await press(page, ['Enter', 'Space']);
  assert.equal(await marks(), 0, 'the review\'s empty board stays empty');
  assert.equal(await announced(page), 'Move 0 of 5. Draw with best play.');
  await press(page, ['ArrowRight', 'Enter', 'Space']);
  assert.equal(await marks(), 1, 'only the move replayed is on the board');
}));

/**
 * Each dialog: how it opens (keys, or clicks where a step sets up what lies
 * beneath), the control that takes the focus, how it closes, and where the
 * focus goes back to.
 */
const DIALOG_FOCUS = [
  { id: 'modes-modal', open: ['#modes-btn'], first: TWO_PLAYERS, close: ['Escape'], back: 'modes-btn' },
  {
    id: 'modes-modal', from: '"Who Starts?"', open: ['#pva-btn', 'Tab', 'Tab', 'Enter'], first: TWO_PLAYERS, close: ['Escape'],
    back: 'pva-btn',
  },
  { id: 'seats-modal', open: ['#modes-btn', 'Tab', 'Enter'], first: 'seat-choice-1', close: ['Escape'], back: 'modes-btn' },
  { id: 'who-starts-modal', open: ['#pva-btn'], first: 'Player Starts', close: ['Shift+Tab', 'Enter'], back: 'pva-btn' },
  {
    id: 'difficulty-modal', open: ['#pva-btn', 'Enter'], first: 'Easy', close: ['Escape'], back: 'pva-btn',
  },
  { id: 'settings-modal', open: ['#settings-btn'], first: 'username-input', close: ['Enter'], back: 'settings-btn' },
  {
    id: 'delete-confirm-modal',
    open: ['#settings-btn', 'Tab', 'Enter', 'Tab', 'Enter'],
    first: 'cancel-delete-btn',
    close: ['Enter'],
    back: 'delete-data-btn',
  },
  { id: 'replays-modal', open: ['#replays-btn'], first: 'import-replay-btn', close: ['Escape'], back: 'replays-btn' },
  { id: 'leaderboard-modal', open: ['#leaderboard-btn'], first: 'Close', close: ['Enter'], back: 'leaderboard-btn' },
  {
    id: 'in-game-menu-modal', match: true, open: ['Escape'], first: 'resume-btn', close: ['Enter'],
    back: 'Row 1, column 1, empty',
  },
  {
    id: 'how-to-play-modal', from: 'the main menu', open: ['#how-to-play-btn'], first: HOW_TO_PLAY_TEXT, close: ['Escape'],
    back: 'how-to-play-btn',
  },
  {
    id: 'how-to-play-modal', from: 'F1 during a match', match: true, open: ['F1'], first: HOW_TO_PLAY_TEXT, close: ['Escape'],
    back: 'Row 1, column 1, empty',
  },
  {
    id: 'how-to-play-modal', from: 'the pause menu', match: true, open: ['Escape', 'Tab', 'Enter'], first: HOW_TO_PLAY_TEXT,
    close: ['Shift+Tab', 'Enter'], back: 'pause-how-to-play-btn',
  },
  {
    id: 'shortcuts-modal', match: true, open: ['Escape', 'Tab', 'Tab', 'Enter'], first: 'Close', close: ['Escape'],
    back: 'shortcuts-btn',
  },
  {
    id: 'shortcuts-modal', from: 'How to Play', open: ['F1', 'Tab', 'Enter'], first: 'Close', close: ['Escape'],
    back: 'how-to-play-keys-btn',
  },
  {
    id: 'about-modal', from: 'the pause menu', match: true, open: ['Escape', 'Tab', 'Tab', 'Tab', 'Enter'], first: 'Close',
    close: ['Enter'], back: 'pause-about-btn',
  },
  { id: 'about-modal', from: 'the settings', open: ['#settings-btn', '#settings-about-btn'], first: 'Close', close: ['Escape'], back: 'settings-about-btn' },
  {
    id: 'game-over-modal', won: true, first: 'play-again-btn', close: ['Shift+Tab', 'Enter'], back: 'modes-btn',
  },
];

/** A step is a key, or a selector to focus and press Enter on. */
async function takeSteps(page, steps) {
  for (const step of steps) {
    if (step.startsWith('#')) {
      await page.focus(step);
      await page.keyboard.press('Enter');
    } else {
      await page.keyboard.press(step);
    }
  }
}

for (const { id, from, match, won, open = [], first, close, back } of DIALOG_FOCUS) {
  test(`${id}${from ? ` opened from ${from}` : ''} takes the focus, keeps Tab inside, and gives the focus back when it closes`, () => withPage(async (page) => {
    if (match || won) await startPeopleMatch(page, 2);
    if (won) {
      await playByKeys(page, MOVES.seat0WinsRow);
      await page.clock.runFor(GAME_OVER_DELAY_MS);
    }
    await takeSteps(page, open);
    assert.equal((await openDialogs(page)).at(-1), id);
    assert.equal(await focused(page), first, 'the first control takes the focus');
    const controls = await page.evaluate((dialogId) => document.getElementById(dialogId)
      .querySelectorAll('button, input, select').length, id);
    const visited = new Set();
    for (const key of [...Array(controls + 1).fill('Tab'), 'Shift+Tab', 'Shift+Tab']) {
      await page.keyboard.press(key);
      const isInside = await page.evaluate((dialogId) => document.getElementById(dialogId)
        .contains(document.activeElement), id);
      assert.ok(isInside, `${key} stays inside`);
      visited.add(await focused(page));
    }
    assert.ok(visited.has(first), 'Tab comes round to the first control again');
    for (let step = 0; step < controls && await focused(page) !== first; step += 1) await page.keyboard.press('Tab');
    await takeSteps(page, close);
    assert.ok(!(await openDialogs(page)).includes(id), 'it closed');
    assert.equal(await focused(page), back, 'the focus went back');
  }));
}

test('a game-over dialog that opens under the pause menu waits there, and takes the focus once the menu closes', () => withPage(async (page) => {
  await startPeopleMatch(page, 2);
  await playByKeys(page, MOVES.seat0WinsRow);
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'resume-btn');
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  assert.deepEqual(await openDialogs(page), ['game-over-modal', 'in-game-menu-modal']);
  assert.equal(await focused(page), 'resume-btn', 'the dialog behind does not take the focus');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), ['game-over-modal']);
  assert.equal(await focused(page), 'play-again-btn');
}));

/** Dialogs opened by a click, with their first and last controls in Tab's order. */
const DIALOG_ENDS = [
  { name: 'Settings', open: '#settings-btn', title: '#settings-title', first: 'Close', last: 'close-settings-btn' },
  { name: 'Saved Replays', open: '#replays-btn', title: '#replays-title', first: 'import-replay-btn', last: 'Close' },
  { name: 'Game Modes', open: '#modes-btn', title: '#modes-title', first: 'Close', last: '4 players · 6×6 · four in a row' },
];

for (const { name, open, title, first, last } of DIALOG_ENDS) {
  test(`from outside the controls of ${name}, Shift+Tab goes to its last control and Tab to its first`, () => withPage(async (page) => {
    for (const [key, expected] of [['Shift+Tab', last], ['Tab', first]]) {
      await page.click(open);
      /* A click on the dialog's title leaves the focus on none of its controls. */
      await page.click(title);
      assert.equal(await focused(page), 'body', key);
      await page.keyboard.press(key);
      assert.equal(await focused(page), expected, key);
      await page.keyboard.press('Escape');
    }
  }));
}

test('Tab and Shift+Tab cycle through the screen\'s controls and never leave the page', () => withPage(async (page) => {
  const cycle = async (key, count) => {
    const seen = [];
    for (let step = 0; step < count; step += 1) {
      await page.keyboard.press(key);
      seen.push(await focused(page));
    }
    return seen;
  };
  const menu = ['modes-btn', 'pva-btn', 'replays-btn', 'leaderboard-btn', 'settings-btn', 'how-to-play-btn'];
  /* The focus starts on the first of them. */
  assert.deepEqual(await cycle('Tab', 8), [...menu.slice(1), ...menu.slice(0, 3)]);
  assert.deepEqual(await cycle('Shift+Tab', 3), ['pva-btn', 'modes-btn', 'how-to-play-btn']);

  await page.focus('#modes-btn');
  await press(page, ['Enter', 'Enter']);
  /* With nothing to take back yet, "Undo move" is shown as off, and Tab still reaches it to hear why. */
  assert.deepEqual(await cycle('Tab', 5), ['undo-btn', 'hint-btn', 'hamburger-icon', 'Row 1, column 1, empty', 'undo-btn']);
}));

test('Ctrl+N starts a new match of the same kind; a dialog that asks something keeps it from acting', () => withPage(async (page) => {
  await page.keyboard.press('Control+N');
  assert.deepEqual(await shownScreens(page), ['main-menu'], 'nothing to repeat before a first match');

  await startPeopleMatch(page, 3);
  await playByKeys(page, [0, 1]);
  await page.keyboard.press('Control+N');
  assert.deepEqual((await boardSeats(page)).filter((seat) => seat !== null), []);
  assert.equal(await focused(page), 'Row 1, column 2, empty', 'the focus stays on the board');

  await playByKeys(page, MOVES.seat2WinsOnFive);
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await page.keyboard.press('Control+N');
  assert.deepEqual(await openDialogs(page), [], 'the game-over dialog gives way');
  assert.equal(await page.textContent('#score-2'), '1', 'the series goes on');

  await playByKeys(page, [0, 1]);
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), ['in-game-menu-modal']);
  await page.keyboard.press('Control+N');
  assert.deepEqual(await openDialogs(page), [], 'the pause menu gives way');
  assert.deepEqual((await boardSeats(page)).filter((seat) => seat !== null), [], 'under the pause menu too');
  assert.equal(await page.textContent('#score-2'), '1', 'the series still goes on');
  assert.equal(await focused(page), 'Row 1, column 2, empty', 'the focus goes back to the board');

  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');
  await page.click('#settings-btn');
  await page.keyboard.press('Control+N');
  assert.deepEqual([await shownScreens(page), await openDialogs(page)], [['main-menu'], ['settings-modal']]);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Control+N');
  assert.deepEqual(await shownScreens(page), ['game-screen']);
  assert.equal(await page.evaluate(() => document.querySelectorAll('#game-board .cell').length), 25, 'three seats again');
  assert.equal(await page.textContent('#score-2'), '0', 'a new series');
  assert.equal(await focused(page), 'Row 1, column 1, empty');
}));

test('F1 opens How to Play and Ctrl+? the shortcuts, on the menu, during a match and over How to Play', () => withPage(async (page) => {
  const KEYS = [['F1', 'how-to-play-modal'], ['Control+?', 'shortcuts-modal']];
  for (const where of ['menu', 'match']) {
    if (where === 'match') await startPeopleMatch(page, 3);
    for (const [key, dialog] of KEYS) {
      await page.keyboard.press(key);
      assert.deepEqual(await openDialogs(page), [dialog], `${key} on the ${where}`);
      await page.keyboard.press('Escape');
      assert.deepEqual(await openDialogs(page), [], `${key} on the ${where}`);
    }
  }
  await press(page, ['F1', 'Control+?']);
  assert.deepEqual(await openDialogs(page), ['how-to-play-modal', 'shortcuts-modal'], 'the key list opens over How to Play');
  assert.equal(await focused(page), 'Close', 'and takes the focus');
  await page.keyboard.press('Escape');
  assert.deepEqual(await openDialogs(page), ['how-to-play-modal'], 'Escape goes back to How to Play');
  const shortcuts = await page.evaluate(() => Array.from(document.querySelectorAll('#shortcuts-modal dt'),
    (term) => [term.textContent.replace(/\s+/g, ''), term.nextElementSibling.textContent]));
  assert.deepEqual(shortcuts.filter(([keys]) => ['F1', 'Ctrl+?'].includes(keys)), [['F1', 'How to play'], ['Ctrl+?', 'Keyboard shortcuts']]);
  assert.ok(shortcuts.some(([, what]) => what === 'New match of the same kind'));
  assert.ok(shortcuts.some(([, what]) => what === 'Quit'), 'the window\'s Ctrl+Q is listed with the page\'s own keys');
}));

/** Settings' choices worked by keys alone: reached with Tab from the name field, changed without a pointer. */
const SETTINGS_CHOICES = [
  { control: 'language-choice', tabs: 2, keys: ['ArrowDown', 'ArrowDown'], shows: () => document.documentElement.lang, before: 'en', after: 'de' },
  { control: 'look-choice', tabs: 3, keys: ['ArrowDown', 'ArrowDown'], shows: () => document.documentElement.dataset.look, before: 'dark', after: 'light' },
  { control: 'sound-switch', tabs: 4, keys: ['Space'], shows: () => document.getElementById('sound-switch').getAttribute('aria-checked'), before: 'true', after: 'false' },
];

for (const { control, tabs, keys, shows, before, after } of SETTINGS_CHOICES) {
  test(`Settings' ${control} is reached by Tab and changed by keys, at once`, () => withPage(async (page) => {
    await takeSteps(page, ['#settings-btn']);
    assert.equal(await focused(page), 'username-input');
    await press(page, Array(tabs).fill('Tab'));
    assert.equal(await focused(page), control);
    assert.equal(await page.evaluate(shows), before);
    await press(page, keys);
    assert.equal(await page.evaluate(shows), after);
  }));
}
