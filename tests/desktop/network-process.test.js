// A replay saved just before WebKit's network process dies: the web view batches storage writes there and
// commits them half a second later, so a kill before the commit loses the write. The page must then stop
// claiming "Saved!"; a replay it still claims after its read-back must be on disk after a restart.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { eventually, finishMatch, launchHarness, makeUserHome, startXvfb } from './desktop-session.js';

/** Under the harness's own limit on a script, so that the page answers first. */
const UNCLAIMED_AFTER_MS = 25_000;
const NOT_KEPT_TEXT = 'The replay was not kept after all: the storage lost it. You can save it again.';

let xvfb;
before(async () => { xvfb = await startXvfb(); });
after(() => xvfb?.stop());

/** The program's direct children, from every one of its threads. */
function childrenOf(pid) {
  const children = [];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    const listed = readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
    if (listed) children.push(...listed.split(/\s+/).map(Number));
  }
  return children;
}

function networkProcessOf(programPid) {
  return childrenOf(programPid).find((child) => {
    try {
      return readFileSync(`/proc/${child}/cmdline`, 'utf8').split('\0')[0].endsWith('/WebKitNetworkProcess');
    } catch {
      return false;
    }
  }) ?? null;
}

/**
 * Plays a match to its game-over dialog, presses "Save Replay" and answers the moment the page claims
 * "Saved!": the page itself watches the button, so no polling delay stands between the claim and a kill.
 */
async function saveUntilClaimed(session, attempt) {
  await finishMatch(session);
  /*
   * A refused save says why in the notice; the answer then names it rather than waiting out its time. One that
   * never answers gives up in the page and says where the save stood, since the harness reads nothing more from
   * a page while a script is still running in it.
   */
  const answer = await session.evaluate(`
    const button = document.getElementById('save-replay-btn');
    const notice = document.getElementById('records-notice');
    const state = () => ({ button: button.textContent, notice: notice.textContent });
    const answered = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        if (button.textContent === 'Saved!' || notice.textContent !== '') resolve(state());
      });
      for (const watched of [button, notice]) observer.observe(watched, { childList: true, characterData: true, subtree: true });
      setTimeout(() => resolve({ ...state(), unanswered: true, saving: 'saving' in button.dataset }), ${UNCLAIMED_AFTER_MS});
    });
    button.click();
    return answered;`);
  assert.deepEqual(answer, { button: 'Saved!', notice: '' },
    `save ${attempt + 1} is claimed; network process ${networkProcessOf(session.pid)}`);
}

/** What the dialog says once the page has read the save back. */
function settledSave(session) {
  return eventually(() => session.evaluate(`
    const button = document.getElementById('save-replay-btn');
    if ('saving' in button.dataset) return null;
    return { button: button.textContent, notice: document.getElementById('records-notice').textContent };`),
  'the save to be read back');
}

const KILL_TRIES = 5;

/**
 * Saves and kills the network process at once, until a kill lands before the web view commits the write.
 * On a loaded machine one may land after it: the claim then rightly stays, and the replay must be on disk.
 * Gives how many saves stayed claimed before the one that was lost.
 */
async function saveAndKillUntilLost(session) {
  for (let claimed = 0; claimed < KILL_TRIES; claimed += 1) {
    await saveUntilClaimed(session, claimed);
    process.kill(networkProcessOf(session.pid), 'SIGKILL');
    const settled = await settledSave(session);
    if (settled.button !== 'Saved!') {
      assert.deepEqual(settled, { button: 'Save Replay', notice: NOT_KEPT_TEXT });
      return claimed;
    }
    assert.deepEqual(settled, { button: 'Saved!', notice: '' });
  }
  return assert.fail(`none of ${KILL_TRIES} kills came before the web view committed the save`);
}

function storedReplayCount(session) {
  return session.evaluate("return JSON.parse(localStorage.getItem('zorvaneReplays') ?? '[]').length;");
}

test('a network process killed right after "Saved!" takes the claim back; one killed after the read-back leaves the replay on disk', async () => {
  const user = makeUserHome();
  let session = await launchHarness(user, xvfb.display);
  try {
    const claimedBeforeTheLoss = await saveAndKillUntilLost(session);

    await session.evaluate("document.getElementById('save-replay-btn').click();");
    assert.deepEqual(await settledSave(session), { button: 'Saved!', notice: '' });
    process.kill(networkProcessOf(session.pid), 'SIGKILL');
    assert.equal(await session.quit(), 0);

    session = await launchHarness(user, xvfb.display);
    assert.equal(await storedReplayCount(session), claimedBeforeTheLoss + 1, 'exactly the replays still claimed are on disk');
    assert.equal(await session.quit(), 0);
  } catch (error) {
    session.kill();
    throw error;
  }
});
