import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { useBrowser } from './harness.js';
import {
  AI_MOVE_DELAY_MS, clickCells, finishMatch, GAME_OVER_DELAY_MS, MOVES, startComputerMatch, startPeopleMatch,
  startSeatedMatch, turnLine,
} from './flows.js';
import { openLibrary, openReplayFile, saveMatch } from './replay-flows.js';

/** The page in German, as a browser or the game's window set to German gives it; English is the source. */
const withCheckedPage = useBrowser();
const inGerman = (run) => withCheckedPage(({ page }) => run(page), { locale: 'de-DE' });

function namesOfRole(snapshot, role) {
  const pattern = new RegExp(`^\\s*- '?${role} "([^"]*)"`, 'gm');
  return Array.from(snapshot.matchAll(pattern), (match) => match[1]);
}

function mainMenu(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    modes: document.getElementById('modes-btn').textContent,
    welcome: document.getElementById('welcome-line').textContent,
    choice: document.getElementById('language-choice').value,
  }));
}

test('a screen reader hears the board, the dialogs and the live region in German', () => inGerman(async (page) => {
  await startPeopleMatch(page, 4);
  await clickCells(page, [0, 7, 14]);
  const tree = await page.locator('#game-screen').ariaSnapshot();
  assert.match(tree, /^- grid "Spielfeld":$/m);
  const cells = namesOfRole(tree, 'gridcell');
  assert.deepEqual([cells[0], cells[14], cells[1]], ['Zeile 1, Spalte 1, X, letzter Zug', 'Zeile 3, Spalte 3, Dreieck, letzter Zug', 'Zeile 1, Spalte 2, leer']);
  assert.deepEqual(namesOfRole(tree, 'button').slice(0, 3), ['Menü', 'Zug zurück', 'Tipp']);
  await page.keyboard.press('Escape');
  assert.equal(await page.getByRole('dialog', { name: 'PAUSIERT', exact: true }).count(), 1);
  await page.click('#quit-to-main-menu-btn');

  await startComputerMatch(page, 'player', 'hard');
  assert.equal(await page.textContent('#score-card-1 p'), 'KI (schwer) (O)', "the computer's card in German");
  const status = page.getByRole('status');
  assert.equal(await status.textContent(), 'Player ist am Zug (X)', 'the default name stays "Player"');
  await clickCells(page, [0]);
  assert.equal(await status.textContent(), 'X in Zeile 1, Spalte 1.');
  assert.equal((await turnLine(page)).text, 'KI (schwer) denkt nach \u2026 (O)');
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.equal(await status.textContent(), 'KI (schwer): O in Zeile 2, Spalte 2. Player ist am Zug (X)');
  await page.keyboard.press('Escape');
  await page.click('#quit-to-main-menu-btn');

  await startPeopleMatch(page, 2);
  await clickCells(page, MOVES.tieOnThree);
  assert.equal(await status.textContent(), 'X in Zeile 3, Spalte 3. UNENTSCHIEDEN!');
  await page.clock.runFor(GAME_OVER_DELAY_MS);
  await page.click('#review-btn');
  await page.getByRole('button', { name: 'Nächster Zug', exact: true }).click();
  assert.equal(await status.textContent(), 'Zug 1 von 9. Bester Zug. Remis bei bestem Spiel.');
}));

test('computers in the seats of a 5×5 match are told by seat and level in German, thinking on the turn line and as they move', () => inGerman(async (page) => {
  await startSeatedMatch(page, ['medium', 'person']);
  const status = page.getByRole('status');
  await clickCells(page, [12]);
  assert.equal(await status.textContent(), 'X in Zeile 3, Spalte 3.');
  assert.equal((await turnLine(page)).text, 'P2 \u00B7 KI (mittel) denkt nach \u2026 (O)');
  assert.equal(await page.textContent('#turn-indicator bdi'), 'P2 \u00B7 KI (mittel)');
  assert.deepEqual(await page.$$eval('.score-card-tag', (tags) => tags.map((tag) => tag.textContent.trim())), ['KI (mittel)']);
  await page.clock.runFor(AI_MOVE_DELAY_MS);
  assert.match(await status.textContent(), /^P2 \u00B7 KI \(mittel\): O in Zeile \d, Spalte \d\. P3 ist am Zug \(\u25B3\)$/);
}));

test('a larger board\'s mistake names its seat where the German sentence puts it, set apart', () => inGerman(async (page) => {
  await startPeopleMatch(page, 3);
  await finishMatch(page, MOVES.seat2WinsOnFive);
  await page.click('#review-btn');
  await page.getByRole('button', { name: 'Erster Fehler', exact: true }).click();
  assert.equal(await page.getByRole('status').textContent(), 'Zug 11 von 12. Fehler: P3 ein Gewinnfeld gelassen.');
  assert.deepEqual(await page.evaluate(() => Array.from(document.getElementById('review-judgement').childNodes,
    (node) => [node.nodeName, node.textContent])), [['#text', 'Fehler: '], ['BDI', 'P3'], ['#text', ' ein Gewinnfeld gelassen']]);
}));

test('the Settings choice overrides the browser\'s language at once, <html lang> with it', () => inGerman(async (page) => {
  assert.deepEqual(await mainMenu(page), { lang: 'de', modes: 'Spielmodi', welcome: 'Willkommen, Player!', choice: 'system' });
  await page.click('#settings-btn');
  const cases = [
    ['en', { lang: 'en', modes: 'Game Modes', welcome: 'Welcome, Player!', choice: 'en' }, 'Language'],
    ['pt_BR', { lang: 'pt-BR', modes: 'Modos de jogo', welcome: 'Bem-vindo, Player!', choice: 'pt_BR' }, 'Idioma'],
    ['system', { lang: 'de', modes: 'Spielmodi', welcome: 'Willkommen, Player!', choice: 'system' }, 'Sprache'],
  ];
  for (const [choice, shown, label] of cases) {
    await page.selectOption('#language-choice', choice);
    assert.deepEqual(await mainMenu(page), shown, choice);
    assert.equal(await page.textContent('label[for="language-choice"]'), label);
    assert.equal(await page.evaluate(() => localStorage.getItem('zorvaneLanguage')), choice);
  }
  const languageNames = await page.$$eval('#language-choice option', (options) => options.map((option) => option.textContent));
  assert.deepEqual(languageNames, ['System', 'English', 'Deutsch', 'Français', 'Español', 'Português (Brasil)']);
}));

test('an unknown stored choice is "System", and Delete All Data erases a choice', () => withCheckedPage(async ({ page }) => {
  assert.deepEqual(await mainMenu(page), { lang: 'fr', modes: 'Modes de jeu', welcome: 'Bienvenue, Player !', choice: 'system' });
  await page.click('#settings-btn');
  await page.selectOption('#language-choice', 'es');
  assert.equal((await mainMenu(page)).modes, 'Modos de juego');
  await page.click('#manage-data-toggle');
  await page.click('#delete-data-btn');
  await page.click('#confirm-delete-btn');
  assert.deepEqual(await mainMenu(page), { lang: 'fr', modes: 'Modes de jeu', welcome: 'Bienvenue, Player !', choice: 'system' });
  assert.equal(await page.evaluate(() => localStorage.getItem('zorvaneLanguage')), null);
}, {
  locale: 'fr-FR',
  beforeLoad: (page) => page.addInitScript(() => {
    if (localStorage.getItem('zorvaneLanguage') === null) localStorage.setItem('zorvaneLanguage', 'tlh');
  }),
}));

/** The same match, saved and downloaded with the clock at the same moment. */
async function exportedMatch(page) {
  await page.clock.pauseAt(new Date('2031-03-04T10:30:00.000Z'));
  await saveMatch(page, 3, MOVES.seat2WinsOnFive);
  await openLibrary(page);
  const [download] = await Promise.all([
    page.waitForEvent('download'), page.click('#replays-list .download-replay-btn[data-index="0"]'),
  ]);
  return download.path();
}

test('a replay exported in German holds the same bytes as in English, and imports in English to the same review', async () => {
  const reviewShown = (page) => page.evaluate(() => ({
    cards: Array.from(document.querySelectorAll('#scores-container bdi'), (name) => name.textContent),
    counter: document.getElementById('review-counter').textContent,
  }));
  let german;
  await inGerman(async (page) => { german = readFileSync(await exportedMatch(page)); });
  await withCheckedPage(async ({ page }) => {
    const english = readFileSync(await exportedMatch(page));
    assert.deepEqual(german, english, 'the file is data, never translated');
    assert.match(german.toString('utf8'), /"playerNames": \[\s*"Player",\s*"P2",\s*"P3"\s*\]/);
    await page.click('#replays-list .delete-replay-btn[data-index="0"]');
    await openReplayFile(page, { name: 'replay.json', mimeType: 'application/json', buffer: german });
    assert.deepEqual(await reviewShown(page), { cards: ['Player', 'P2', 'P3'], counter: 'Move 0 / 12' });
  }, { locale: 'en-US' });
});
