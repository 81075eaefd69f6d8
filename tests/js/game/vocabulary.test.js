import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

const ROOT = fileURLToPath(new URL('../../..', import.meta.url));
const COMPUTER_OPPONENT = 'game/ai.js';

/** Every source file that importing `entry` loads, as paths from the project root. */
async function moduleGraph(entry) {
  const { metafile } = await build({
    entryPoints: [entry], absWorkingDir: ROOT, bundle: true, write: false, metafile: true, format: 'esm', logLevel: 'silent',
  });
  return Object.keys(metafile.inputs);
}

test('the match manager loads the computer opponent, so the graph check can see it', async () => {
  assert.ok((await moduleGraph('game/game-manager.js')).includes(COMPUTER_OPPONENT));
});

const LIGHT_MODULES = [
  'game/vocabulary.js', 'game/seat-names.js', 'records/replay-check.js', 'records/replay-record.js',
  'records/replays.js', 'records/review.js', 'records/stored-records.js',
];

for (const entry of LIGHT_MODULES) {
  test(`importing ${entry} does not load the computer opponent`, async () => {
    assert.ok(!(await moduleGraph(entry)).includes(COMPUTER_OPPONENT));
  });
}

test('the vocabulary imports nothing at all', async () => {
  assert.deepEqual(await moduleGraph('game/vocabulary.js'), ['game/vocabulary.js']);
});
