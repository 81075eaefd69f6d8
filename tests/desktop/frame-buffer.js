// What the display shows, read from the screen Xvfb keeps in a file (-fbdir): an XWD image, its header first.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const XWD_VERSION = 7;
const HEADER_FIELDS = ['headerSize', 'fileVersion', 'pixmapFormat', 'pixmapDepth', 'width', 'height', 'xOffset',
  'byteOrder', 'bitmapUnit', 'bitmapBitOrder', 'bitmapPad', 'bitsPerPixel', 'bytesPerLine', 'visualClass',
  'redMask', 'greenMask', 'blueMask', 'bitsPerRgb', 'colormapEntries', 'colourCount'];
const COLOUR_ENTRY_BYTES = 12;
const LSB_FIRST = 0;

/** The first screen's file in the folder Xvfb was given. */
export function screenFile(folder) {
  return join(folder, 'Xvfb_screen0');
}

/** A mask's shift and width, so a channel reads as 0 to 255 whatever the visual. */
function channelOf(mask) {
  let shift = 0;
  while (((mask >>> shift) & 1) === 0) shift += 1;
  let bits = 0;
  while (((mask >>> (shift + bits)) & 1) === 1) bits += 1;
  return { shift, max: 2 ** bits - 1 };
}

/** The screen as it is now: its size and each pixel's colour. */
export function readScreen(file) {
  const data = readFileSync(file);
  /* The header is written in the server's own order; its first field, the header's size, tells which. */
  const isBigEndian = data.readUInt32BE(4) === XWD_VERSION;
  const field = (at) => (isBigEndian ? data.readUInt32BE(at * 4) : data.readUInt32LE(at * 4));
  const header = Object.fromEntries(HEADER_FIELDS.map((name, at) => [name, field(at)]));
  if (header.fileVersion !== XWD_VERSION || header.bitsPerPixel !== 32) {
    throw new Error(`not a 32-bit XWD screen: version ${header.fileVersion}, ${header.bitsPerPixel} bits a pixel`);
  }
  const pixels = header.headerSize + header.colourCount * COLOUR_ENTRY_BYTES;
  const channels = [header.redMask, header.greenMask, header.blueMask].map(channelOf);
  return {
    width: header.width,
    height: header.height,
    /** [red, green, blue] of the pixel at x, y. */
    at(x, y) {
      const offset = pixels + y * header.bytesPerLine + x * 4;
      const value = header.byteOrder === LSB_FIRST ? data.readUInt32LE(offset) : data.readUInt32BE(offset);
      return channels.map(({ shift, max }) => Math.round((((value >>> shift) & max) * 255) / max));
    },
  };
}

/** WCAG's relative luminance of a colour, 0 for black to 1 for white. */
export function luminance([red, green, blue]) {
  const linear = (value) => {
    const c = value / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

/**
 * How many pixels of a box on screen differ between two readings, and the
 * smallest box holding them: a popup opened between the readings, whose own
 * background may match what it covers, as white over white does.
 */
export function changedBetween(before, after, { left, top, right, bottom }) {
  let count = 0;
  const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
  for (let y = Math.max(0, top); y < Math.min(after.height, bottom); y += 1) {
    for (let x = Math.max(0, left); x < Math.min(after.width, right); x += 1) {
      const was = before.at(x, y);
      const now = after.at(x, y);
      if (!was.some((value, channel) => Math.abs(value - now[channel]) > 8)) continue;
      count += 1;
      Object.assign(box, {
        left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x + 1), bottom: Math.max(box.bottom, y + 1),
      });
    }
  }
  return { count, box };
}

/** The median luminance of a box on screen: a window's background, where text takes little of it. */
export function medianLuminance(screen, { left, top, right, bottom }) {
  const seen = [];
  for (let y = Math.max(0, top); y < Math.min(screen.height, bottom); y += 2) {
    for (let x = Math.max(0, left); x < Math.min(screen.width, right); x += 2) seen.push(luminance(screen.at(x, y)));
  }
  seen.sort((a, b) => a - b);
  return seen[Math.floor(seen.length / 2)];
}
