import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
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
  'game/vocabulary.js', 'game/seat-names.js', 'game/review.js', 'records/replay-check.js', 'records/replay-record.js',
  'records/replays.js', 'records/stored-records.js',
];

for (const entry of LIGHT_MODULES) {
  test(`importing ${entry} does not load the computer opponent`, async () => {
    assert.ok(!(await moduleGraph(entry)).includes(COMPUTER_OPPONENT));
  });
}

test('the vocabulary imports nothing at all', async () => {
  assert.deepEqual(await moduleGraph('game/vocabulary.js'), ['game/vocabulary.js']);
});

/** Each folder may import only from itself and the folders after it. */
const LAYERS = ['page', 'records', 'game'];

function layerOf(path) {
  return LAYERS.indexOf(path.split('/')[0]);
}

/** Every import between project files under game/ and records/, as [importer, imported]. */
async function lowerLayerImports() {
  const entryPoints = (await readdir(ROOT, { recursive: true }))
    .filter((path) => /^(game|records)\/[^/]+\.js$/.test(path));
  const { metafile } = await build({
    entryPoints, absWorkingDir: ROOT, bundle: true, write: false, metafile: true, format: 'esm', outdir: 'out',
    logLevel: 'silent',
  });
  return Object.entries(metafile.inputs)
    .flatMap(([importer, { imports }]) => imports.map(({ path }) => [importer, path]))
    .filter(([importer]) => layerOf(importer) > 0);
}

test('game/ imports neither records/ nor page/, and records/ does not import page/', async () => {
  const imports = await lowerLayerImports();
  assert.ok(imports.some(([importer, imported]) => importer.startsWith('records/') && imported.startsWith('game/')),
    'the check sees the imports between folders');
  const upward = imports.filter(([importer, imported]) => layerOf(imported) < layerOf(importer));
  assert.deepEqual(upward, []);
});
