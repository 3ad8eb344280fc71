// Bad content on the web: the page shows the same one-line error as the native build prints for
// the same content folder, in place of its cover; it never waits for ever.
// Usage: node bad_input_test.mjs SITE_DIR NATIVE_HIDEAWAY
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, truncateSync, unlinkSync,
         writeFileSync, appendFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, open, serve } from './browser.mjs';

const [site, native] = process.argv.slice(2);
if (!site || !native) throw new Error('usage: bad_input_test.mjs SITE_DIR NATIVE_HIDEAWAY');

const TOOLS = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tools');
const work = mkdtempSync(join(tmpdir(), 'hideaway-web-bad-'));
let browser, server;
before(async () => {
  browser = await launch();
  server = await serve(work);
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

function files(dir, base = dir) {
  return readdirSync(dir).flatMap((name) => {
    const p = join(dir, name);
    return statSync(p).isDirectory() ? files(p, base) : [relative(base, p)];
  }).sort();
}

// A copy of the site whose content `spoil` changes, without the precompressed copies of the
// good files; its pack and its file list are made after it, by the build's own tools, unless
// `listed` keeps the list of the good content.
function spoiled(name, spoil, { listed = false } = {}) {
  const dir = join(work, name);
  cpSync(site, dir, { recursive: true });
  for (const f of files(dir)) if (/\.(gz|br)$/.test(f)) unlinkSync(join(dir, f));
  const content = join(dir, 'content');
  const good = JSON.parse(readFileSync(join(dir, 'site-files.json'), 'utf8'));
  spoil(content);
  execFileSync('python3', [join(TOOLS, 'web_pack.py'), dir]);
  const made = execFileSync('python3', [join(TOOLS, 'web_listing.py'), dir], { encoding: 'utf8' });
  const listing = JSON.parse(made);
  if (listed) {
    const now = new Set(listing.files.map((f) => f.path));
    listing.files.push(...good.files.filter((f) => !now.has(f.path)));
  }
  writeFileSync(join(dir, 'site-files.json'), JSON.stringify(listing));
  return { dir, content };
}

// The native error for the site's content folder, named as the page names it: "content".
function nativeError(content) {
  const script = join(work, 'empty.scn');
  writeFileSync(script, '');
  const r = spawnSync(native, ['--script', script, '--content', 'content'],
                      { encoding: 'utf8', cwd: join(content, '..') });
  assert.equal(r.status, 2, `native run on ${content}: ${r.stderr}`);
  return r.stderr.replace(/\n$/, '');
}

// The error the page shows. A fault in a sound shows once the sound arrives, which may be
// after the cover has come.
async function webError(name) {
  const page = await open(browser, `${server.url}${name}/`);
  await page.waitForFunction(() => window.hideawayTest && hideawayTest.state === 'error',
                             { timeout: 30000 });
  const shown = await page.$eval('#status', (s) => ({
    text: s.textContent, hidden: s.hidden, cover: !document.getElementById('cover').hidden }));
  await page.close();
  assert.ok(!shown.hidden && !shown.cover, `${name}: the error is not shown, or the cover still is`);
  return shown.text;
}

const cases = [
  { name: 'no-book', spoil: (c) => unlinkSync(join(c, 'book.json')) },
  { name: 'malformed-json', spoil: (c) => appendFileSync(join(c, 'navigation.json'), '\n{ oops') },
  { name: 'missing-picture', spoil: (c) => unlinkSync(join(c, 'pictures', firstPicture(c))) },
  { name: 'corrupt-sound', spoil: (c) => writeFileSync(join(c, 'sounds', 'ball.ogg'), 'not a sound') },
  { name: 'empty-sound', spoil: (c) => truncateSync(join(c, 'sounds', 'ball.ogg'), 0) },
  // Listed by the build but gone from the server since: the same as missing.
  { name: 'vanished-sound', listed: true, spoil: (c) => unlinkSync(join(c, 'sounds', 'ball.ogg')) },
];

// A picture the book places: the first named by a "picture" entry of its JSON files.
function firstPicture(content) {
  const names = readdirSync(content).filter((f) => f.endsWith('.json')).sort().flatMap((f) =>
    [...readFileSync(join(content, f), 'utf8').matchAll(/"picture"\s*:\s*"([^"]+)"/g)].map((m) => m[1]));
  assert.ok(names.length > 0, 'the book places no picture');
  return names[0] + '.svg';
}

test('a bad content folder gives the native one-line error on the page', async () => {
  for (const c of cases) {
    const { content } = spoiled(c.name, c.spoil, c);
    const want = nativeError(content);
    assert.match(want, /^hideaway: /, c.name);
    assert.equal(want.split('\n').length, 1, `${c.name}: the native error is one line`);
    assert.equal(await webError(c.name), want, c.name);
  }
});

// librsvg's words for a broken picture are its own; the web names the same file and picture.
test('a broken picture names its file and picture on the page', async () => {
  let picture = '';
  const { content } = spoiled('truncated-picture', (c) => {
    picture = firstPicture(c);
    truncateSync(join(c, 'pictures', picture), 60);
  });
  const want = nativeError(content);
  const head = want.slice(0, want.indexOf(`content/pictures/${picture}:`) + picture.length + 18);
  assert.ok(head.length > picture.length + 18, want);
  const shown = await webError('truncated-picture');
  assert.ok(shown.startsWith(head), `${shown}\n does not start as\n${want}`);
  for (const line of [want, shown]) assert.equal(line.split('\n').length, 1, line);
});
