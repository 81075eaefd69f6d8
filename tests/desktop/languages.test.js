// The page's language in the real window: the user's locale, and the Settings choice over it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { eventually, inOneRun, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

const READ_MAIN_MENU = `return {
  lang: document.documentElement.lang,
  modes: document.getElementById('modes-btn').textContent,
  settings: document.getElementById('settings-btn').textContent,
  choice: document.getElementById('language-choice').value,
};`;

const LOCALES = [
  { locale: { LANG: 'de_DE.UTF-8' }, lang: 'de', modes: 'Spielmodi', settings: 'Einstellungen' },
  { locale: { LANG: 'en_GB.UTF-8', LANGUAGE: 'fr_CA:en' }, lang: 'fr', modes: 'Modes de jeu', settings: 'Paramètres' },
  { locale: { LC_ALL: 'pt_PT.UTF-8', LANG: 'de_DE.UTF-8' }, lang: 'pt-BR', modes: 'Modos de jogo', settings: 'Configurações' },
  { locale: { LANG: 'C.UTF-8' }, lang: 'en', modes: 'Game Modes', settings: 'Settings' },
];

const WINDOW_TITLE = 'Zorvane';

/** Opens the library's "Open" and answers the chooser's title once it shows, then closes it with Escape. */
async function chooserTitle(session, display) {
  const env = { ...process.env, DISPLAY: display };
  await session.evaluate(`document.getElementById('replays-btn').click();
    document.getElementById('import-replay-btn').click();`);
  const title = await eventually(async () => (await session.toplevels()).find((shown) => shown !== WINDOW_TITLE),
    'the file chooser');
  const [chooser] = spawnSync('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], { env, encoding: 'utf8' })
    .stdout.split('\n').filter(Boolean);
  /* Not --sync: the second chooser opens under the pointer, and xdotool would wait for a move that never comes. */
  execFileSync('xdotool', ['mousemove', '--window', chooser, '20', '20'], { env });
  execFileSync('xdotool', ['windowfocus', '--sync', chooser], { env });
  execFileSync('xdotool', ['key', 'Escape'], { env });
  await eventually(async () => (await session.toplevels()).length === 1, 'the file chooser to close');
  await session.evaluate(`document.querySelector('#replays-modal .close-modal-btn').click();`);
  return title;
}

for (const { locale, lang, modes, settings } of LOCALES) {
  test(`${JSON.stringify(locale)} shows the main menu in ${lang}`, async () => {
    const user = { ...makeUserHome(), locale };
    assert.deepEqual(await inOneRun(user, xvfb.display, READ_MAIN_MENU), { lang, modes, settings, choice: 'system' });
  });
}

test('a language chosen in Settings overrides the locale at once and in the next run, and "System" gives it back', async () => {
  const user = { ...makeUserHome(), locale: { LANG: 'de_DE.UTF-8' } };
  const choose = (value) => `
    const choice = document.getElementById('language-choice');
    choice.value = ${JSON.stringify(value)};
    choice.dispatchEvent(new Event('change'));
    while (localStorage.getItem('zorvaneLanguage') !== ${JSON.stringify(value)}) await new Promise((resolve) => setTimeout(resolve, 50));
    ${READ_MAIN_MENU}`;
  const spanish = { lang: 'es', modes: 'Modos de juego', settings: 'Ajustes', choice: 'es' };
  assert.deepEqual(await inOneRun(user, xvfb.display, choose('es')), spanish);
  assert.deepEqual(await inOneRun(user, xvfb.display, READ_MAIN_MENU), spanish);
  assert.deepEqual(await inOneRun(user, xvfb.display, choose('system')),
    { lang: 'de', modes: 'Spielmodi', settings: 'Einstellungen', choice: 'system' });
});

test('the window\'s own file chooser speaks the locale, then the language chosen in Settings', async () => {
  const session = await launchHarness({ ...makeUserHome(), locale: { LANG: 'de_DE.UTF-8' } }, xvfb.display);
  try {
    assert.equal(await chooserTitle(session, xvfb.display), 'Datei öffnen');
    await session.evaluate(`const choice = document.getElementById('language-choice');
      choice.value = 'fr';
      choice.dispatchEvent(new Event('change'));`);
    assert.equal(await chooserTitle(session, xvfb.display), 'Ouvrir un fichier');
  } finally {
    await session.quit();
  }
});
