// The page's language in the real window: the user's locale, and the Settings choice over it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { inOneRun, makeUserHome, startXvfb } from './desktop-session.js';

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
