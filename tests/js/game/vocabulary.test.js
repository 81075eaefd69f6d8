import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { readdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { SEAT_SYMBOLS } from './fakes.js';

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

/**
 * What the page may hand the match: where it draws, its timers, chance and a clock, the computer players and
 * each seat's symbol.
 */
const MANAGER_DEPENDENCIES = ['view', 'scheduler', 'random', 'now', 'computer', 'seatSymbols'];

/** Plain data all the way down: no function, no Promise, no instance of a class to call back through. */
function isPlainData(value) {
  if (typeof value === 'function') return false;
  if (value === null || typeof value !== 'object') return true;
  const prototype = Object.getPrototypeOf(value);
  return (prototype === Object.prototype || prototype === Array.prototype) && Object.values(value).every(isPlainData);
}

test('the match takes no page callback: it reads only the parts it draws, times and plays with', async () => {
  const { GameManager } = await import('../../../game/game-manager.js');
  const read = new Set();
  const given = {
    view: { draw() {}, showGameOver() {} }, scheduler: { setTimeout() {}, clearTimeout() {} }, seatSymbols: SEAT_SYMBOLS,
  };
  new GameManager(new Proxy(given, {
    get(target, name) {
      read.add(name);
      return target[name];
    },
  }));
  assert.ok(read.has('view'), 'the check sees what the manager reads');
  assert.deepEqual([...read].filter((name) => !MANAGER_DEPENDENCIES.includes(name)), []);
});

test('what the match hands the page, snapshots and events, is plain data, with no Promise or function in it', async () => {
  const { GameManager, GAME_OVER_DELAY_MS } = await import('../../../game/game-manager.js');
  const { FakeScheduler } = await import('./fakes.js');
  const handed = [];
  const scheduler = new FakeScheduler();
  const view = { draw: (snapshot) => handed.push(snapshot), showGameOver: (snapshot) => handed.push(snapshot) };
  const manager = new GameManager({ view, scheduler, random: () => 0, seatSymbols: SEAT_SYMBOLS });
  manager.subscribe((event) => handed.push(event));
  manager.startMatch({ gameMode: 'pvp', numPlayers: 2 });
  for (const cell of [0, 3, 1]) manager.handleCellClick(cell);
  manager.undoMove();
  manager.showHint();
  for (const cell of [1, 4, 2]) manager.handleCellClick(cell);
  scheduler.advance(GAME_OVER_DELAY_MS);
  manager.enterReview();
  manager.stepReview('next');
  const kinds = new Set(handed.map((item) => item.type ?? 'snapshot'));
  assert.deepEqual([...kinds].sort(), ['hintShown', 'matchEnded', 'matchStarted', 'moveMade', 'movesTakenBack', 'snapshot']);
  assert.deepEqual(handed.filter((item) => !isPlainData(item) || !Object.isFrozen(item)), []);
});

test('no module of game/ waits on an answer: none holds a Promise, await or then', async () => {
  const sources = (await readdir(`${ROOT}game`)).filter((name) => name.endsWith('.js'));
  assert.ok(sources.includes('game-manager.js'), 'the check reads the match');
  const waiting = sources.filter((name) => /\bPromise\b|\bawait\b|\.then\(/.test(readFileSync(`${ROOT}game/${name}`, 'utf8')));
  assert.deepEqual(waiting, []);
});
