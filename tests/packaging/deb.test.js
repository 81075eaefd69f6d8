// The Debian package, built by CPack from the install rules, checked by Debian's validators, unpacked
// on its own and started: nothing it needs may come from the build tree.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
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

test('desktop-file-validate accepts the desktop entry', () => {
  const out = mustRun('desktop-file-validate', [join(root, `usr/share/applications/${ID}.desktop`)]);
  assert.equal(out.trim(), '');
});

test('appstreamcli validates the metainfo', () => {
  mustRun('appstreamcli', ['validate', '--no-net', '--pedantic', join(root, `usr/share/metainfo/${ID}.metainfo.xml`)]);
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
