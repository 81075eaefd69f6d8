import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PAGE_LANGUAGES } from '../../../records/language-choice.js';
import {
  CatalogueError, catalogueLanguages, compileCatalogues, placeholderFaults, readEntries, templateText,
} from '../../../tools/catalogues.mjs';
import { extractMessages, placeholdersOf, PO_DIR, TEMPLATE_PATH } from '../../../tools/messages.mjs';

const TRANSLATED_LANGUAGES = PAGE_LANGUAGES.slice(1);

test('the template holds exactly the messages the sources hold', () => {
  assert.equal(readFileSync(TEMPLATE_PATH, 'utf8'), templateText(extractMessages()),
    'po/zorvane.pot is out of date: run node tools/update-pot.mjs');
});

test('the Settings choice offers the languages that have a catalogue, English first', () => {
  assert.deepEqual(catalogueLanguages().sort(), [...TRANSLATED_LANGUAGES].sort());
});

for (const language of TRANSLATED_LANGUAGES) {
  describe(`the ${language} catalogue`, () => {
    const path = join(PO_DIR, `${language}.po`);
    const entries = new Map(readEntries(path).map((entry) => [entry.id, entry]));
    for (const { id, plural } of extractMessages()) {
      test(`translates ${JSON.stringify(id)} with its placeholders`, () => {
        const entry = entries.get(id);
        assert.ok(entry, 'the message is in the catalogue');
        assert.equal(entry.plural, plural, 'a plural in the template is a plural here');
        assert.ok(entry.forms.length >= (plural === undefined ? 1 : 2), 'every form is there');
        assert.ok(entry.forms.every((form) => form.trim() !== ''), 'every form is translated');
        assert.deepEqual(placeholderFaults(path, [entry]), [], `placeholders: ${placeholdersOf(plural ?? id)}`);
      });
    }
  });
}

describe('a broken catalogue stops the build', () => {
  const HEADER = 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n"Plural-Forms: nplurals=2; plural=(n != 1);\\n"\n\n';
  const cases = [
    ['bad syntax', 'msgid "Start"\nmsgstr "Los\n'],
    ['a placeholder missing', 'msgid "Move {position} / {count}"\nmsgstr "Zug {position}"\n'],
    ['a placeholder renamed', 'msgid "Move {position} / {count}"\nmsgstr "Zug {position} / {anzahl}"\n'],
    ['a plural form with a placeholder too many', 'msgid "{count} saved replay"\nmsgid_plural "{count} saved replays"\n'
      + 'msgstr[0] "{count} Replay {name}"\nmsgstr[1] "{count} Replays"\n'],
  ];
  for (const [what, body] of cases) {
    test(`with ${what}`, () => {
      const dir = mkdtempSync(join(tmpdir(), 'zorvane-po-'));
      writeFileSync(join(dir, 'xx.po'), HEADER + body);
      assert.throws(() => compileCatalogues(dir), CatalogueError);
    });
  }

  test('while a sound one compiles, its singular free to say "one" in words', () => {
    const dir = mkdtempSync(join(tmpdir(), 'zorvane-po-'));
    writeFileSync(join(dir, 'xx.po'), `${HEADER}msgid "{count} saved replay"\nmsgid_plural "{count} saved replays"\n`
      + 'msgstr[0] "ein Replay"\nmsgstr[1] "{count} Replays"\n\nmsgid "Start"\nmsgstr ""\n');
    assert.deepEqual(compileCatalogues(dir), { xx: { messages: { '{count} saved replay': ['ein Replay', '{count} Replays'] } } });
  });
});
