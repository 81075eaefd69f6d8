// How the window paints is chosen as the program loads, in the program itself, which never starts twice: with no
// GPU device GL can only be software, so WebKit's web process is told to paint on the CPU and GTK draws the window
// with cairo; with one, both are left to GL until a run has found that it draws in software. A person's own
// switches stand.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { descendants, eventually, makeUserHome, startHarness, startXvfb } from './desktop-session.js';

const WEBKIT_SWITCH = 'WEBKIT_SKIA_ENABLE_CPU_RENDERING';
const TOOLKIT_SWITCH = 'GSK_RENDERER';
const VERDICTS = join('cache', 'com.zorvane.Zorvane', 'gl-verdicts');
/** GTK's CPU renderer; every other one draws through the GPU's API, under names that change between versions. */
const CAIRO_RENDERER = 'GskCairoRenderer';
const rendererKind = (name) => (name === CAIRO_RENDERER ? 'cairo' : 'GL or Vulkan');

/** A DRM render node or NVIDIA's device: what the program takes for a GPU that GL could draw on. */
const hasGpuDevice = () => (existsSync('/dev/dri') && readdirSync('/dev/dri').some((name) => name.startsWith('renderD')))
  || existsSync('/dev/nvidiactl');

/** The environment a process was started with, as the kernel keeps it. */
function startingEnvironment(pid) {
  return Object.fromEntries(readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').filter(Boolean)
    .map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));
}

const webProcessOf = (pid) => descendants(pid).find((child) => {
  try {
    return readFileSync(`/proc/${child}/cmdline`, 'utf8').split('\0')[0].endsWith('/WebKitWebProcess');
  } catch {
    return false;
  }
});

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

describe('the renderer chosen as the program loads', () => {
  const CASES = [
    {
      name: 'no GPU device: the web process paints on the CPU and GTK draws with cairo',
      gpu: false,
      env: {},
      expected: { webProcess: '1', renderer: 'cairo' },
    },
    {
      name: "no GPU device, the person's own switches: they stand",
      gpu: false,
      env: { [WEBKIT_SWITCH]: '0', [TOOLKIT_SWITCH]: 'gl' },
      expected: { webProcess: '0', renderer: 'GL or Vulkan' },
    },
    {
      name: 'a GPU device not yet judged: both are left to GL, and its verdict is kept once the window shows',
      gpu: true,
      env: {},
      expected: { webProcess: undefined, renderer: 'GL or Vulkan' },
    },
  ];
  for (const { name, gpu, env, expected } of CASES) {
    test(name, async (t) => {
      if (hasGpuDevice() !== gpu) {
        t.skip(gpu ? 'this machine has no GPU device' : 'this machine has a GPU device');
        return;
      }
      const user = { ...makeUserHome(), env };
      const session = await startHarness(user, xvfb.display).ready;
      try {
        const webProcess = webProcessOf(session.pid);
        assert.ok(webProcess, 'the web process is running');
        const { renderer } = await session.toolkit();
        assert.deepEqual({ webProcess: startingEnvironment(webProcess)[WEBKIT_SWITCH], renderer: rendererKind(renderer) },
          expected);
        /* Set in the program as it loaded, not given to a fresh start of it. */
        assert.equal(startingEnvironment(session.pid)[WEBKIT_SWITCH], env[WEBKIT_SWITCH]);
        if (gpu) await eventually(() => existsSync(join(user.home, VERDICTS)), 'the verdict to be kept');
      } finally {
        assert.equal(await session.quit(), 0);
      }
    });
  }
});
