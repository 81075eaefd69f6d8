#!/usr/bin/env node
// Writes po/zorvane.pot, the translators' template, from the messages the
// sources hold; with --check it writes nothing and fails when the template
// differs from the sources.
// Usage: node tools/update-pot.mjs [--check]

import { readFileSync, writeFileSync } from 'node:fs';
import { extractMessages, relativeToRoot, TEMPLATE_PATH } from './messages.mjs';
import { templateText } from './catalogues.mjs';

const CHECK_FLAG = '--check';

function main(args) {
  const text = templateText(extractMessages());
  if (!args.includes(CHECK_FLAG)) {
    writeFileSync(TEMPLATE_PATH, text);
    return;
  }
  let stored = '';
  try {
    stored = readFileSync(TEMPLATE_PATH, 'utf8');
  } catch (error) {
    if (error.code !== 'ENOENT') throw error;
  }
  if (stored !== text) {
    console.error(`${relativeToRoot(TEMPLATE_PATH)} is out of date with the sources: run node tools/update-pot.mjs`);
    process.exit(1);
  }
}

main(process.argv.slice(2));
