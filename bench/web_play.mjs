// The web build's playing bench, run by hand: a full read of the book in headless chromium per
// emulated device, at full speed and with the CPU throttled 4 times (DevTools), reporting
//   sound        quanta the audio thread rendered late (its clock fell behind the wall clock by
//                more than 50 ms at once) and its worst lag, over the read
//   frames       the time between animation frames (median, 99th percentile, worst) and the
//                page's own work per frame, in ms; frames drawn with a picture not ready
//   memory       after the read: the renderer's and the GPU process's resident memory, the JS
//                heap, and the bytes of picture rasters the page holds
//   touch        a tap on each page's narration button to the first frame of its sound in the
//                mix, in ms, and to that frame out of the output (the browser's own latency
//                added, through AudioContext.getOutputTimestamp)
// A read: the start-up, then for each of the 9 pages the forward arrow, the camera left to
// settle, the narration button, and the narration heard to its end.
// Memory is read from /proc (Linux), the page's renderer being the browser's largest.
// Usage: node bench/web_play.mjs [SITE_DIR] [DEVICE...] [xN...]   (default build-web/site, every
// device: tablet phone desktop, each at CPU x1 and x4; needs the packages of tests/web:
// cd tests/web && npm install)
import { readFileSync, readdirSync } from 'node:fs';

import { launch, open, serve, settled } from '../tests/web/browser.mjs';

const [site = 'build-web/site', ...args] = process.argv.slice(2);
const asked = args.filter((a) => !/^x\d+$/.test(a));
const throttles = args.filter((a) => /^x\d+$/.test(a)).map((a) => Number(a.slice(1)));
const DEVICES = {
  tablet: { width: 1024, height: 768, dpr: 2, touch: true },
  phone: { width: 1136, height: 640, dpr: 2, touch: true },
  desktop: { width: 1280, height: 800, dpr: 1, touch: false },
};
const PAGES = 9;

// The browser's largest process of one type (renderer: the book's page; gpu-process): its
// resident and its proportional memory (Pss: shared pages divided among their sharers), and its
// resident memory by kind: anonymous (the heaps: JS, WebAssembly, the page's rasters), files
// (the browser's own code and data, counted whole however many processes share them) and shared
// memory (what the renderer hands the compositor: the canvas's buffers, tiles), MiB.
function memoryOf(browser, type) {
  const children = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch (e) { /* gone */ }
  }
  let best = { rss: 0, pss: 0, anon: 0, files: 0, shared: 0 };
  const walk = (pid) => {
    for (const child of children.get(pid) || []) {
      try {
        if (readFileSync(`/proc/${child}/cmdline`, 'utf8').includes(`--type=${type}`)) {
          const m = readFileSync(`/proc/${child}/smaps_rollup`, 'utf8');
          const kb = (name) => Number((m.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
          if (kb('Rss') / 1024 > best.rss) {
            best = { rss: kb('Rss') / 1024, pss: kb('Pss') / 1024, ...byKind(child) };
          }
        }
      } catch (e) { /* gone */ }
      walk(child);
    }
  };
  walk(browser.process().pid);
  return best;
}

// A process's resident memory by what its mappings hold, MiB.
function byKind(pid) {
  const kinds = { anon: 0, files: 0, shared: 0 };
  let kind = 'anon';
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const head = line.match(/^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/);
    if (head) {
      const name = head[1];
      kind = /^\/(memfd:|dev\/shm\/)|^\/SYSV/.test(name) ? 'shared' : name.startsWith('/') ? 'files' : 'anon';
      continue;
    }
    const rss = line.match(/^Rss:\s+(\d+)/);
    if (rss) kinds[kind] += Number(rss[1]) / 1024;
  }
  return kinds;
}

function summary(values) {
  const v = [...values].sort((a, b) => a - b);
  if (!v.length) return 'none';
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return `median ${at(0.5).toFixed(1)}  p99 ${at(0.99).toFixed(1)}  worst ${v[v.length - 1].toFixed(1)} (${v.length})`;
}

const wait = (page, fn, arg, timeout = 120000) =>
  page.waitForFunction(fn, { timeout, polling: 100 }, arg);
const field = async (page, item) => {
  const line = await page.evaluate((i) => hideawayTest.dump(i), item);
  return line.includes(' = ') ? line.trim().split(' = ')[1] : null;
};

async function press(page, path, touch) {
  const p = await page.evaluate((x) => hideawayTest.pressPoint(x), path);
  if (!p) throw new Error(`no clip at ${path}`);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// One read; the figures.
async function read(browser, url, device, throttle) {
  const page = await open(browser, url, device);
  const cdp = await page.createCDPSession();
  if (device.touch) await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (await settled(page, 120000) !== 'cover') throw new Error('the page did not reach its cover');
  await page.mouse.click(device.width / 2, device.height / 2);
  await wait(page, () => hideawayTest.audioReport().then((r) => r !== null));
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.evaluate(() => {
    window.bench = { intervals: [], presses: [] };
    let last = null;
    const note = (t) => {
      if (last !== null) bench.intervals.push(t - last);
      last = t;
      if (!bench.done) requestAnimationFrame(note);
    };
    requestAnimationFrame(note);
    document.getElementById('book').addEventListener('pointerdown', (e) => {
      bench.presses.push(e.timeStamp);
    }, { capture: true });
    hideawayTest.recordFrames(true);
  });
  const before = await page.evaluate(() => hideawayTest.audioReport());
  // The title page laid out and at rest, as the tour waits for it.
  await wait(page, () => hideawayTest.ticks() > 300);
  const touches = [];
  const missingBefore = await page.evaluate(() => hideawayTest.framesMissing());
  for (let n = 1; n <= PAGES; ++n) {
    await press(page, 'forward.butt', device.touch);
    await wait(page, () => {
      const x = Number(hideawayTest.dump('cam1.cam2:x').split(' = ')[1]);
      const go = Number(hideawayTest.dump('root:goX').split(' = ')[1]);
      return Math.abs(x - go) < 0.5;
    });
    const button = `cam1.megatext.sound0${n}`;
    await page.evaluate(() => hideawayTest.audioReport());  // the starts so far, left behind
    await press(page, `${button}.butt`, device.touch);
    // The first voice the tap started, in the page's clock, against the tap's own time.
    const touch = await page.evaluate(async () => {
      const tapped = bench.presses[bench.presses.length - 1];
      for (let i = 0; i < 100; ++i) {
        const r = await hideawayTest.audioReport();
        const t = hideawayTest.audioTime();
        if (r.startedAt.length) {
          // The start is mixed in the render quantum after the frame it arrived at; the output
          // timestamp tells when a frame is heard.
          const heard = t.performanceTime + ((r.startedAt[0] + 128) / 48000 - t.contextTime) * 1000;
          return heard - tapped;
        }
        await new Promise((done) => setTimeout(done, 5));
      }
      return null;
    });
    touches.push(touch);
    await wait(page, (b) => hideawayTest.dump(`${b}:frame`).includes(' = 2'), button);
  }
  const after = await page.evaluate(() => hideawayTest.audioReport());
  const missing = await page.evaluate((b) => hideawayTest.framesMissing() - b, missingBefore);
  const frames = await page.evaluate(() => {
    bench.done = true;
    const r = { intervals: bench.intervals, work: hideawayTest.frameTimes, seconds: performance.now() };
    hideawayTest.recordFrames(false);
    return r;
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.send('HeapProfiler.collectGarbage');
  await new Promise((r) => setTimeout(r, 1000));
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  const memory = {
    renderer: memoryOf(browser, 'renderer'),
    gpu: memoryOf(browser, 'gpu-process'),
    heap: metrics.JSHeapUsedSize / 1048576,
    rasters: (await page.evaluate(() => hideawayTest.rasterBytes())) / 1048576,
    rasterCount: await page.evaluate(() => hideawayTest.rasters()),
    book: (await page.evaluate(() => hideawayTest.bookBytes())) / 1048576,
    worklet: ((await page.evaluate(() => hideawayTest.audioReport())) || { bytes: 0 }).bytes / 1048576,
    sounds: (await page.evaluate(() => hideawayTest.soundBytes())) / 1048576,
  };
  const out = await page.evaluate(() => hideawayTest.outputLatency());
  const problems = page.problems;
  await page.close();
  return {
    late: after.late - before.late, lag: after.lag, heard: (after.frames - before.frames) / 48000,
    frames, memory, touches, out, problems, missing,
  };
}

const server = await serve(site);
try {
  for (const name of asked.length ? asked : Object.keys(DEVICES)) {
    const device = DEVICES[name];
    if (!device) throw new Error(`no device ${name}: tablet, phone or desktop`);
    for (const throttle of throttles.length ? throttles : [1, 4]) {
      // A browser a read, so that one read's memory is not another's.
      const browser = await launch();
      try {
        const r = await read(browser, server.url, device, throttle);
        const mib = (v) => `${v.toFixed(0)} MiB`;
        const heard = r.touches.filter((v) => v !== null);
        const mixed = heard.map((v) => v - r.out * 1000);
        console.log(`${name} ${device.width}x${device.height} at density ${device.dpr}, CPU x${throttle}, ` +
                    `${r.heard.toFixed(1)} s read:`);
        console.log(`  sound       ${r.late} late quanta, worst lag ${(r.lag * 1000).toFixed(1)} ms`);
        console.log(`  frames      between ${summary(r.frames.intervals)}`);
        console.log(`              work    ${summary(r.frames.work)}`);
        console.log(`              ${r.missing} drawn with a picture not ready yet (after the title page)`);
        const both = (m) => `${mib(m.rss)} resident (${mib(m.pss)} proportional)`;
        console.log(`  memory      renderer ${both(r.memory.renderer)}, gpu process ${both(r.memory.gpu)}, ` +
                    `JS heap ${mib(r.memory.heap)}, rasters ${mib(r.memory.rasters)} (${r.memory.rasterCount} pictures)`);
        const k = r.memory.renderer;
        console.log(`              renderer resident by kind: anonymous ${mib(k.anon)}, files ${mib(k.files)}, ` +
                    `shared memory ${mib(k.shared)}; WebAssembly memory: the book ${mib(r.memory.book)}, ` +
                    `the worklet's mixer ${mib(r.memory.worklet)}; decoded sounds held by the book ` +
                    `${mib(r.memory.sounds)}`);
        console.log(`  touch       tap to mixed ${summary(mixed)} ms`);
        console.log(`              tap to heard ${summary(heard)} ms (the output's latency ` +
                    `${(r.out * 1000).toFixed(1)} ms)`);
        if (r.problems.length) console.log('  problems:', r.problems);
      } finally {
        await browser.close();
      }
    }
  }
} finally {
  server.close();
}
