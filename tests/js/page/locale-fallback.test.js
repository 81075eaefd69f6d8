// Dates, numbers and plurals under any locale the page is handed: a locale Intl cannot read ("C", "", a garbled
// name, a language it has no data for) gives way to the language shown, then English; a readable one is followed
// even where it is not the language shown, as an en-GB player reading the English page writes the day first.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formatDateTime, installCatalogues, setLanguage, t, tn } from '../../../page/translation.js';

/* The zone is fixed so that the hour below is the same on every machine. */
process.env.TZ = 'UTC';

const MOMENT = new Date(Date.UTC(2031, 2, 4, 22, 30, 5));
const NUMBER = 1234.5;
const NO_REPLAYS = 0;
const SINGULAR = '{count} saved replay';
const PLURAL = '{count} saved replays';
const plural = (singular, plural) => ({ messages: { [SINGULAR]: [singular, plural] } });
const CATALOGUES = {
  de: plural('{count} Replay', '{count} Replays'),
  es: plural('{count} repetición', '{count} repeticiones'),
  fr: plural('{count} replay enregistré', '{count} replays enregistrés'),
  pt_BR: plural('{count} replay salvo', '{count} replays salvos'),
};

/** How each language shown writes the fixed number and names no replays: French and Portuguese in the singular. */
const SHOWN = {
  en: { number: '1,234.5', plural: '0 saved replays' },
  de: { number: '1.234,5', plural: '0 Replays' },
  es: { number: '1234,5', plural: '0 repeticiones' },
  fr: { number: '1\u202f234,5', plural: '0 replay enregistré' },
  pt_BR: { number: '1.234,5', plural: '0 replay salvo' },
};

const DATES = {
  en: '3/4/2031, 10:30:05 PM',
  enGB: '04/03/2031, 22:30:05',
  enAU: '04/03/2031, 10:30:05 pm',
  de: '4.3.2031, 22:30:05',
  es: '4/3/2031, 22:30:05',
  esMX: '4/3/2031, 10:30:05 p.m.',
  fr: '04/03/2031 22:30:05',
  frCA: '2031-03-04 22 h 30 min 05 s',
  ptBR: '04/03/2031, 22:30:05',
};

// [language chosen, locale given, the language then shown, the date written]
const CASES = [
  ['en', 'en-GB', 'en', DATES.enGB],
  ['en', 'en-AU', 'en', DATES.enAU],
  ['es', 'es-MX', 'es', DATES.esMX],
  ['fr', 'fr-CA', 'fr', DATES.frCA],
  ['de', 'de-DE', 'de', DATES.de],
  ['de', undefined, 'de', DATES.de],
  ['tlh', 'en-GB', 'en', DATES.enGB],
  ['de', 'C', 'de', DATES.de],
  ['fr', 'C.UTF-8', 'fr', DATES.fr],
  ['en', 'POSIX', 'en', DATES.en],
  ['pt_BR', 'xx_@@.!', 'pt_BR', DATES.ptBR],
  ['es', '', 'es', DATES.es],
  ['de', 'xx', 'de', DATES.de],
  ['C', 'C', 'en', DATES.en],
  ['', '', 'en', DATES.en],
];

test('each date, number and plural is written in the locale given when it is readable, else in the language shown', () => {
  installCatalogues(CATALOGUES);
  for (const [chosen, locale, shown, date] of CASES) {
    const what = `${JSON.stringify(chosen)} with ${JSON.stringify(locale)}`;
    setLanguage(chosen, locale);
    assert.equal(formatDateTime(MOMENT), date, `${what}: the date`);
    assert.equal(t('{value}', { value: NUMBER }), SHOWN[shown].number, `${what}: the number`);
    assert.equal(tn(SINGULAR, PLURAL, NO_REPLAYS), SHOWN[shown].plural, `${what}: the plural`);
  }
});
