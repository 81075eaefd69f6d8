import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const BUILD_SCRIPT = fileURLToPath(new URL('../../../tools/build-page.mjs', import.meta.url));
const SERVED = [
  'fonts/inter-400.woff2', 'fonts/inter-600.woff2', 'fonts/inter-700.woff2', 'fonts/inter-900.woff2',
  'hard-search-worker.js', 'icon.png', 'index.html', 'main.js', 'styles.css',
];

const VERSION = '4.5.6';

const scratch = mkdtempSync(join(tmpdir(), 'page-build-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

function runBuild(outDir) {
  return spawnSync(process.execPath, [BUILD_SCRIPT, outDir, VERSION], { encoding: 'utf8' });
}

function buildInto(name) {
  const outDir = join(scratch, name);
  execFileSync(process.execPath, [BUILD_SCRIPT, outDir, VERSION], { encoding: 'utf8' });
  return outDir;
}

function listFiles(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? listFiles(path) : [path];
  });
}

function servedFiles(dir) {
  return listFiles(dir).map((path) => relative(dir, path).split('\\').join('/')).sort();
}

function sha256Source(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

const first = buildInto('first');
const html = readFileSync(join(first, 'index.html'), 'utf8');

test('the output holds exactly the served files', () => {
  assert.deepEqual(servedFiles(first), SERVED);
  assert.equal(statSync(join(first, 'styles.css')).size, 0);
  assert.equal(statSync(join(first, 'main.js')).size, 0);
});

test('the same input gives the same bytes', () => {
  const second = buildInto('second');
  for (const key of SERVED) {
    assert.ok(readFileSync(join(first, key)).equals(readFileSync(join(second, key))), `${key} differs`);
  }
});

test('the policy pins the one inline style sheet and the one inline script by hash', () => {
  const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((match) => match[1]);
  const scripts = [...html.matchAll(/<script type="module">([\s\S]*?)<\/script>/g)].map((match) => match[1]);
  assert.equal(styles.length, 1);
  assert.equal(scripts.length, 1);
  assert.equal((html.match(/<script/g) ?? []).length, 1);
  const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
  const directives = new Map(policy.split('; ').map((directive) => {
    const [name, ...sources] = directive.split(' ');
    return [name, sources.join(' ')];
  }));
  assert.equal(directives.get('default-src'), "'none'");
  assert.equal(directives.get('script-src'), sha256Source(scripts[0]));
  assert.equal(directives.get('style-src'), sha256Source(styles[0]));
  assert.equal(directives.get('font-src'), "'self'");
  assert.equal(directives.get('worker-src'), "'self'");
  assert.equal(directives.get('img-src'), "'self' data:");
  assert.equal(directives.get('connect-src'), undefined);
});

test('the About dialog shows the icon the desktop entry names, served beside the page', () => {
  const icon = readFileSync(fileURLToPath(new URL('../../../packaging/icons/128x128/com.zorvane.Zorvane.png', import.meta.url)));
  assert.deepEqual(readFileSync(join(first, 'icon.png')), icon);
  assert.match(html, /<img id="about-icon" src="\/icon.png"/);
});

test('the worker script is one classic script that loads nothing, and the page names it', () => {
  const worker = readFileSync(join(first, 'hard-search-worker.js'), 'utf8');
  assert.match(worker, /^\(\(\)=>\{/, 'bundled whole as a classic script');
  assert.doesNotMatch(worker, /\bimport\b|importScripts|https?:\/\//);
  assert.ok(html.includes('"/hard-search-worker.js"'), 'the page starts it by its served path');
});

test('the policy comes before anything else in the head', () => {
  assert.match(html, /<head>\s*<meta http-equiv="Content-Security-Policy"/);
});

test('the document references nothing outside itself but its own fonts and icon', () => {
  const withoutComments = html.replace(/\/\*[\s\S]*?\*\//g, '');
  assert.doesNotMatch(withoutComments, /https?:\/\/|@import/);
  const references = [...html.matchAll(/\s(?:src|href)="([^"]*)"/g)].map((match) => match[1]);
  assert.deepEqual(references, ['/icon.png']);
  const fontUrls = [...html.matchAll(/url\(([^)]*)\)/g)].map((match) => match[1]).sort();
  assert.deepEqual(fontUrls, SERVED.filter((key) => key.startsWith('fonts/')).map((key) => `/${key}`));
});

test('a folder holding other files is refused, not cleaned', () => {
  const outDir = buildInto('stray');
  writeFileSync(join(outDir, 'notes.txt'), 'keep me');
  const run = runBuild(outDir);
  assert.notEqual(run.status, 0);
  assert.match(run.stderr, /notes\.txt/);
  assert.equal(readFileSync(join(outDir, 'notes.txt'), 'utf8'), 'keep me');
});

test('a missing output folder or version is a usage error, and so is a version that is not one', () => {
  for (const args of [[], [join(scratch, 'no-version')], [join(scratch, 'bad-version'), '1.0.0 <b>']]) {
    const run = spawnSync(process.execPath, [BUILD_SCRIPT, ...args], { encoding: 'utf8' });
    assert.notEqual(run.status, 0, args.join(' '));
    assert.match(run.stderr, /usage: node tools\/build-page\.mjs <outdir> <version>/);
  }
});

test('the About dialog says the version the build was given', () => {
  assert.match(html, new RegExp(`<p id="about-version"[^>]*>Version ${VERSION.replaceAll('.', '\\.')}</p>`));
  assert.doesNotMatch(html, /@version/);
});

test('a broken catalogue stops the build, naming the file and the message, and writes no page', () => {
  const cases = [
    ['bad syntax', 'msgid "Start"\nmsgstr "Los\n', /de\.po/],
    ['a placeholder missing', 'msgid "Move {position} / {count}"\nmsgstr "Zug {position}"\n', /"Zug \{position\}" must hold the placeholders of "Move \{position\} \/ \{count\}"/],
  ];
  for (const [what, body, said] of cases) {
    const poDir = mkdtempSync(join(scratch, 'po-'));
    writeFileSync(join(poDir, 'de.po'), `msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n${body}`);
    const outDir = join(scratch, `broken-${what.replaceAll(' ', '-')}`);
    const run = spawnSync(process.execPath, [BUILD_SCRIPT, outDir, VERSION, poDir], { encoding: 'utf8' });
    assert.notEqual(run.status, 0, what);
    assert.match(run.stderr, said, what);
    assert.throws(() => readdirSync(outDir), { code: 'ENOENT' }, `${what}: no page is written`);
  }
});

test('the page carries each catalogue of po/, keyed by its English', () => {
  assert.ok(html.includes('"Spielmodi"') && html.includes('"Modes de jeu"') && html.includes('"Modos de jogo"'));
});
