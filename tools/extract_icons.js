#!/usr/bin/env node
// Writes one standalone SVG per icon named in the icon list, taken from the
// Iconify JSON of the Fluent Emoji Flat set.
//
//   node extract_icons.js ICONS_JSON ICON_LIST OUT_DIR [STAMP_FILE]
//
// The renderer's SVG loader (nanosvg inside SDL2_image) knows no <use>, so
// references to shapes in <defs> are inlined here. It also ignores clip paths;
// the few icons that carry one are clipped to their own canvas anyway.
'use strict';

const fs = require('fs');
const path = require('path');

function fail(message) {
  process.stderr.write(`extract_icons: ${message}\n`);
  process.exit(1);
}

function readList(file) {
  const names = [];
  const lines = fs.readFileSync(file, 'utf8').split(/\r?\n/);
  lines.forEach((line, i) => {
    const text = line.replace(/#.*/, '').trim();
    if (!text) return;
    for (const name of text.split(/\s+/)) {
      if (!/^[a-z0-9]+(-[a-z0-9]+)*$/.test(name)) {
        fail(`${file}:${i + 1}: "${name}" is not a valid icon name`);
      }
      names.push(name);
    }
  });
  return names;
}

// Follows an alias chain to its icon, merging the transforms on the way
// (Iconify rules: flips toggle, rotations add up, the nearest size wins).
function resolve(set, name) {
  const defaults = {
    left: set.left || 0, top: set.top || 0,
    width: set.width || 16, height: set.height || 16,
    rotate: 0, hFlip: false, vFlip: false,
  };
  const props = {};
  let rotate = 0, hFlip = false, vFlip = false;
  let current = name;
  for (let depth = 0; depth < 16; depth++) {
    const item = (set.icons && set.icons[current]) || (set.aliases && set.aliases[current]);
    if (!item) return null;
    for (const key of ['left', 'top', 'width', 'height']) {
      if (props[key] === undefined && item[key] !== undefined) props[key] = item[key];
    }
    rotate += item.rotate || 0;
    if (item.hFlip) hFlip = !hFlip;
    if (item.vFlip) vFlip = !vFlip;
    if (set.icons && set.icons[current]) {
      const icon = { ...defaults, ...props, body: item.body };
      icon.rotate = rotate % 4;
      icon.hFlip = hFlip;
      icon.vFlip = vFlip;
      return icon;
    }
    current = item.parent;
  }
  fail(`alias chain of "${name}" is too long or circular`);
  return null;
}

// Replaces <use href="#id"/> with a copy of the referenced element.
function inlineUses(body) {
  const defs = new Map();
  const elementRe = /<(path|circle|ellipse|rect|g)\b([^>]*?)\bid="([^"]+)"([^>]*?)(\/>|>[\s\S]*?<\/\1>)/g;
  for (const m of body.matchAll(elementRe)) {
    const [, tag, before, id, after, rest] = m;
    defs.set(id, `<${tag}${before}${after.replace(/\s+$/, '')}${rest}`.replace(/\s+(\/?>)/, '$1'));
  }
  return body.replace(/<use\b([^>]*?)\/>/g, (whole, attrs) => {
    const ref = /(?:xlink:)?href="#([^"]+)"/.exec(attrs);
    if (!ref || !defs.has(ref[1])) return whole;
    const extra = attrs.replace(/(?:xlink:)?href="#[^"]+"/, '').trim();
    const copy = defs.get(ref[1]);
    return extra ? `<g ${extra}>${copy}</g>` : copy;
  });
}

function toSvg(icon) {
  let body = inlineUses(icon.body);
  const { left, top, width, height } = icon;
  const transforms = [];
  let boxWidth = width, boxHeight = height;
  if (icon.hFlip || icon.vFlip) {
    const sx = icon.hFlip ? -1 : 1, sy = icon.vFlip ? -1 : 1;
    const tx = icon.hFlip ? 2 * left + width : 0, ty = icon.vFlip ? 2 * top + height : 0;
    transforms.push(`translate(${tx} ${ty}) scale(${sx} ${sy})`);
  }
  if (icon.rotate) {
    const cx = left + width / 2, cy = top + height / 2;
    transforms.unshift(`rotate(${icon.rotate * 90} ${cx} ${cy})`);
    if (icon.rotate % 2 === 1) { boxWidth = height; boxHeight = width; }
  }
  if (transforms.length) body = `<g transform="${transforms.join(' ')}">${body}</g>`;
  return '<?xml version="1.0" encoding="UTF-8"?>\n' +
    `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `width="${boxWidth}" height="${boxHeight}" viewBox="${left} ${top} ${width} ${height}">` +
    `${body}</svg>\n`;
}

function main() {
  const [jsonFile, listFile, outDir, stampFile] = process.argv.slice(2);
  if (!jsonFile || !listFile || !outDir) {
    fail('usage: extract_icons.js ICONS_JSON ICON_LIST OUT_DIR [STAMP_FILE]');
  }
  if (!fs.existsSync(jsonFile)) {
    fail(`${jsonFile} not found; run "npm ci" in the source tree first`);
  }
  let set;
  try {
    set = JSON.parse(fs.readFileSync(jsonFile, 'utf8'));
  } catch (e) {
    fail(`${jsonFile}: ${e.message}`);
  }
  const names = readList(listFile);
  const missing = names.filter((n) => !resolve(set, n));
  if (missing.length) {
    fail(`icon(s) not in the set: ${missing.join(', ')} (listed in ${listFile})`);
  }
  fs.mkdirSync(outDir, { recursive: true });
  const seen = new Set();
  for (const name of names) {
    if (seen.has(name)) continue;
    seen.add(name);
    const file = path.join(outDir, `${name}.svg`);
    const svg = toSvg(resolve(set, name));
    // Always written: the build tracks each file's time stamp against the list's.
    fs.writeFileSync(file, svg);
  }
  // Icons dropped from the list leave the build tree too.
  for (const entry of fs.readdirSync(outDir)) {
    if (entry.endsWith('.svg') && !seen.has(entry.slice(0, -4))) {
      fs.unlinkSync(path.join(outDir, entry));
    }
  }
  if (stampFile) fs.writeFileSync(stampFile, `${seen.size} icons\n`);
}

main();
