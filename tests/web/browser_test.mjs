// The book in headless chromium, as a reader meets it: the cover, real pointer and touch events
// on the canvas, the book's state read through the page's test hook, and frames compared with
// the native build's shots of the same ticks.
// Usage: node browser_test.mjs SITE_DIR NATIVE_HIDEAWAY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launch, open, serve, settled } from './browser.mjs';

const [site, native] = process.argv.slice(2);
if (!site || !native) throw new Error('usage: browser_test.mjs SITE_DIR NATIVE_HIDEAWAY');

let server, browser;
const work = mkdtempSync(join(tmpdir(), 'hideaway-web-test-'));
before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, { recursive: true, force: true });
});

const dump = (page, items) => page.evaluate((i) => hideawayTest.dump(i), items);
// One field's value, as the runner prints it.
async function field(page, item) {
  const line = await dump(page, item);
  assert.match(line, / = /, `dump ${item}: ${line}`);
  return line.trim().split(' = ')[1];
}

// Tapped once everything is in (the pictures decoded, the sounds checked), so that frames can
// be compared with the native shots; a page tapped sooner fills its pictures in as they come.
async function startBook(page) {
  assert.equal(await settled(page), 'cover');
  await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 30000 });
  assert.equal(await page.$eval('#tap', (c) => !c.hidden && c.textContent), 'Tap to start');
  await page.mouse.click(page.viewport().width / 2, page.viewport().height / 2);
  assert.equal(await page.evaluate(() => hideawayTest.state), 'running');
}

// A press on PATH where a reader's finger would land.
async function pointAt(page, path) {
  const p = await page.evaluate((x) => hideawayTest.pressPoint(x), path);
  assert.ok(p, `no clip at ${path}`);
  return p;
}

// The native runner's shots of a scenario, as base64 PNG by file name.
function nativeShots(script, names, flags = []) {
  const dir = mkdtempSync(join(work, 'shots-'));
  writeFileSync(join(dir, 'run.scn'), script);
  execFileSync(native, ['--script', join(dir, 'run.scn'), '--shots', dir, ...flags],
               { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
  return Object.fromEntries(names.map((n) => [n, readFileSync(join(dir, n)).toString('base64')]));
}

// How far two PNGs of one size lie apart: the share of pixels that differ by more than 48 in a
// channel, and the mean difference per channel.
async function difference(a, b) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const pixels = async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const [p, q] = [await pixels(a), await pixels(b)];
      if (p.width !== q.width || p.height !== q.height) return { size: false };
      let far = 0, sum = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(p.data[i + k] - q.data[i + k]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > 48) ++far;
      }
      const n = p.width * p.height;
      return { size: true, far: far / n, mean: sum / (3 * n) };
    }, a, b);
  } finally {
    await page.close();
  }
}

async function assertLooksNative(page, nativePng, what) {
  // Pictures are rasterised off the frame: the frame to compare is the first with all of them.
  await page.evaluate(() => hideawayTest.complete());
  const web = await page.screenshot({ encoding: 'base64' });
  // HIDEAWAY_WEB_SHOTS=DIR keeps both frames, to look at.
  const keep = process.env.HIDEAWAY_WEB_SHOTS;
  if (keep) {
    writeFileSync(join(keep, `${what}.web.png`), Buffer.from(web, 'base64'));
    writeFileSync(join(keep, `${what}.native.png`), Buffer.from(nativePng, 'base64'));
  }
  const d = await difference(web, nativePng);
  assert.ok(d.size, `${what}: the web frame and the native shot differ in size`);
  // Antialiasing and the text's rasteriser differ; a misplaced or missing picture does not pass.
  assert.ok(d.far < 0.02 && d.mean < 3, `${what}: ${JSON.stringify(d)} from the native shot`);
}

test('the cover, then the title page, the forward arrow, stop 2 and a narration as natively', async () => {
  const title = 150, settle = 240;
  const shots = nativeShots(
    `tick ${title}\nshot title.png\npress forward.butt\ntick ${settle}\nshot stop2.png\n`,
    ['title.png', 'stop2.png']);
  const page = await open(browser, server.url + '?manual');
  await startBook(page);
  await page.evaluate((n) => hideawayTest.step(n), title);
  assert.equal(await field(page, 'root:setNow'), '1');
  assert.equal(await field(page, 'root:ipad'), '1');
  await assertLooksNative(page, shots['title.png'], 'title');

  const forward = await pointAt(page, 'forward.butt');
  await page.mouse.click(forward.x, forward.y);
  assert.equal(await field(page, 'root:setNow'), '2');
  await page.evaluate((n) => hideawayTest.step(n), settle);
  await assertLooksNative(page, shots['stop2.png'], 'stop2');

  // On to stop 3, where page 2's words and its narration button stand.
  const again = await pointAt(page, 'forward.butt');
  await page.mouse.click(again.x, again.y);
  await page.evaluate(() => hideawayTest.step(400));
  assert.equal(await field(page, 'root:setNow'), '3');
  assert.equal(await field(page, 'soundbank:frame'), '2');
  const narration = await pointAt(page, 'cam1.megatext.sound02.butt');
  await page.mouse.click(narration.x, narration.y);
  assert.equal(await field(page, 'soundbank:frame'), await field(page, 'root:blopper'));
  await page.evaluate(() => hideawayTest.step(10));
  assert.notEqual(await field(page, 'soundbank.blopper2:frame'), '1');

  // The mute button flips the flag and its display, twice.
  const mute = await pointAt(page, 'soundbutt');
  for (const [muteAll, display] of [['1', '2'], ['0', '1']]) {
    await page.mouse.click(mute.x, mute.y);
    assert.equal(await field(page, 'root:muteAll'), muteAll);
    assert.equal(await field(page, 'soundtoggle:frame'), display);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the keyboard: arrows turn the page, space reads it, M mutes, as the controls do', async () => {
  const page = await open(browser, server.url + '?manual');
  await startBook(page);
  await page.evaluate(() => hideawayTest.step(150));
  for (const [key, item, value] of [
    ['ArrowRight', 'root:setNow', '2'], ['ArrowLeft', 'root:setNow', '1'],
    ['ArrowLeft', 'root:setNow', '1'], ['ArrowRight', 'root:setNow', '2'],
    ['m', 'root:muteAll', '1'], ['M', 'root:muteAll', '0'],
  ]) {
    await page.keyboard.press(key);
    assert.equal(await field(page, item), value, `${key}: ${item}`);
  }
  await page.evaluate(() => hideawayTest.step(400));
  assert.equal(await field(page, 'soundbank:frame'), '2');
  await page.keyboard.press(' ');
  assert.equal(await field(page, 'soundbank:frame'), await field(page, 'root:blopper'));
  assert.equal(await field(page, 'cam1.megatext.sound01:frame'), '3');
  // Space did not scroll the page away from the book.
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the place and the mode are kept in the browser and offered again as continue', async () => {
  const url = server.url + '?manual&keep';
  const first = await open(browser, url);
  await startBook(first);
  await first.evaluate(() => hideawayTest.step(150));
  assert.equal(await field(first, 'resume:visible'), 'false');
  const toMe = await pointAt(first, 'modes.toMe.butt');
  await first.mouse.click(toMe.x, toMe.y);
  for (let i = 0; i < 3; ++i) await first.keyboard.press('ArrowRight');
  await first.evaluate(() => hideawayTest.step(2));
  assert.equal(await first.evaluate(() => localStorage.getItem('hideaway-state')),
               'hideaway-state 1\nreadMode 1\nstop 4\n');
  await first.close();

  const again = await open(browser, url);
  await startBook(again);
  await again.evaluate(() => hideawayTest.step(150));
  assert.equal(await field(again, 'root:readMode'), '1');
  assert.equal(await field(again, 'resume:visible'), 'true');
  const resume = await pointAt(again, 'resume.butt');
  await again.mouse.click(resume.x, resume.y);
  await again.evaluate(() => hideawayTest.step(2));
  assert.equal(await field(again, 'root:setNow'), '4');
  // A damaged entry opens the cover with nothing offered.
  await again.evaluate(() => localStorage.setItem('hideaway-state', 'stop 4\u0000'));
  assert.deepEqual(again.problems, []);
  await again.close();
  const damaged = await open(browser, url);
  await startBook(damaged);
  await damaged.evaluate(() => hideawayTest.step(150));
  assert.equal(await field(damaged, 'resume:visible'), 'false');
  assert.equal(await field(damaged, 'root:readMode'), '0');
  await damaged.evaluate(() => localStorage.removeItem('hideaway-state'));
  assert.deepEqual(damaged.problems, []);
  await damaged.close();
});

test('the clock runs in real time and the worklet mixes the book\'s sound', async () => {
  const page = await open(browser, server.url);
  await startBook(page);
  await page.waitForFunction(() => hideawayTest.ticks() >= 30, { timeout: 20000 });
  // The start's ambient loop plays: frames mixed with a voice sounding, on the audio thread.
  await page.waitForFunction(async () => {
    const r = await hideawayTest.audioReport();
    return r && r.sounding > 48000 && r.voices > 0;
  }, { timeout: 20000, polling: 200 });
  // A main thread held up for half a second: the mix goes on meanwhile.
  const before = await page.evaluate(() => hideawayTest.audioReport());
  await page.evaluate(() => { const end = performance.now() + 500; while (performance.now() < end); });
  const after = await page.evaluate(() => hideawayTest.audioReport());
  assert.ok(after.sounding - before.sounding >= 0.4 * 48000,
            `only ${after.sounding - before.sounding} frames sounded over a 0.5 s stall`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('without an audio worklet (no secure context) the script processor pulls the book\'s mixer', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  // As a page over plain http to another address has it: no worklet.
  await page.evaluateOnNewDocument(() =>
    Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined }));
  await page.goto(server.url, { waitUntil: 'load' });
  await startBook(page);
  await page.waitForFunction(() => hideawayTest.audioFrames > 48000 && hideawayTest.ticks() > 24,
                             { timeout: 20000 });
  assert.equal(await page.evaluate(() => hideawayTest.audioReport()), null, 'no worklet mixes');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('fingers: only the first finger down presses; a lone tap turns the page', async () => {
  const page = await open(browser, server.url + '?manual');
  await startBook(page);
  await page.evaluate(() => hideawayTest.step(150));
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const forward = await pointAt(page, 'forward.butt');
  const floor = { x: 300, y: 700, id: 1 };
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  await touch('touchStart', [floor]);
  await touch('touchStart', [floor, { x: forward.x, y: forward.y, id: 2 }]);
  await touch('touchEnd', [floor]);
  await touch('touchEnd', []);
  assert.equal(await field(page, 'root:setNow'), '1', 'a second finger pressed the arrow');
  await touch('touchStart', [{ x: forward.x, y: forward.y, id: 3 }]);
  await touch('touchEnd', []);
  assert.equal(await field(page, 'root:setNow'), '2');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the page hidden deactivates the book and shown activates it (ARM lifecycle)', async () => {
  const page = await open(browser, server.url + '?manual&arch=ARM');
  await startBook(page);
  await page.evaluate(() => hideawayTest.step(150));
  assert.equal(await field(page, 'global:volume'), '1');
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
  assert.equal(await field(page, 'global:volume'), '0');
  await page.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 5000 });
  assert.equal(await field(page, 'global:volume'), '1');
  await other.close();
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a hidden page stays silent: its audio suspended, no ticks, no frames mixed', async () => {
  const page = await open(browser, server.url);
  await startBook(page);
  await page.waitForFunction(async () => (await hideawayTest.audioReport())?.sounding > 0,
                             { timeout: 20000, polling: 200 });
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
  await page.waitForFunction(() => hideawayTest.audioState() === 'suspended', { timeout: 5000 });
  const before = await page.evaluate(async () => ({ ticks: hideawayTest.ticks(), mix: await hideawayTest.audioReport() }));
  await new Promise((r) => setTimeout(r, 700));
  const after = await page.evaluate(async () => ({ ticks: hideawayTest.ticks(), mix: await hideawayTest.audioReport() }));
  assert.equal(after.ticks, before.ticks, 'ticks ran while hidden');
  assert.equal(after.mix.frames, before.mix.frames, 'frames were mixed while hidden');
  await page.bringToFront();
  await page.waitForFunction(() => hideawayTest.audioState() === 'running', { timeout: 5000 });
  await page.waitForFunction((t) => hideawayTest.ticks() > t, { timeout: 5000 }, after.ticks);
  await other.close();
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the canvas keeps the aspect and the device class follows the page', async () => {
  const cases = [
    // CSS size, density: canvas CSS size, the device-class flag set
    { width: 1024, height: 768, dpr: 2, canvas: [1024, 768], pixels: [2048, 1536], flag: 'ipad' },
    { width: 1136, height: 640, dpr: 1, canvas: [1136, 640], pixels: [1136, 640], flag: 'iphone5' },
    { width: 960, height: 640, dpr: 1, canvas: [960, 640], pixels: [960, 640], flag: 'ipod' },
    // Narrower than the stage: letterboxed at the stage's aspect; a portrait page counts as iPad.
    { width: 600, height: 900, dpr: 1, canvas: [600, 450], pixels: [600, 450], flag: 'ipad' },
  ];
  for (const c of cases) {
    const page = await open(browser, server.url + '?manual', c);
    await startBook(page);
    await page.evaluate(() => hideawayTest.step(2));
    const box = await page.$eval('#book', (e) => {
      const r = e.getBoundingClientRect();
      return { w: r.width, h: r.height, top: r.top, pw: e.width, ph: e.height };
    });
    const what = `${c.width}x${c.height}@${c.dpr}`;
    assert.deepEqual([Math.round(box.w), Math.round(box.h)], c.canvas, what);
    assert.deepEqual([box.pw, box.ph], c.pixels, what);
    assert.equal(Math.round(box.top), Math.round((c.height - c.canvas[1]) / 2), what);
    assert.equal(await field(page, `root:${c.flag}`), '1', what);
    assert.deepEqual(page.problems, [], what);
    await page.close();
  }
});

test('a page tapped before its pictures are in fills them in', async () => {
  const title = 150;
  const shots = nativeShots(`tick ${title}\nshot title.png\n`, ['title.png']);
  const page = await open(browser, server.url + '?manual&noworker');
  assert.equal(await settled(page), 'cover');
  await page.mouse.click(page.viewport().width / 2, page.viewport().height / 2);
  assert.equal(await page.evaluate(() => hideawayTest.state), 'running');
  await page.evaluate((n) => hideawayTest.step(n), title);
  await page.waitForFunction(() => hideawayTest.loading.doneAt !== null, { timeout: 30000 });
  // A frame or two for the last picture in to be drawn.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await assertLooksNative(page, shots['title.png'], 'title-filled-in');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Columns of a PNG darker than both their neighbours over a long run of rows: a seam between
// adjoining pictures, or a line of the art itself.
async function darkColumns(png) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const lum = (x, y) => {
        const i = 4 * (y * c.width + x);
        return 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
      };
      const columns = [];
      for (let x = 1; x < c.width - 1; ++x) {
        let run = 0, longest = 0;
        for (let y = 0; y < c.height; ++y) {
          run = lum(x, y) < Math.min(lum(x - 1, y), lum(x + 1, y)) - 30 ? run + 1 : 0;
          longest = Math.max(longest, run);
        }
        if (longest > 40) columns.push(x);
      }
      return columns;
    }, png);
  } finally {
    await page.close();
  }
}

test('no seam between adjoining pictures at a scale of no whole number', async () => {
  // 1280x800: 1.04 pixels a unit, where the title's houses meet at x 106.7.
  const shots = nativeShots('tick 150\nshot title.png\npress forward.butt\ntick 300\nshot stop2.png\n',
                            ['title.png', 'stop2.png'], ['--screen', '1280x800']);
  const page = await open(browser, server.url + '?manual', { width: 1280, height: 800, dpr: 1 });
  await startBook(page);
  await page.evaluate(() => hideawayTest.step(150));
  for (const [name, next] of [['title.png', 'forward.butt'], ['stop2.png', null]]) {
    await page.evaluate(() => hideawayTest.complete());
    const web = await darkColumns(await page.screenshot({ encoding: 'base64' }));
    const own = await darkColumns(shots[name]);
    // The art's own lines are in both; a seam only in the web frame.
    assert.deepEqual(web.filter((x) => !own.includes(x)), [], `${name}: dark columns ${web} (native ${own})`);
    if (next) {
      const p = await pointAt(page, next);
      await page.mouse.click(p.x, p.y);
      await page.evaluate(() => hideawayTest.step(300));
    }
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a pan is drawn between ticks, placed as the native window places it', async () => {
  const page = await open(browser, server.url + '?manual');
  await startBook(page);
  await page.evaluate(() => hideawayTest.step(150));
  const forward = await pointAt(page, 'forward.butt');
  await page.mouse.click(forward.x, forward.y);
  const frames = await page.evaluate(() => {
    hideawayTest.step(20);
    const at = (list) => Object.fromEntries(list.filter((d) => d.name).map((d) => [d.name, d.c[5]]));
    const before = at(hideawayTest.drawList(1));
    hideawayTest.step(1);
    return { before, after: at(hideawayTest.drawList(1)), half: at(hideawayTest.drawList(0.5)),
             start: at(hideawayTest.drawList(0)) };
  });
  const moved = Object.keys(frames.after).filter((n) => n in frames.before && frames.after[n] !== frames.before[n]);
  assert.ok(moved.length > 0, 'the camera pans over the tick');
  for (const name of moved) {
    const { before, after, half, start } = { before: frames.before[name], after: frames.after[name],
                                             half: frames.half[name], start: frames.start[name] };
    assert.ok(Math.abs(half - (before + after) / 2) < 1e-6, `${name}: ${half} not halfway ${before}..${after}`);
    assert.ok(Math.abs(start - before) < 1e-6, `${name}: ${start} at the tick before was ${before}`);
  }
  await page.close();
});

test('a change of pixel density without a resize sizes the canvas again', async () => {
  const page = await open(browser, server.url + '?manual', { width: 1024, height: 768, dpr: 1 });
  await startBook(page);
  const size = () => page.$eval('#book', (c) => [c.width, c.height]);
  assert.deepEqual(await size(), [1024, 768]);
  for (const [dpr, pixels] of [[2, [2048, 1536]], [1.5, [1536, 1152]], [1, [1024, 768]]]) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setDeviceMetricsOverride',
                   { width: 1024, height: 768, deviceScaleFactor: dpr, mobile: false });
    await page.waitForFunction((w) => document.getElementById('book').width === w, { timeout: 5000 }, pixels[0]);
    assert.deepEqual(await size(), pixels, `density ${dpr}`);
    await cdp.detach();
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('pictures are rasterised near the canvas and freed once far', async () => {
  const page = await open(browser, server.url + '?manual', { width: 1024, height: 768, dpr: 2 });
  await startBook(page);
  await page.evaluate(() => hideawayTest.step(150));
  await page.evaluate(() => hideawayTest.complete());
  const title = await page.evaluate(() => hideawayTest.rasterised());
  const all = await page.evaluate(() => hideawayTest.drawList().length);
  assert.ok(title.length > 0 && all > 0);
  // Three pages on, and the frames a raster is kept for gone by.
  for (let i = 0; i < 3; ++i) {
    const p = await pointAt(page, 'forward.butt');
    await page.mouse.click(p.x, p.y);
    await page.evaluate(() => hideawayTest.step(400));
  }
  assert.equal(await field(page, 'root:setNow'), '4');
  await page.evaluate(() => hideawayTest.complete());
  const from = await page.evaluate(() => hideawayTest.frames());
  await page.waitForFunction((f) => hideawayTest.frames() > f + hideawayTest.keepFrames + 10,
                             { timeout: 30000 }, from);
  const now = await page.evaluate(() => ({
    held: hideawayTest.rasterised(),
    wanted: [...hideawayTest.drawList().map((d) => d.name), ...hideawayTest.near()],
    count: hideawayTest.drawList().length,
  }));
  const far = now.held.filter((n) => !now.wanted.includes(n));
  assert.deepEqual(far, [], 'rasters kept for pictures neither shown nor near');
  const freed = title.filter((n) => !now.held.includes(n));
  assert.ok(freed.length > 0, `the title's pictures ${title} all still held at stop 4`);
  assert.deepEqual(page.problems, []);
  await page.close();
});
