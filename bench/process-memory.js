// What a process and the ones it started hold: the tree read from /proc, and each process's private pages
// (USS), since shared libraries would otherwise count once per process and PSS moves with whatever else the
// machine runs.
import { readFileSync, readdirSync } from 'node:fs';

const PRIVATE_FIELDS = ['Private_Clean', 'Private_Dirty'];

/** The process and every process below it, the root first. */
export function processTree(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* the process ended meanwhile */ }
  }
  const tree = [root];
  for (let i = 0; i < tree.length; i += 1) {
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  }
  return tree;
}

/** A process's private memory in KiB; 0 for one that has ended. */
export function ussKiB(pid) {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return PRIVATE_FIELDS.reduce((total, field) => total + Number(rollup.match(new RegExp(`^${field}:\\s+(\\d+)`, 'm'))[1]), 0);
  } catch {
    return 0;
  }
}
