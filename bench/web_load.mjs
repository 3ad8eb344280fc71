// The web build's loading bench, run by hand: per emulated device and throttled link, a first
// visit (no cache, no service worker yet): the time until the cover invites
// a tap, the time until the whole book is in, and the bytes on the wire (compressed, as the
// server sends them) before the cover. Served as the README serves the site.
// Usage: node bench/web_load.mjs [SITE_DIR]   (default build-web/site; needs the packages of
// tests/web: cd tests/web && npm ci)
import { launch, serve } from '../tests/web/browser.mjs';

const site = process.argv[2] || 'build-web/site';
const DEVICES = [
  { name: 'tablet', width: 1024, height: 768, dpr: 2, touch: true },
  { name: 'phone', width: 1136, height: 640, dpr: 2, touch: true },
  { name: 'desktop', width: 1280, height: 800, dpr: 1, touch: false },
];
const LINKS = [
  { name: '9 Mbit/s, 85 ms', bits: 9e6, latency: 85 },
  { name: '1.6 Mbit/s, 150 ms', bits: 1.6e6, latency: 150 },
  { name: '0.4 Mbit/s, 400 ms', bits: 0.4e6, latency: 400 },
];

async function visit(browser, server, device, link) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: device.width, height: device.height, deviceScaleFactor: device.dpr,
                           hasTouch: device.touch, isMobile: device.touch });
  await page.evaluateOnNewDocument(() => performance.setResourceTimingBufferSize(10000));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: link.latency,
    downloadThroughput: link.bits / 8, uploadThroughput: link.bits / 8 });
  // The service worker's own fetches escape the page's throttling (it is a target of its own),
  // and once it takes over the page's go through it: the visit is timed without it. On a real
  // first visit it adds the page's own small files, fetched once more at its install.
  await page.goto(server.url + '?noworker', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.hideawayTest && hideawayTest.state !== 'loading', { timeout: 300000 });
  if (await page.evaluate(() => hideawayTest.state) !== 'cover') throw new Error(`${device.name}: no cover`);
  await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 600000, polling: 500 });
  const { coverAt, doneAt } = await page.evaluate(() => hideawayTest.loading);
  // Bytes on the wire (compressed, with headers) of the requests the cover waited for: all those
  // begun before it but the sounds', which are asked for only once the cover's files are in.
  const { before, requests } = await page.evaluate((at) => {
    const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.startTime < at && !/\.ogg$/.test(e.name));
    return { before: all.reduce((n, e) => n + e.transferSize, 0), requests: all.length };
  }, coverAt);
  await context.close();
  return { coverAt, doneAt, before, requests };
}

const server = await serve(site);
const browser = await launch();
try {
  console.log('device   link                 cover     full load   bytes before the cover');
  for (const device of DEVICES) {
    for (const link of LINKS) {
      const r = await visit(browser, server, device, link);
      console.log(`${device.name.padEnd(8)} ${link.name.padEnd(20)} ${(r.coverAt / 1000).toFixed(2).padStart(6)} s ` +
                  `${(r.doneAt / 1000).toFixed(2).padStart(8)} s   ${(r.before / 1e6).toFixed(3)} MB in ${r.requests} requests`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
