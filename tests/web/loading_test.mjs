// How the site loads, as a family on a tablet would meet it: over a slow link the cover comes,
// its bar moves with the bytes and the whole book arrives; a file that keeps failing is asked
// about once, with a button that brings it in; after one visit the book opens offline; and
// the site installs to a home screen (a valid manifest, no installability errors).
// Usage: node loading_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, unlinkSync,
         writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { launch, serve } from './browser.mjs';

const [site] = process.argv.slice(2);
if (!site) throw new Error('usage: loading_test.mjs SITE_DIR');

let server, browser;
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A page in a context of its own (no cache, no service worker from another test) whose
// problems are collected, on the given link; navigation is left to the test.
async function freshPage(link, { incognito = true } = {}) {
  // Installability is judged only outside incognito contexts: that test takes the default one.
  const context = incognito ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => page.problems.push(`request failed: ${r.url()}`));
  page.cdp = await page.createCDPSession();
  await page.cdp.send('Network.enable');
  if (link) await page.cdp.send('Network.emulateNetworkConditions', link);
  page.context = context;
  return page;
}

const loading = (page) => page.evaluate(() => JSON.parse(JSON.stringify(hideawayTest.loading)));
const barShare = (page) => page.$eval('#bar > div', (d) => parseFloat(d.style.width) || 0);

async function tapToStart(page) {
  await page.waitForFunction(() => hideawayTest.state === 'cover', { timeout: 120000 });
  assert.equal(await page.$eval('#tap', (t) => !t.hidden && t.textContent), 'Tap to start');
  await page.mouse.click(512, 384);
  assert.equal(await page.evaluate(() => hideawayTest.state), 'running');
}

test('over a 0.4 Mbit/s link with 400 ms of latency the cover comes, the bar moves and the whole book arrives', async () => {
  const page = await freshPage({ offline: false, latency: 400, downloadThroughput: 400000 / 8,
                                 uploadThroughput: 400000 / 8 });
  await page.goto(server.url + '?manual&noworker', { waitUntil: 'domcontentloaded' });
  // The bar, sampled while the bytes come: it only grows, and it is seen between its ends.
  const shares = [];
  const sampler = setInterval(() => barShare(page).then((s) => shares.push(s), () => {}), 250);
  try {
    await tapToStart(page);
    const atCover = await loading(page);
    assert.ok(atCover.doneAt === null, 'everything had come before the cover: nothing streams');
    assert.ok(atCover.coverBytes < atCover.total / 2, JSON.stringify(atCover));
    await page.evaluate(() => hideawayTest.step(24));
    await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 240000 });
  } finally {
    clearInterval(sampler);
  }
  const done = await loading(page);
  assert.ok(done.received >= done.total, JSON.stringify(done));
  assert.deepEqual(done.stuck, []);
  for (let i = 1; i < shares.length; ++i) assert.ok(shares[i] >= shares[i - 1], `the bar went back: ${shares}`);
  assert.ok(shares.some((s) => s > 5 && s < 95), `the bar did not move with the bytes: ${shares}`);
  // The book is whole: every sound has been checked and a later stop still runs.
  await page.evaluate(() => hideawayTest.step(240));
  assert.ok(await page.evaluate(() => hideawayTest.ticks()) >= 264);
  assert.deepEqual(page.problems, []);
  await page.context.close();
});

test('a file that keeps failing is retried, then asked about once, and the button brings it in', async () => {
  const page = await freshPage(null);
  const victim = 'content/sounds/door.ogg';
  let failing = true, failures = 0;
  await page.cdp.send('Fetch.enable', { patterns: [{ urlPattern: `*${victim}` }] });
  page.cdp.on('Fetch.requestPaused', (e) => {
    if (failing) {
      ++failures;
      page.cdp.send('Fetch.failRequest', { requestId: e.requestId, errorReason: 'ConnectionFailed' });
    } else {
      page.cdp.send('Fetch.continueRequest', { requestId: e.requestId });
    }
  });
  await page.goto(server.url + '?manual&noworker', { waitUntil: 'domcontentloaded' });
  // The cover does not wait for a sound.
  await tapToStart(page);
  await page.waitForFunction(() => hideawayTest.loading.stuck.length > 0, { timeout: 60000 });
  assert.deepEqual((await loading(page)).stuck, [victim]);
  assert.ok(failures >= 3, `given up after ${failures} attempts`);
  const shown = await page.$eval('#status', (s) => ({ hidden: s.hidden, text: s.textContent,
                                                       buttons: s.querySelectorAll('button').length }));
  assert.ok(!shown.hidden && shown.buttons === 1, JSON.stringify(shown));
  assert.match(shown.text, /did not arrive/);
  assert.notEqual(await page.evaluate(() => hideawayTest.state), 'error');
  failing = false;
  await page.click('#status button');
  await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 30000 });
  assert.ok(await page.$eval('#status', (s) => s.hidden));
  // The failed attempts are the only problems (the console names them without their address).
  const others = page.problems.filter((p) => !p.includes(victim) && !/Failed to load resource/.test(p));
  assert.deepEqual(others, []);
  await page.context.close();
});

test('after one visit the book opens and plays offline', async () => {
  const page = await freshPage(null);
  await page.goto(server.url + '?manual', { waitUntil: 'load' });
  await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 60000 });
  // The worker takes over and the cache fills as the page puts what it loaded.
  await page.waitForFunction(async () => (await hideawayTest.offlineMissing()).length === 0,
                             { timeout: 30000, polling: 250 });
  await page.cdp.send('Network.emulateNetworkConditions',
                      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload({ waitUntil: 'load' });
  await tapToStart(page);
  await page.evaluate(() => hideawayTest.step(150));
  const line = await page.evaluate(() => hideawayTest.dump('root:setNow'));
  assert.equal(line.trim(), 'root:setNow = 1');
  await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 30000 });
  assert.deepEqual(page.problems, []);
  await page.context.close();
});

function files(dir, base = dir) {
  return readdirSync(dir).flatMap((name) => {
    const p = join(dir, name);
    return statSync(p).isDirectory() ? files(p, base) : [relative(base, p)];
  });
}

// The site changed and built again, as the build does it: its pack, its listing and the
// worker's version made anew by the build's own tools.
function rebuilt(dir, change) {
  const tools = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tools');
  const was = JSON.parse(readFileSync(join(dir, 'site-files.json'), 'utf8')).version;
  change(dir);
  execFileSync('python3', [join(tools, 'web_pack.py'), dir]);
  const listing = execFileSync('python3', [join(tools, 'web_listing.py'), dir], { encoding: 'utf8' });
  writeFileSync(join(dir, 'site-files.json'), listing);
  const now = JSON.parse(listing).version;
  const worker = join(dir, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(was, now));
  return now;
}

test('a changed site reaches a reader who has the old one, and then reads offline', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'hideaway-web-update-'));
  cpSync(site, dir, { recursive: true });
  for (const f of files(dir)) if (/\.(gz|br)$/.test(f)) unlinkSync(join(dir, f));
  const local = await serve(dir);
  const page = await freshPage(null);
  try {
    await page.goto(local.url + '?manual', { waitUntil: 'load' });
    await page.waitForFunction(async () => hideawayTest.loading.doneAt !== null &&
                               (await hideawayTest.offlineMissing()).length === 0,
                               { timeout: 60000, polling: 250 });
    const first = (await loading(page)).version;
    const now = rebuilt(dir, (d) => appendFileSync(join(d, 'content', 'tour.scn'), '\n'));
    assert.notEqual(now, first);
    // The next visit finds the new worker; it fills its cache and takes over, and the one
    // after reads the new site, from the cache alone.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(async (v) => (await caches.keys()).some((k) => k.includes(v)) &&
                               !(await caches.keys()).some((k) => !k.includes(v)),
                               { timeout: 60000, polling: 250 }, now);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 60000 });
    assert.equal((await loading(page)).version, now);
    assert.deepEqual(await page.evaluate(() => hideawayTest.offlineMissing()), []);
    // The worker answers from its cache first: the new pack, which holds the changed file.
    const served = await page.evaluate(async () => (await (await fetch('content-first.pack')).arrayBuffer()).byteLength);
    assert.equal(served, statSync(join(dir, 'content-first.pack')).size);
    await page.cdp.send('Network.emulateNetworkConditions',
                        { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.reload({ waitUntil: 'load' });
    await tapToStart(page);
    assert.equal((await loading(page)).version, now);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.context.close();
    local.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the manifest is valid and the page has no installability errors', async () => {
  const page = await freshPage(null, { incognito: false });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready) && navigator.serviceWorker.controller,
                             { timeout: 30000 });
  const { errors, data } = await page.cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Hideaway');
  assert.equal(manifest.theme_color, await page.$eval('meta[name=theme-color]', (m) => m.content));
  for (const want of ['192x192', '512x512']) {
    const icon = manifest.icons.find((i) => i.sizes === want && i.type === 'image/png');
    assert.ok(icon, `no ${want} PNG icon`);
    const size = await page.evaluate(async (src) => {
      const b = await createImageBitmap(await (await fetch(src)).blob());
      return `${b.width}x${b.height}`;
    }, icon.src);
    assert.equal(size, want, icon.src);
  }
  const { installabilityErrors } = await page.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  assert.deepEqual(page.problems, []);
  await page.close();
});
