import { test } from 'node:test';
import assert from 'node:assert/strict';
import { englishText } from '../../../game/message.js';
import { downloadFailureText, openRefusalText } from '../../../page/download-failures.js';
import { hostReason } from '../../../page/host-reason.js';
import { installCatalogues, setLanguage, t } from '../../../page/translation.js';
import { cannotKeepText } from '../../../records/record-notices.js';
import { compileCatalogues } from '../../../tools/catalogues.mjs';

test('the failure message names the file and the reason, whatever detail arrived', () => {
  const cases = [
    [{ fileName: 'zorvane-replay-2026-12-15.json', reason: 'the disk is full' },
      'Could not save zorvane-replay-2026-12-15.json: the disk is full.'],
    [{ fileName: 'r.json', reason: 'Read-only file system.' }, 'Could not save r.json: Read-only file system.'],
    [{ fileName: 'r.json', reason: '  ends in dots...  ' }, 'Could not save r.json: ends in dots.'],
    [{ fileName: 'r.json' }, 'Could not save r.json.'],
    [{ fileName: 'r.json', reason: '   ' }, 'Could not save r.json.'],
    [{ fileName: 'r.json', reason: { id: 'every name like {name} is taken in {folder}', params: { name: 'r.json', folder: '/d.' } } },
      'Could not save r.json: every name like r.json is taken in /d..'],
    [{ fileName: 'r.json', reason: { id: 'unknown error', params: [] } }, 'Could not save r.json.'],
    [{ reason: 'no room' }, 'Could not save the replay: no room.'],
    [{ fileName: 7, reason: ['no room'] }, 'Could not save the replay.'],
    [null, 'Could not save the replay.'],
    [undefined, 'Could not save the replay.'],
    ['text', 'Could not save the replay.'],
  ];
  for (const [detail, text] of cases) assert.equal(englishText(downloadFailureText(detail)), text, JSON.stringify(detail));
});

test('a refused file is named with the reason the host gave, in the same words', () => {
  const cases = [
    [{ fileName: 'x.json', reason: 'it is not a regular file' }, 'Could not open x.json: it is not a regular file.'],
    [{ fileName: '<b>x</b>.json', reason: 'it does not exist.' }, 'Could not open <b>x</b>.json: it does not exist.'],
    [{ fileName: '' }, 'Could not open the replay.'],
    [null, 'Could not open the replay.'],
  ];
  for (const [detail, text] of cases) assert.equal(englishText(openRefusalText(detail)), text, JSON.stringify(detail));
});

test('the host\'s own reasons are shown in the language chosen, with its values in place', (context) => {
  installCatalogues(compileCatalogues());
  setLanguage('de');
  context.after(() => setLanguage('en'));
  const lowSpace = { id: 'the disk has less than {megabytes} MB free', params: { megabytes: 12 } };
  const cases = [
    [t(openRefusalText({ fileName: 'x.json', reason: { id: 'it is not a regular file', params: {} } })),
      'x.json konnte nicht geöffnet werden: keine normale Datei.'],
    [t(downloadFailureText({ fileName: 'r.json', reason: 'Kein Speicherplatz.' })),
      'r.json konnte nicht gespeichert werden: Kein Speicherplatz.'],
    [t(cannotKeepText(hostReason(lowSpace))),
      'Speichern derzeit nicht möglich: weniger als 12 MB frei auf dem Datenträger.'],
  ];
  for (const [shown, expected] of cases) assert.equal(shown, expected);
});
