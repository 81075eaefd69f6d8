// The Debian package, built by CPack from the install rules, checked by Debian's validators, unpacked
// on its own and started: nothing it needs may come from the build tree.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { eventually, makeUserHome, startXvfb, userEnv } from '../desktop/desktop-session.js';

const CPACK = process.env.ZORVANE_CPACK ?? 'cpack';
const CPACK_CONFIG = process.env.ZORVANE_CPACK_CONFIG ?? 'build/CPackConfig.cmake';
const ID = 'com.zorvane.Zorvane';

const work = mkdtempSync(join(tmpdir(), 'zorvane-deb-'));
const root = join(work, 'root');
let deb;

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'utf8', timeout: 240_000, ...options });
  if (result.error) throw result.error;
  return result;
}

function mustRun(command, args, options) {
  const result = run(command, args, options);
  assert.equal(result.status, 0, `${command} ${args.join(' ')}:\n${result.stdout}\n${result.stderr}`);
  return result.stdout;
}

before(() => {
  mustRun(CPACK, ['-G', 'DEB', '--config', CPACK_CONFIG, '-B', join(work, 'out')]);
  const debs = readdirSync(join(work, 'out')).filter((name) => name.endsWith('.deb'));
  assert.equal(debs.length, 1, `expected one .deb, found ${debs.join(', ')}`);
  deb = join(work, 'out', debs[0]);
  mustRun('dpkg-deb', ['-x', deb, root]);
});
after(() => rmSync(work, { recursive: true, force: true }));

test('the package holds the program, its desktop entry, metainfo, licence and icons in hicolor sizes', () => {
  const expected = [
    'usr/games/zorvane',
    'usr/share/man/man6/zorvane.6.gz',
    `usr/share/applications/${ID}.desktop`,
    `usr/share/metainfo/${ID}.metainfo.xml`,
    'usr/share/doc/zorvane/copyright',
    'usr/share/doc/zorvane/changelog.gz',
    ...['48x48', '128x128', '256x256'].map((size) => `usr/share/icons/hicolor/${size}/apps/${ID}.png`),
  ];
  assert.deepEqual(expected.filter((path) => !existsSync(join(root, path))), []);
});

test('its dependencies are computed from the program: GTK 4 and WebKitGTK with versions', () => {
  const depends = mustRun('dpkg-deb', ['-f', deb, 'Depends']);
  assert.match(depends, /libgtk-4-1 \(>= [^)]+\)/);
  assert.match(depends, /libwebkitgtk-6\.0-4 \(>= [^)]+\)/);
});

test('it depends on the GStreamer plugins Web Audio plays through, and recommends a sink for the sound server', () => {
  const depends = mustRun('dpkg-deb', ['-f', deb, 'Depends']).split(/,\s*/).map((dependency) => dependency.trim());
  assert.ok(depends.includes('gstreamer1.0-plugins-base') && depends.includes('gstreamer1.0-plugins-good'), depends.join(', '));
  assert.equal(mustRun('dpkg-deb', ['-f', deb, 'Recommends']).trim(),
    'gstreamer1.0-pulseaudio | gstreamer1.0-pipewire | gstreamer1.0-alsa');
});

test('desktop-file-validate accepts the desktop entry', () => {
  const out = mustRun('desktop-file-validate', [join(root, `usr/share/applications/${ID}.desktop`)]);
  assert.equal(out.trim(), '');
});

/**
 * Zorvane has no website, and an invented address would be worse than none; AppStream 1.0 (Debian 13)
 * warns of the missing homepage, which older validators neither do nor let be overridden by name.
 */
const ACCEPTED_WARNINGS = ['url-homepage-missing'];

/** The warnings and errors of a validator's report, each as its tag. */
function failingIssues(report) {
  return Array.from(report.matchAll(/^[WE]: [^:]+:[^:]*: ([\w-]+)/gm), (match) => match[1]);
}

test('appstreamcli validates the metainfo', () => {
  const args = ['validate', '--no-net', '--pedantic', join(root, `usr/share/metainfo/${ID}.metainfo.xml`)];
  const result = run('appstreamcli', args);
  const report = `${result.stdout}\n${result.stderr}`;
  const unexpected = failingIssues(report).filter((tag) => !ACCEPTED_WARNINGS.includes(tag));
  assert.deepEqual(unexpected, [], report);
  if (result.status !== 0) assert.notEqual(failingIssues(report).length, 0, `appstreamcli failed without an issue:\n${report}`);
});

/** The only addresses the package may give: the copyright format's, and where the bundled typeface comes from. */
const REAL_ADDRESSES = [
  'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/',
  'https://github.com/rsms/inter',
  'http://scripts.sil.org/OFL',
];
/** Words that stand in for a licence or a fact not yet known. */
const PLACEHOLDER = /all rights reserved|proprietary|LicenseRef-|TODO|FIXME|TBD|lorem|@[A-Z_]+@/i;

test('the copyright file is machine-readable and gives MIT for the program and OFL-1.1 for Inter', () => {
  const copyright = readFileSync(join(root, 'usr/share/doc/zorvane/copyright'), 'utf8');
  const paragraphs = copyright.trim().split(/\n\n+/);
  assert.match(paragraphs[0], /^Format: https:\/\/www\.debian\.org\/doc\/packaging-manuals\/copyright-format\/1\.0\/$/m);
  assert.match(copyright, /^Files: \*\nCopyright: \d{4} .+\nLicense: MIT$/m);
  assert.match(copyright, /^Copyright: [^\n]+\n \d{4} The Inter Project Authors \(https:\/\/github\.com\/rsms\/inter\)$/m);
  const licences = paragraphs.filter((paragraph) => /^License: \S+\n /.test(paragraph)).map((paragraph) => paragraph.split('\n')[0]);
  assert.deepEqual(licences, ['License: MIT', 'License: OFL-1.1']);
  assert.match(copyright, /^ Permission is hereby granted, free of charge/m);
  assert.match(copyright, /^ SIL OPEN FONT LICENSE Version 1\.1 - 26 February 2007$/m);
});

test('no placeholder is left: no made-up address, licence or homepage', () => {
  const texts = {
    copyright: readFileSync(join(root, 'usr/share/doc/zorvane/copyright'), 'utf8'),
    metainfo: readFileSync(join(root, `usr/share/metainfo/${ID}.metainfo.xml`), 'utf8'),
    control: mustRun('dpkg-deb', ['-f', deb]),
  };
  for (const [name, text] of Object.entries(texts)) {
    assert.doesNotMatch(text, PLACEHOLDER, name);
    const addresses = text.match(/https?:\/\/[^\s<>")]+/g) ?? [];
    assert.deepEqual(addresses.filter((address) => !REAL_ADDRESSES.includes(address)), [], name);
  }
  assert.match(texts.metainfo, /<project_license>MIT<\/project_license>/);
  assert.match(texts.metainfo, /<metadata_license>CC0-1\.0<\/metadata_license>/);
});

test('the package, its newest release in the metainfo, its manual page and the About dialog carry one version', () => {
  const version = mustRun('dpkg-deb', ['-f', deb, 'Version']).trim();
  const manual = gunzipSync(readFileSync(join(root, 'usr/share/man/man6/zorvane.6.gz'))).toString('utf8');
  assert.equal(manual.match(/^\.TH ZORVANE 6 \S+ "Zorvane ([^"]+)"/m)[1], version, 'the manual page');
  const metainfo = readFileSync(join(root, `usr/share/metainfo/${ID}.metainfo.xml`), 'utf8');
  const page = readFileSync(join(process.env.ZORVANE_PAGE_DIR ?? 'build/page', 'index.html'), 'utf8');
  assert.match(version, /^\d+\.\d+\.\d+$/);
  assert.equal(metainfo.match(/<release version="([^"]+)"/)[1], version, 'the metainfo');
  assert.equal(page.match(/<p id="about-version"[^>]*>Version ([^<]+)<\/p>/)[1], version, 'the About dialog');
});

test('lintian finds no error in the package', () => {
  const result = run('lintian', ['--fail-on', 'error', '--tag-display-limit', '0', deb]);
  assert.equal(result.status, 0, result.stdout + result.stderr);
  assert.doesNotMatch(result.stdout, /^E: /m);
});

test('the unpacked program opens its window titled Zorvane, of the class its desktop entry names', async () => {
  const entry = readFileSync(join(root, `usr/share/applications/${ID}.desktop`), 'utf8');
  const windowClass = entry.match(/^StartupWMClass=(.+)$/m)[1];
  const xvfb = await startXvfb();
  const user = makeUserHome();
  const env = { ...userEnv(user, xvfb.display), XDG_DATA_DIRS: join(root, 'usr/share') };
  const program = spawn(join(root, 'usr/games/zorvane'), [], { env, cwd: user.home, stdio: 'ignore' });
  try {
    /* The window is titled before it is given its size, so the wait is for both. */
    let seen = null;
    const window = await eventually(() => {
      const tree = run('xwininfo', ['-root', '-tree'], { env: { DISPLAY: xvfb.display } }).stdout;
      seen = tree.split('\n').find((line) => /^\s*0x[0-9a-f]+ "Zorvane": /.test(line)) ?? seen;
      return seen && /\b1000x700\+/.test(seen) ? seen : null;
    }, 'the window titled Zorvane at 1000 x 700', 60_000).catch((error) => {
      throw new Error(`${error.message}; last seen: ${seen}`);
    });
    /* xwininfo shows the window's class as ("instance" "class"); a dock matches either. */
    const [, instance, className] = window.match(/"Zorvane": \("([^"]*)" "([^"]*)"\)/);
    assert.ok([instance, className].includes(windowClass), `window class ${window}, desktop entry ${windowClass}`);
  } finally {
    program.kill('SIGTERM');
    xvfb.stop();
  }
});
