#!/usr/bin/env node
// Writes the texts the host shows itself, in every language with a catalogue, as the JSON the program carries:
// { "de": { "English wording": "German wording" } }.
// Usage: node tools/build-host-texts.mjs <out.json>

import { writeFileSync } from 'node:fs';
import { hostCatalogues } from './catalogues.mjs';

const [output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node tools/build-host-texts.mjs <out.json>');
  process.exit(2);
}
writeFileSync(output, `${JSON.stringify(hostCatalogues())}\n`);
