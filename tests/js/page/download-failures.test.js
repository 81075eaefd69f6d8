import { test } from 'node:test';
import assert from 'node:assert/strict';
import { englishText } from '../../../game/message.js';
import { downloadFailureText, openRefusalText } from '../../../page/download-failures.js';

test('the failure message names the file and the reason, whatever detail arrived', () => {
  const cases = [
    [{ fileName: 'zorvane-replay-2026-12-15.json', reason: 'the disk is full' },
      'Could not save zorvane-replay-2026-12-15.json: the disk is full.'],
    [{ fileName: 'r.json', reason: 'Read-only file system.' }, 'Could not save r.json: Read-only file system.'],
    [{ fileName: 'r.json', reason: '  ends in dots...  ' }, 'Could not save r.json: ends in dots.'],
    [{ fileName: 'r.json' }, 'Could not save r.json.'],
    [{ fileName: 'r.json', reason: '   ' }, 'Could not save r.json.'],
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
