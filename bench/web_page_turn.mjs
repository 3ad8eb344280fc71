// The web build's bench, run by hand: frame times in headless chromium over a page turn (the
// page's work per animation frame, and the time between frames), as ratios of the 60 Hz frame,
// and the frames drawn with a picture left out (not rasterised in time), and the site's size
// against its goal (wasm + js below 2 MB before compression).
// Usage: node bench/web_page_turn.mjs [SITE_DIR]   (default build-web/site; needs the packages
// of tests/web: cd tests/web && npm install)
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { launch, open, serve, settled } from '../tests/web/browser.mjs';

const site = process.argv[2] || 'build-web/site';
const FRAME_MS = 1000 / 60;
const TURN_TICKS = 240;

function sizeOf(path) {
  const s = statSync(path);
  return s.isDirectory() ? readdirSync(path).reduce((n, f) => n + sizeOf(join(path, f)), 0) : s.size;
}

function summary(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  const ratio = (ms) => (ms / FRAME_MS).toFixed(3);
  return `median ${ratio(at(0.5))}  p99 ${ratio(at(0.99))}  worst ${ratio(v[v.length - 1])}  (${v.length} frames)`;
}

const server = await serve(site);
const browser = await launch();
try {
  for (const dpr of [1, 2]) {
    const page = await open(browser, server.url, { width: 1024, height: 768, dpr });
    if (await settled(page) !== 'cover') throw new Error('the page did not reach its cover');
    await page.mouse.click(512, 384);
    await page.waitForFunction(() => hideawayTest.ticks() >= 150, { timeout: 30000 });
    // Frame intervals come from the page's own clock, so that the bench's calls do not count.
    await page.evaluate(() => {
      window.benchIntervals = [];
      let last = null;
      const note = (t) => {
        if (last !== null) benchIntervals.push(t - last);
        last = t;
        if (window.benchIntervals) requestAnimationFrame(note);
      };
      requestAnimationFrame(note);
      hideawayTest.recordFrames(true);
    });
    const forward = await page.evaluate(() => hideawayTest.pressPoint('forward.butt'));
    const start = await page.evaluate(() => hideawayTest.ticks());
    const missingBefore = await page.evaluate(() => hideawayTest.framesMissing());
    await page.mouse.click(forward.x, forward.y);
    await page.waitForFunction((t) => hideawayTest.ticks() >= t, { timeout: 60000 }, start + TURN_TICKS);
    const { work, intervals } = await page.evaluate(() => {
      const r = { work: hideawayTest.frameTimes, intervals: benchIntervals };
      window.benchIntervals = null;
      hideawayTest.recordFrames(false);
      return r;
    });
    console.log(`page turn at ${1024 * dpr}x${768 * dpr} (density ${dpr}), ratios of 16.7 ms:`);
    console.log(`  work per frame      ${summary(work)}`);
    console.log(`  time between frames ${summary(intervals)}`);
    const missing = await page.evaluate((b) => hideawayTest.framesMissing() - b, missingBefore);
    console.log(`  frames with a picture not ready: ${missing}`);
    if (page.problems.length) console.log('  problems:', page.problems);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}

const code = ['hideaway-web.wasm', 'hideaway-web.js', 'hideaway.js', 'hideaway-audio.js', 'hideaway-mixer.wasm']
  .reduce((n, f) => n + sizeOf(join(site, f)), 0);
const mb = (n) => (n / (1024 * 1024)).toFixed(2) + ' MB';
console.log(`site: wasm + js ${mb(code)} (goal below 2 MB: ${code < 2 * 1024 * 1024 ? 'met' : 'missed'}), ` +
            `content ${mb(sizeOf(join(site, 'content')))}, all ${mb(sizeOf(site))}`);
