#!/usr/bin/env node
// Assembles the served page: one index.html with its style sheet and script
// inline and pinned by a content security policy, the translations from po/
// bundled into the script, the program's version in
// its About dialog, the hard search's worker script, the two empty legacy
// files, the typeface and the program's icon, which the About dialog shows.
// Usage: node tools/build-page.mjs <outdir> <version> [catalogue folder, po/ by default]

import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, resolve, sep } from 'node:path';
import { build } from 'esbuild';
import { compileCatalogues } from './catalogues.mjs';
import { PO_DIR, ROOT } from './messages.mjs';

const PAGE_DIR = join(ROOT, 'page');
const TAILWIND_BIN = join(ROOT, 'node_modules', '.bin', 'tailwindcss');
const FONT_DIR = join(ROOT, 'node_modules', '@fontsource', 'inter', 'files');
const FONT_WEIGHTS = [400, 600, 700, 900];
const EMPTY_FILES = ['styles.css', 'main.js'];
/** Loaded by the page as a classic worker at this path (page/app.js names it). */
const WORKER = Object.freeze({ source: join(PAGE_DIR, 'hard-search-worker.js'), key: 'hard-search-worker.js' });
/** The icon the desktop entry names, at the size the About dialog shows it on a doubled display. */
const ICON = Object.freeze({
  source: join(ROOT, 'packaging', 'icons', '128x128', 'com.zorvane.Zorvane.png'), key: 'icon.png',
});

const PLACEHOLDERS = Object.freeze({
  csp: '<!-- @content-security-policy -->',
  style: '<!-- @style -->',
  script: '<!-- @script -->',
  version: '<!-- @version -->',
});
const USAGE = 'usage: node tools/build-page.mjs <outdir> <version> [catalogue folder]';
/** The build's version, as CMake's project version gives it: dotted numbers. */
const VERSION_PATTERN = /^\d+(\.\d+){0,3}$/;

class BuildError extends Error {}

function fontTargets() {
  return FONT_WEIGHTS.map((weight) => ({
    source: join(FONT_DIR, `inter-latin-${weight}-normal.woff2`),
    key: `fonts/inter-${weight}.woff2`,
  }));
}

function servedKeys() {
  return ['index.html', WORKER.key, ICON.key, ...EMPTY_FILES, ...fontTargets().map((font) => font.key)];
}

/** The page imports its translations by this name; the build reads them from po/ and bundles them. */
const CATALOGUES_MODULE = 'zorvane:catalogues';

function cataloguesPlugin(catalogues) {
  return {
    name: 'catalogues',
    setup(plugin) {
      plugin.onResolve({ filter: /^zorvane:catalogues$/ }, () => ({ path: CATALOGUES_MODULE, namespace: 'catalogues' }));
      plugin.onLoad({ filter: /.*/, namespace: 'catalogues' }, () => ({ contents: JSON.stringify(catalogues), loader: 'json' }));
    },
  };
}

/** @param {string} entryPoint @param {'esm' | 'iife'} format @param {string} target @param {object} [catalogues] */
async function bundleScript(entryPoint, format, target, catalogues = {}) {
  const result = await build({
    plugins: [cataloguesPlugin(catalogues)],
    entryPoints: [entryPoint],
    bundle: true,
    format,
    minify: true,
    target: [target],
    legalComments: 'none',
    write: false,
    logLevel: 'silent',
  });
  return result.outputFiles[0].text.trim();
}

function compileStyles() {
  const run = spawnSync(TAILWIND_BIN, ['-c', 'tailwind.config.js', '-i', 'page/page.css', '--minify'], {
    cwd: ROOT,
    encoding: 'utf8',
    env: { ...process.env, BROWSERSLIST_IGNORE_OLD_DATA: '1' },
  });
  if (run.error) throw new BuildError(`cannot run tailwindcss: ${run.error.message}`);
  if (run.status !== 0) throw new BuildError(`tailwindcss failed:\n${run.stderr}`);
  return run.stdout.trim();
}

/** An inline element's text must not be able to close the element early. */
function refuseEarlyClose(text, tagName) {
  if (text.toLowerCase().includes(`</${tagName}`)) {
    throw new BuildError(`the inline ${tagName} contains "</${tagName}" and would end early`);
  }
}

function sha256Source(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

function contentSecurityPolicy(style, script) {
  return [
    "default-src 'none'",
    `script-src ${sha256Source(script)}`,
    `style-src ${sha256Source(style)}`,
    "font-src 'self'",
    /* A source naming the worker's path would need the page's origin, which differs between the host and
       the tests; the page starts no other worker, and the policy still refuses every other origin. */
    "worker-src 'self'",
    "img-src 'self' data:",
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
}

function fillPlaceholder(html, placeholder, replacement) {
  const parts = html.split(placeholder);
  if (parts.length !== 2) {
    throw new BuildError(`page/index.html must hold "${placeholder}" exactly once`);
  }
  return parts.join(replacement);
}

function assembleDocument(style, script, version) {
  refuseEarlyClose(style, 'style');
  refuseEarlyClose(script, 'script');
  let html = readFileSync(join(PAGE_DIR, 'index.html'), 'utf8');
  html = fillPlaceholder(html, PLACEHOLDERS.version, version);
  const csp = contentSecurityPolicy(style, script);
  html = fillPlaceholder(html, PLACEHOLDERS.csp, `<meta http-equiv="Content-Security-Policy" content="${csp}">`);
  html = fillPlaceholder(html, PLACEHOLDERS.style, `<style>${style}</style>`);
  return fillPlaceholder(html, PLACEHOLDERS.script, `<script type="module">${script}</script>`);
}

function listFiles(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? listFiles(path) : [path];
  });
}

/** The output must hold the served files and nothing else, so stray files are refused rather than deleted. */
function refuseStrayFiles(outDir) {
  let existing;
  try {
    existing = listFiles(outDir).map((path) => relative(outDir, path).split(sep).join('/'));
  } catch (error) {
    if (error.code === 'ENOENT') return;
    throw error;
  }
  const expected = new Set(servedKeys());
  const strays = existing.filter((key) => !expected.has(key));
  if (strays.length > 0) {
    throw new BuildError(`${outDir} holds files that are not part of the page: ${strays.join(', ')}`);
  }
}

function writeOutput(outDir, html, workerScript) {
  mkdirSync(join(outDir, 'fonts'), { recursive: true });
  writeFileSync(join(outDir, 'index.html'), html);
  writeFileSync(join(outDir, WORKER.key), workerScript);
  for (const name of EMPTY_FILES) copyFileSync(join(PAGE_DIR, name), join(outDir, name));
  for (const font of fontTargets()) copyFileSync(font.source, join(outDir, font.key));
  copyFileSync(ICON.source, join(outDir, ICON.key));
}

async function main(args) {
  if (args.length !== 2 && args.length !== 3) throw new BuildError(USAGE);
  const [outArg, version, catalogueDir = PO_DIR] = args;
  if (!VERSION_PATTERN.test(version)) throw new BuildError(`"${version}" is not a version number; ${USAGE}`);
  const outDir = resolve(outArg);
  refuseStrayFiles(outDir);
  const catalogues = compileCatalogues(resolve(catalogueDir));
  const script = await bundleScript(join(PAGE_DIR, 'app.js'), 'esm', 'es2020', catalogues);
  /* A classic worker of one self-contained script: it loads nothing further. Its class fields stay native,
     since the lowered ones cost the search two thirds of its speed. */
  const workerScript = await bundleScript(WORKER.source, 'iife', 'es2022');
  const html = assembleDocument(compileStyles(), script, version);
  writeOutput(outDir, html, workerScript);
  console.log(`index.html: ${Buffer.byteLength(html)} bytes`);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`build-page: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});
