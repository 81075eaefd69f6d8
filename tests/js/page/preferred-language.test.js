import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PAGE_LANGUAGES } from '../../../records/language-choice.js';
import { bestLanguage } from '../../../page/preferred-language.js';

const CASES = [
  [['de-DE'], 'de'],
  [['de-AT', 'en-US'], 'de'],
  [['pt-BR'], 'pt_BR'],
  [['pt'], 'pt_BR'],
  [['pt-PT'], 'pt_BR'],
  [['fr-CA', 'de'], 'fr'],
  [['es-419'], 'es'],
  [['nl-NL', 'es-ES', 'de-DE'], 'es'],
  [['en-GB', 'de-DE'], 'en'],
  [['nl-NL', 'ja'], 'en'],
  [[], 'en'],
  [['DE-de'], 'de'],
];

for (const [preferred, expected] of CASES) {
  test(`${JSON.stringify(preferred)} picks ${expected}`, () => {
    assert.equal(bestLanguage(preferred, PAGE_LANGUAGES), expected);
  });
}

test('a region the page speaks is taken over the first of its language', () => {
  assert.equal(bestLanguage(['pt-BR'], ['en', 'pt_PT', 'pt_BR']), 'pt_BR');
  assert.equal(bestLanguage(['pt-AO'], ['en', 'pt_PT', 'pt_BR']), 'pt_PT');
});
