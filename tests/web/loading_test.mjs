// How the site loads, as a family on a tablet would meet it: over a slow link the cover comes,
// its bar moves with the bytes and the whole book arrives; a file that keeps failing is asked
// about once, with a button that brings it in; after one visit the book opens offline; and
// the site installs to a home screen (a valid manifest, no installability errors).
// Usage: node loading_test.mjs SITE_DIR
import assert from 'node:assert/strict';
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
