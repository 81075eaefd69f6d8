// The wired game in the real window and web view: matches, the computer's answer, Escape and the pause menu.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { inPage, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

/** Bound for anything the page does on its own timers (600 ms and 500 ms at most, plus the hard search). */
const PAGE_WAIT_MS = 10_000;

/**
 * Page-side helpers put after the shared ones: the open dialogs, and a bounded wait that resolves once
 * the page's own state satisfies a check, or fails after PAGE_WAIT_MS.
 */
const HELPERS = `
  const openDialogs = () => Array.from(document.querySelectorAll('[id$="-modal"]'))
    .filter((dialog) => !dialog.classList.contains('hidden')).map((dialog) => dialog.id);
  const escape = () => document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  const seatsOnBoard = () => Array.from(document.querySelectorAll('#game-board .cell'),
    (cell) => (cell.className.match(/\\bp(\\d)\\b/) || [null, null])[1]);
  const waitFor = (check, what) => new Promise((resolve, reject) => {
    const done = (outcome) => { observer.disconnect(); clearTimeout(timer); outcome(); };
    const observer = new MutationObserver(() => { if (check()) done(resolve); });
    const timer = setTimeout(() => done(() => reject(new Error('gave up waiting for ' + what))), ${PAGE_WAIT_MS});
    observer.observe(document.body, { subtree: true, childList: true, attributes: true });
    if (check()) done(resolve);
  });
  /* For what changes no element, such as the store: asks again until it gives a value. */
  const pollFor = (read, what) => new Promise((resolve, reject) => {
    const started = Date.now();
    const ask = () => {
      const value = read();
      if (value !== null) resolve(value);
      else if (Date.now() - started > ${PAGE_WAIT_MS}) reject(new Error('gave up waiting for ' + what));
      else setTimeout(ask, 50);
    };
    ask();
  });
  const backToMenu = () => {
    if (!document.getElementById('in-game-menu-modal').classList.contains('hidden')) escape();
    if (!document.getElementById('game-screen').classList.contains('hidden')) {
      click('#hamburger-icon');
      click('#quit-to-main-menu-btn');
    }
  };
`;

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

describe('playing in the real window', () => {
  let session;
  before(async () => { session = await launchHarness(makeUserHome(), xvfb.display); });
  after(async () => { await session?.quit(); });

  const play = (script) => inPage(session, HELPERS + script);

  test('two people: the win is struck through and its dialog opens with the winner', async () => {
    const result = await play(`
      click('#modes-btn');
      click('.mode-select-btn[data-players="2"]');
      clickCells([0, 3, 1, 4, 2]);
      const openAtOnce = openDialogs();
      await waitFor(() => openDialogs().includes('game-over-modal'), 'the game-over dialog');
      const winner = document.getElementById('winner-text');
      const outcome = {
        openAtOnce,
        open: openDialogs(),
        text: winner.textContent,
        colour: getComputedStyle(winner).color,
        line: getComputedStyle(document.getElementById('winning-line')).display,
        scores: Array.from(document.querySelectorAll('#scores-container .score-card'), (card) => card.children[1].textContent),
        /* The counters are written once the host has said they can be kept, which a busy host may say after the dialog opened. */
        stored: await pollFor(() => localStorage.getItem('zorvaneLeaderboard'), 'the leaderboard to be stored'),
      };
      click('#quit-btn');
      return outcome;`);
    assert.deepEqual(result, {
      openAtOnce: [],
      open: ['game-over-modal'],
      text: 'PLAYER (X) WINS!',
      colour: 'rgb(52, 211, 153)',
      line: 'block',
      scores: ['1', '0', '0'],
      stored: '{"x":1,"o":0,"ties":0}',
    });
  });

  test('against the computer at hard: the board is locked during its pause, the turn line says it thinks, then it answers the corner in the centre', async () => {
    const result = await play(`
      click('#pva-btn');
      click('.starter-btn[data-starter="player"]');
      click('.difficulty-btn[data-difficulty="hard"]');
      const board = document.getElementById('game-board');
      const turnLine = () => document.getElementById('turn-indicator').textContent;
      const started = performance.now();
      const turnLines = [];
      new MutationObserver(() => turnLines.push(turnLine()))
        .observe(document.getElementById('turn-indicator'), { childList: true, subtree: true, characterData: true });
      clickCells([0]);
      const during = { pointerEvents: getComputedStyle(board).pointerEvents };
      const drawing = board.querySelector('.cell[data-index="0"]').getAnimations({ subtree: true });
      const markDrawn = Promise.allSettled(drawing.map((animation) => animation.finished)).then(() => performance.now());
      clickCells([8]);
      during.seats = seatsOnBoard();
      await waitFor(() => seatsOnBoard().includes('1'), "the computer's move");
      const answeredAt = performance.now();
      const answeredAfter = answeredAt - started;
      /* The turn line moves on once the person's mark has drawn itself; a machine so busy that the mark is
         still drawing when the answer comes goes straight to the next turn. */
      during.isThinkingDue = (await markDrawn) < answeredAt;
      during.turn = turnLines.find((line) => line !== "Player's Turn (X)") ?? null;
      await waitFor(() => turnLine() === "Player's Turn (X)", "the turn line after the computer's mark");
      const after = {
        waitedAtLeastThePause: answeredAfter >= 590,
        pointerEvents: getComputedStyle(board).pointerEvents,
        turn: turnLine(),
        seats: seatsOnBoard(),
      };
      backToMenu();
      return { during, after };`);
    const empty = Array(9).fill(null);
    const { isThinkingDue, ...during } = result.during;
    const thinking = 'Hard AI is thinking\u2026 (O)';
    assert.deepEqual(during, {
      pointerEvents: 'none', turn: isThinkingDue ? thinking : during.turn, seats: ['0', ...empty.slice(1)],
    });
    assert.ok([thinking, null].includes(during.turn), `the turn line said ${during.turn} during the pause`);
    assert.deepEqual(result.after, {
      waitedAtLeastThePause: true,
      pointerEvents: 'auto',
      turn: "Player's Turn (X)",
      seats: ['0', null, null, null, '1', null, null, null, null],
    });
  });

  test('on 5×5 the hard computers search in their worker, served from the program under its policy', async () => {
    const result = await play(`
      const errors = [];
      const answers = [];
      const pageError = console.error;
      const PageWorker = window.Worker;
      console.error = (...parts) => errors.push(parts.join(' '));
      window.Worker = class extends PageWorker {
        constructor(...args) {
          super(...args);
          this.addEventListener('message', ({ data }) => answers.push(data));
        }
      };
      const violations = [];
      document.addEventListener('securitypolicyviolation', (event) => violations.push(event.violatedDirective));
      try {
        click('#modes-btn');
        click('.mode-select-btn[data-players="3"]');
        for (const seat of ['1', '2']) document.querySelector('#seats-modal select[data-seat="' + seat + '"]').value = 'hard';
        click('#seats-start-btn');
        clickCells([12]);
        await waitFor(() => seatsOnBoard().includes('2'), 'both computers to answer');
        return { answers: answers.map(({ cell }) => Number.isInteger(cell)), errors, violations, seats: seatsOnBoard().filter(Boolean).sort() };
      } finally {
        console.error = pageError;
        window.Worker = PageWorker;
        backToMenu();
      }`);
    assert.deepEqual(result, { answers: [true, true], errors: [], violations: [], seats: ['0', '1', '2'] });
  });

  test('Escape closes the dialog in front, and on the game screen opens and closes the pause menu', async () => {
    const result = await play(`
      const steps = {};
      escape();
      steps.menuAlone = openDialogs();
      click('#settings-btn');
      click('#manage-data-toggle');
      click('#delete-data-btn');
      steps.bothOpen = openDialogs();
      escape();
      steps.afterFirst = openDialogs();
      escape();
      steps.afterSecond = openDialogs();
      click('#modes-btn');
      click('.mode-select-btn[data-players="4"]');
      click('#seats-start-btn');
      escape();
      steps.paused = openDialogs();
      escape();
      steps.resumed = openDialogs();
      click('#hamburger-icon');
      steps.byIcon = openDialogs();
      click('#quit-to-main-menu-btn');
      steps.quit = {
        open: openDialogs(),
        menuShown: !document.getElementById('main-menu').classList.contains('hidden'),
        gameShown: !document.getElementById('game-screen').classList.contains('hidden'),
      };
      return steps;`);
    assert.deepEqual(result, {
      menuAlone: [],
      bothOpen: ['settings-modal', 'delete-confirm-modal'],
      afterFirst: ['settings-modal'],
      afterSecond: [],
      paused: ['in-game-menu-modal'],
      resumed: [],
      byIcon: ['in-game-menu-modal'],
      quit: { open: [], menuShown: true, gameShown: false },
    });
  });
});
