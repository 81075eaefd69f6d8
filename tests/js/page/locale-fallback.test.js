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

/** How each language shown names no replays: French and Portuguese in the singular. */
const SHOWN_PLURAL = {
  en: '0 saved replays',
  de: '0 Replays',
  es: '0 repeticiones',
  fr: '0 replay enregistré',
  pt_BR: '0 replay salvo',
};

/*
 * Intl's own writing in the locale each case expects, named in the table: the ICU a machine carries decides the
 * exact strings (Debian 12's writes es-MX's hours as es does), so the table fixes which locale is followed, not
 * the characters. The pairs below differ under every ICU, so a page that wrote dates in the language shown,
 * or took the locale given for numbers, fails here whatever the machine.
 */
const dateIn = (locale) => MOMENT.toLocaleString(locale);
const numberIn = (language) => new Intl.NumberFormat(language.replace('_', '-')).format(NUMBER);
const TELLING_PAIRS = [['en-GB', 'en'], ['en-AU', 'en'], ['fr-CA', 'fr'], ['de', 'en']];

// [language chosen, locale given, the language then shown, the locale the date is written in]
const CASES = [
  ['en', 'en-GB', 'en', 'en-GB'],
  ['en', 'en-AU', 'en', 'en-AU'],
  ['es', 'es-MX', 'es', 'es-MX'],
  ['fr', 'fr-CA', 'fr', 'fr-CA'],
  ['de', 'de-DE', 'de', 'de-DE'],
  ['de', undefined, 'de', 'de'],
  ['tlh', 'en-GB', 'en', 'en-GB'],
  ['de', 'C', 'de', 'de'],
  ['fr', 'C.UTF-8', 'fr', 'fr'],
  ['en', 'POSIX', 'en', 'en'],
  ['pt_BR', 'xx_@@.!', 'pt_BR', 'pt-BR'],
  ['es', '', 'es', 'es'],
  ['de', 'xx', 'de', 'de'],
  ['C', 'C', 'en', 'en'],
  ['', '', 'en', 'en'],
  ['fr', 'en-GB', 'fr', 'en-GB'],
];

test('the locales the table tells apart are written differently on this machine', () => {
  for (const [locale, other] of TELLING_PAIRS) assert.notEqual(dateIn(locale), dateIn(other), `${locale} and ${other}`);
  assert.notEqual(numberIn('de'), numberIn('en'));
});

test('each date, number and plural is written in the locale given when it is readable, else in the language shown', () => {
  installCatalogues(CATALOGUES);
  for (const [chosen, locale, shown, dateLocale] of CASES) {
    const what = `${JSON.stringify(chosen)} with ${JSON.stringify(locale)}`;
    setLanguage(chosen, locale);
    assert.equal(formatDateTime(MOMENT), dateIn(dateLocale), `${what}: the date`);
    assert.equal(t('{value}', { value: NUMBER }), numberIn(shown), `${what}: the number`);
    assert.equal(tn(SINGULAR, PLURAL, NO_REPLAYS), SHOWN_PLURAL[shown], `${what}: the plural`);
  }
});
