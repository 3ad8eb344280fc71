// The book in a browser: the page's front end around the book compiled to WebAssembly
// (hideaway-web.js). It does what the native window does:
//   loading    the site's files (site-files.json lists them) through the fetch queue of
//              loader.js: the code, the book's font and every content file but the sounds
//              (in one pack) first, into the book's file system; the book is opened and
//              checked there; then its sounds in the order a read reaches them. After the
//              cover shows, each sound is checked once it is in (one not in yet plays silent)
//              and each picture becomes an image (one not yet drawn as nothing). A content
//              fault is shown as its one-line error; a file that never arrives, as one message
//              with a button to try again
//   cover      the book's own art with a bar that moves with the bytes, then "Tap to start":
//              the tap lets the page start sound, then the book starts
//   offline    sw.js is registered; the page puts what it loads in the cache of the site's
//              version, so that a second visit reads offline
//   canvas     fills the page keeping the aspect the book was laid out for (letterboxed when
//              the page is narrower than the stage), drawn at the screen's own pixel density
//   clock      24 ticks a second on a fixed step from requestAnimationFrame, at most 4 ticks
//              of catch-up after a stall; a frame is drawn on every animation frame
//   input      the mouse is touch point 0 (left button); each finger, the smallest free number
//              from 1; a mouse that leaves the canvas lifts; Escape is the Back key
//   lifecycle  the page hidden: every point lifts and the book is deactivated; shown: activated
//   sound      the book's mixer at 48 kHz feeds an AudioWorklet, rendered a little ahead;
//              the sounds decode one an animation frame, ahead of their first play
// "?arch=NAME" names the architecture the book is told (as the runner's --arch).
// window.hideawayTest is the small hook the browser tests read the book through; with "?manual"
// in the address the clock stands still and only hideawayTest.step(N) runs ticks, so that a test
// sees the very ticks a native scenario runs.
'use strict';

(() => {
  const canvas = document.getElementById('book');
  const cover = document.getElementById('cover');
  const tap = document.getElementById('tap');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const ctx = canvas.getContext('2d', { alpha: false });
  const MAX_CATCH_UP = 4;
  const STRIDE = 11;  // doubles per draw command (web/draw_list.h)
  const AUDIO_AHEAD = 0.1;  // seconds of sound rendered ahead of the output
  const AUDIO_CHUNK = 1024;

  let hw = null;       // the WebAssembly module
  let state = 'loading';
  let pictures = [];   // per picture index: {info, image, rasters: Map(scale -> canvas)}
  const texts = new Map();  // text index -> {info, rasters: Map(scale -> canvas)}
  const layers = [];   // per mask depth: {content, mask}
  let aspect = 4 / 3;
  let scale = 1;
  let frameTimes = null;  // the bench's record of frame work, when asked for
  const query = new URLSearchParams(location.search);
  const manual = query.has('manual');
  const arch = query.get('arch') || '';  // as the runner's --arch: "ARM" has the lifecycle

  // What the loading has done, for the tests and the bench: bytes received of the bytes
  // planned, and when (ms from the navigation) the cover invited a tap and all was in.
  const loading = { version: '', received: 0, total: 0, coverBytes: 0, coverAt: null, doneAt: null,
                    stuck: [] };

  const test = {
    get state() { return state; },
    loading,
    // What is missing for reading offline: the service worker's control of the page, or files
    // of the site not in its cache; empty when nothing is.
    async offlineMissing() {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return ['the service worker'];
      if (!siteVersion) return ['site-files.json'];
      const name = `hideaway ${siteVersion} ${new URL('./', location.href).href}`;
      if (!(await caches.has(name))) return ['the cache'];
      const keys = new Set((await (await caches.open(name)).keys()).map((r) => r.url));
      const url = (f) => new URL(f.split('/').map(encodeURIComponent).join('/'), location.href).href;
      return siteFiles.filter((f) => !keys.has(url(f)));
    },
    ticks: () => (hw ? hw._hw_ticks() : 0),
    dump: (items) => text(hw.ccall('hw_dump', 'number', ['string'], [items])),
    // Where a press on PATH lands, in the page's CSS pixels.
    pressPoint(path) {
      if (!hw.ccall('hw_press_point', 'number', ['string'], [path])) return null;
      const p = hw._hw_point() / 8;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + hw.HEAPF64[p] * r.width / canvas.width,
               y: r.top + hw.HEAPF64[p + 1] * r.height / canvas.height };
    },
    step(n) {
      for (let i = 0; i < n; ++i) hw._hw_tick();
      dirty = true;
      return hw._hw_ticks();
    },
    audioFrames: 0,
    recordFrames(on) { frameTimes = on ? [] : null; },
    get frameTimes() { return frameTimes; },
  };
  window.hideawayTest = test;

  const text = (ptr) => hw.UTF8ToString(ptr);

  function fail(line) {
    state = 'error';
    cover.hidden = true;
    status.hidden = false;
    status.className = 'layer error';
    status.textContent = line;
    if (audio) audio.context.suspend();
  }

  // --- Loading

  function showProgress() {
    const share = loading.total ? Math.min(1, loading.received / loading.total) : 0;
    bar.firstElementChild.style.width = (100 * share).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(100 * share)));
  }

  // Files that failed every attempt: one message, and a button that tries them again.
  function stuckMessage(paths) {
    loading.stuck = paths;
    if (state === 'error') return;
    status.hidden = false;
    status.className = 'layer stuck';
    status.replaceChildren();
    const words = document.createElement('div');
    words.textContent = 'Part of the book did not arrive. Check the connection, then try again.';
    const again = document.createElement('button');
    again.textContent = 'Try again';
    again.addEventListener('click', () => {
      status.hidden = true;
      loading.stuck = [];
      loader.retry();
    });
    status.append(words, again);
  }

  const loader = hideawayLoader({
    onProgress: (n) => { loading.received = n; showProgress(); },
    onStuck: stuckMessage,
  });
  let siteVersion = '';
  let siteFiles = [];
  const coverPaths = [];  // the cover's pictures, fetched on their own before all else

  // A picture as an image the canvas can draw; null when the browser cannot read it.
  function loadImage(bytes) {
    return new Promise((resolve) => {
      const image = new Image();
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
      image.onload = () => resolve(image);
      image.onerror = () => resolve(null);
      image.src = url;
    });
  }

  // Pictures become images after the cover shows, a few at a time, in the book's order but any
  // the book draws first before the rest; until then a picture draws as nothing, and the frame
  // is drawn again when it is in.
  const toDecode = [];
  let decoding = 0;
  function decodePictures() {
    while (decoding < 4 && toDecode.length) {
      const p = toDecode.shift();
      if (p.decoded || p.decoding) continue;
      p.decoding = true;
      ++decoding;
      loadImage(hw.FS.readFile('/content/' + p.info.file)).then((image) => {
        p.image = image;
        p.decoded = true;
        --decoding;
        dirty = true;
        decodePictures();
      });
    }
  }
  const notYet = document.createElement('canvas');
  notYet.width = notYet.height = 1;

  // Sounds whose bytes are in, waiting for their checks (hw_sound_arrived), which run once the
  // cover shows, for at most a few milliseconds at a time.
  const unchecked = [];
  let checking = false, checkQueued = false;
  function checkSounds() {
    if (checkQueued) return;
    checkQueued = true;
    setTimeout(() => {
      checkQueued = false;
      const until = performance.now() + 6;
      while (unchecked.length && state !== 'error' && performance.now() < until) {
        const path = unchecked.shift();
        if (!hw.ccall('hw_sound_arrived', 'number', ['string'], [path])) fail(text(hw._hw_error()));
      }
      if (unchecked.length && state !== 'error') checkSounds();
    }, 0);
  }
  const checked = () => new Promise(function wait(resolve) {
    if (!unchecked.length && !checkQueued && !toDecode.length && !decoding) resolve();
    else setTimeout(() => wait(resolve), 20);
  });

  // The files of a pack: a 4-byte little-endian length, that much JSON naming the files and
  // their sizes, then their bytes in that order.
  function* unpack(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const length = view.getUint32(0, true);
    const head = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    let at = 4 + length;
    for (const f of head.files) {
      if (at + f.bytes > bytes.length) throw new Error('the pack is cut short');
      yield [f.path, bytes.subarray(at, at + f.bytes)];
      at += f.bytes;
    }
  }

  function runScript(bytes) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      script.onload = resolve;
      script.onerror = reject;
      document.head.appendChild(script);
    });
  }

  // The cover's art: the splash of the page's shape and the title, first of all the files.
  function coverArt() {
    const wide = window.innerWidth / Math.max(1, window.innerHeight);
    const splash = wide > 1.6 ? 'splash_iphone5' : wide > 1.42 ? 'splash_ipod' : 'splash_ipad';
    const show = (img, name) => loader.get(coverPaths[coverPaths.push(`content/pictures/${name}.svg`) - 1], -2).then((r) => {
      if (r) img.src = URL.createObjectURL(new Blob([r.bytes], { type: 'image/svg+xml' }));
    });
    show(cover.querySelector('.art'), splash);
    show(cover.querySelector('.title'), 'title_hideaway');
  }

  function registerWorker() {
    if (!navigator.serviceWorker || query.has('noworker')) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  async function load() {
    const PACK = 'content-first.pack';
    registerWorker();
    coverArt();
    // The files every site has are asked for at once, alongside the listing, not after it.
    for (const [path, priority] of [['hideaway-web.wasm', 0], ['hideaway-web.js', 0],
                                    ['fonts/book.otf', 1], [PACK, 2]]) loader.get(path, priority);
    const listing = await loader.get('site-files.json', -3);
    let site;
    try {
      site = JSON.parse(new TextDecoder().decode(listing.bytes));
      if (!Array.isArray(site.files)) throw new Error('no files');
    } catch (e) {
      return fail('error: site-files.json cannot be read');
    }
    siteVersion = loading.version = site.version;
    const hashOf = new Map(site.files.map((f) => [f.path, f.hash]));
    loader.cacheAs(site.version, hashOf);
    const want = (path, priority) => loader.get(path, priority, hashOf.get(path));
    // The content the cover waits for comes in one pack (tools/web_pack.py); what the listing
    // marks as packed is not fetched on its own.
    const packed = site.files.some((f) => f.path === PACK);
    const content = site.files.filter((f) => f.path.startsWith('content/') && !(packed && f.packed));
    const isSound = (f) => /\.ogg$/i.test(f.path);
    const firstFiles = content.filter((f) => !isSound(f));
    const soundFiles = content.filter(isSound);
    const planned = ['hideaway-web.wasm', 'hideaway-web.js', 'fonts/book.otf', PACK];
    const rest = site.files.filter((f) => !f.path.startsWith('content/') && !planned.includes(f.path) &&
                                          f.path !== 'sw.js' && f.path !== 'index.html');
    const fetched = [...site.files.filter((f) => planned.includes(f.path)), ...content, ...rest];
    const art = site.files.filter((f) => coverPaths.includes(f.path));
    siteFiles = ['./', 'site-files.json', ...[...art, ...fetched].map((f) => f.path)];
    loading.total = listing.bytes.length + [...art, ...fetched].reduce((n, f) => n + f.bytes, 0);
    showProgress();

    const wasm = want('hideaway-web.wasm', 0), glue = want('hideaway-web.js', 0);
    const font = want('fonts/book.otf', 1);
    const pack = packed ? want(PACK, 2) : Promise.resolve(null);
    const first = firstFiles.map((f) => want(f.path, 2));
    // The sounds are asked for once everything the cover needs is in, so that they take none
    // of its bandwidth; once the book is open they are put in the order a read reaches them.
    // The rest of the site, for reading offline, last.
    const coverNeeds = Promise.all([wasm, glue, font, pack, ...first]);
    const asked = (files, priority) => files.map((f) => coverNeeds.then(() => want(f.path, priority)));
    const sounds = asked(soundFiles, 1000);
    const others = asked(rest, 2000);

    const [w, g] = await Promise.all([wasm, glue]);
    if (!w || !g) return fail('error: hideaway-web.wasm cannot be loaded');
    try {
      await runScript(g.bytes);
      hw = await createHideaway({ print: () => {}, printErr: () => {}, wasmBinary: w.bytes });
    } catch (e) {
      return fail('error: hideaway-web.wasm cannot be loaded');
    }
    const write = (path, bytes) => {
      const at = '/' + path;
      hw.FS.mkdirTree(at.slice(0, at.lastIndexOf('/')));
      hw.FS.writeFile(at, bytes);
    };
    // A file the server does not have is left out: the book then names it, as natively.
    const p = await pack;
    if (packed && !p) return fail(`error: ${PACK} cannot be loaded`);
    if (p) {
      try {
        for (const [path, bytes] of unpack(p.bytes)) write(path, bytes);
      } catch (e) {
        return fail(`error: ${PACK} cannot be read`);
      }
    }
    (await Promise.all(first)).forEach((r, i) => { if (r) write(firstFiles[i].path, r.bytes); });
    // Each sound stands in as an empty file until its bytes come.
    // A sound's bytes are written as they come; its checks (a few milliseconds each) wait for
    // the cover, so that they do not hold it back, and then run a few at a time between frames.
    const arrived = (path, r) => {
      if (state === 'error') return;
      if (r) write(path, r.bytes);
      else if (hw.FS.analyzePath('/' + path).exists) hw.FS.unlink('/' + path);
      unchecked.push(path);
      if (checking) checkSounds();
    };
    const soundsIn = new Map();
    sounds.forEach((p, i) => p.then((r) => {
      soundsIn.set(soundFiles[i].path, r);
      arrived(soundFiles[i].path, r);
    }));
    for (const f of soundFiles) if (!soundsIn.has(f.path)) write(f.path, new Uint8Array(0));
    if (!hw.FS.analyzePath('/content').exists) hw.FS.mkdirTree('/content');
    // Opened by its relative name, so that messages name it as a native run in the site's folder
    // with --content content does.
    hw.FS.chdir('/');
    if (!hw.ccall('hw_open', 'number', ['string'], ['content'])) return fail(text(hw._hw_error()));
    JSON.parse(text(hw._hw_late_sounds())).forEach((file, i) => loader.prioritise(file, 10 + i));

    const count = hw._hw_picture_count();
    pictures = Array.from({ length: count }, (_, i) => ({
      info: JSON.parse(text(hw._hw_picture(i))), image: null, decoded: false, rasters: new Map() }));
    const f = await font;
    if (f && typeof FontFace === 'function') {
      try {
        const face = new FontFace('HideawayBook', f.bytes, { weight: 'bold' });
        await face.load();
        document.fonts.add(face);
      } catch (e) { /* the fallback font serves */ }
    }
    if (state === 'error') return;
    state = 'cover';
    loading.coverAt = performance.now();
    loading.coverBytes = loader.received;
    tap.hidden = false;
    cover.classList.add('ready');
    checking = true;
    checkSounds();
    toDecode.push(...pictures);
    decodePictures();
    Promise.all([...sounds, ...others]).then(checked).then(() => {
      loading.doneAt = performance.now();
      bar.hidden = true;
    });
  }

  // --- Placing the canvas

  function pageSize() {
    return { w: window.innerWidth, h: window.innerHeight };
  }

  // The largest rectangle of the book's aspect inside the page, in CSS pixels, and its
  // drawing size in device pixels.
  function place() {
    const page = pageSize();
    let w = page.w, h = page.w / aspect;
    if (h > page.h) h = page.h, w = page.h * aspect;
    const dpr = window.devicePixelRatio || 1;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (page.w - w) / 2 + 'px';
    canvas.style.top = (page.h - h) / 2 + 'px';
    const bw = Math.max(1, Math.round(w * dpr)), bh = Math.max(1, Math.round(h * dpr));
    if (canvas.width !== bw || canvas.height !== bh) {
      canvas.width = bw;
      canvas.height = bh;
    }
    hw._hw_resize(bw, bh);
    scale = hw._hw_view_scale();
    dirty = true;
  }

  // --- Starting

  function start() {
    if (state !== 'cover' || !status.hidden) return;
    state = 'running';
    cover.hidden = true;
    startSound();
    const page = pageSize();
    const dpr = window.devicePixelRatio || 1;
    const design = hw._hw_design_width() / hw._hw_design_height();
    // Wider than the stage: the page shows what lies beyond its edges, as a wide window does.
    aspect = Math.max(page.w / page.h, design);
    place();
    // The screen is the canvas; the full screen, for the device class, is the page.
    hw.ccall('hw_start', null, ['number', 'number', 'number', 'number', 'string'],
             [canvas.width, canvas.height, Math.round(page.w * dpr), Math.round(page.h * dpr), arch]);
    window.addEventListener('resize', place);
    installInput();
    requestAnimationFrame(frame);
  }
  cover.addEventListener('click', start);
  window.addEventListener('keydown', (e) => {
    if (state === 'cover' && (e.key === 'Enter' || e.key === ' ')) start();
  });

  // --- The clock

  let last = null;
  let pending = 0;
  let dirty = true;  // something may have changed since the last frame drawn
  let faultTold = false;
  function frame(now) {
    if (state === 'error') return;  // the book stopped on a fault: its message stays
    requestAnimationFrame(frame);
    const step = 1 / hw._hw_fps();
    if (last !== null && !manual) pending += Math.max(0, (now - last) / 1000);
    last = now;
    let ticks = 0;
    while (pending >= step && ticks < MAX_CATCH_UP) {
      pending -= step;
      hw._hw_tick();
      ++ticks;
    }
    if (pending >= step) pending = 0;
    if (!faultTold) {
      const fault = text(hw._hw_fault());
      if (fault) {
        faultTold = true;
        fail('hideaway: the book stopped: ' + fault);
      }
    }
    pumpSound();
    // The tree changes only in ticks and input events: an unchanged frame is not drawn again.
    if (ticks > 0 || dirty) draw();
    dirty = false;
    warmOne();
    hw._hw_decode_ahead();
    if (frameTimes) frameTimes.push(performance.now() - began);
    if (window.dbg) window.dbg.push([ticks, performance.now() - began, warmed]);
  }

  // --- Drawing

  function raster(p) {
    if (!p.decoded) {
      if (!p.decoding) toDecode.unshift(p), decodePictures();
      return notYet;
    }
    let r = p.rasters.get(scale);
    if (r) return r;
    const w = Math.max(1, Math.ceil(p.info.width * scale));
    const h = Math.max(1, Math.ceil(p.info.height * scale));
    r = document.createElement('canvas');
    r.width = w;
    r.height = h;
    if (p.image) r.getContext('2d').drawImage(p.image, 0, 0, p.info.width * scale, p.info.height * scale);
    p.rasters.set(scale, r);
    const at = scale;
    createImageBitmap(r).then((b) => { if (p.rasters.get(at) === r) p.rasters.set(at, b); }, () => {});
    return r;
  }

  // One picture a frame is drawn ahead of its first use, so page turns find them ready.
  let warmed = 0;
  function warmOne() {
    if (warmed < pictures.length) raster(pictures[warmed++]);
  }

  const rgba = (c) => `rgba(${c >>> 24}, ${(c >>> 16) & 255}, ${(c >>> 8) & 255}, ${(c & 255) / 255})`;

  // A text clip's words, laid out as natively: words one by one, a space between them, a new
  // line when the next word would pass the width, the lit word in its own colour over its
  // marker where the text has one. The raster hangs out by the marker's margin (`at`).
  function textRaster(index) {
    let t = texts.get(index);
    if (!t) texts.set(index, t = { info: JSON.parse(text(hw._hw_text(index))), rasters: new Map() });
    let r = t.rasters.get(scale);
    if (r) return r;
    const s = t.info;
    const px = Math.max(1, Math.round(s.size * scale));
    const font = `bold ${px}px HideawayBook, "DejaVu Sans", sans-serif`;
    const m = document.createElement('canvas').getContext('2d');
    m.font = font;
    const space = m.measureText(' ').width;
    const probe = m.measureText('Hg');
    const ascent = probe.fontBoundingBoxAscent ?? px * 0.8;
    const height = ascent + (probe.fontBoundingBoxDescent ?? px * 0.2);
    const maxWidth = Math.round(s.width * scale);
    const lh = Math.max(1, Math.round(s.size * 1.3 * scale));
    const boxes = [];
    let x = 0, y = 0;
    for (const line of s.words.split('\n')) {
      for (const word of line.split(/\s+/).filter(Boolean)) {
        const ww = Math.round(m.measureText(word).width);
        if (x > 0 && x + ww > maxWidth) x = 0, y += lh;
        boxes.push({ word, x, y, w: ww });
        x += ww + Math.round(space);
      }
      x = 0;
      y += lh;
    }
    const margin = (s.markColour & 255) ? Math.ceil(s.size * scale * 0.2) : 0;
    let w = Math.max(1, maxWidth), h = lh;
    for (const b of boxes) w = Math.max(w, b.x + b.w), h = Math.max(h, Math.ceil(b.y + height));
    const canvasOf = document.createElement('canvas');
    canvasOf.width = w + 2 * margin;
    canvasOf.height = h + 2 * margin;
    const c = canvasOf.getContext('2d');
    c.font = font;
    c.textBaseline = 'alphabetic';
    boxes.forEach((b, i) => {
      const lit = s.lit > 0 && i + 1 === s.lit;
      if (lit && margin > 0) {
        // A highlighter's stroke, a little wider than the word, over its letters' height.
        const pad = s.size * scale * 0.16;
        const mh = height * 0.9;
        c.fillStyle = rgba(s.markColour);
        c.beginPath();
        const box = [margin + b.x - pad, margin + b.y + height * 0.08, b.w + 2 * pad, mh];
        // Browsers of a few years ago have no rounded rectangles: a plain one serves there.
        if (c.roundRect) c.roundRect(...box, mh * 0.3);
        else c.rect(...box);
        c.fill();
      }
      c.fillStyle = rgba(lit ? s.litColour : s.colour);
      c.fillText(b.word, margin + b.x, margin + b.y + ascent);
    });
    r = { canvas: canvasOf, at: -margin / scale };
    t.rasters.set(scale, r);
    return r;
  }

  // The layers of one depth of masks, at least w x h pixels; kept between frames.
  function layer(depth, w, h) {
    let l = layers[depth];
    if (!l) layers[depth] = l = { content: document.createElement('canvas'), mask: document.createElement('canvas') };
    for (const c of [l.content, l.mask]) {
      if (c.width < w || c.height < h) {
        c.width = Math.max(c.width, w);
        c.height = Math.max(c.height, h);
      }
    }
    return l;
  }

  function draw() {
    const n = hw._hw_draw();
    const list = hw.HEAPF64.subarray(hw._hw_draw_list() / 8, hw._hw_draw_list() / 8 + n * STRIDE);
    const smooth = !!hw._hw_smooth();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    let g = ctx;
    let ox = 0, oy = 0;  // the canvas pixel at the current layer's origin
    const stack = [];
    for (let i = 0; i < n; ++i) {
      const k = i * STRIDE;
      const op = list[k];
      const alpha = list[k + 7], id = list[k + 8], w = list[k + 9], h = list[k + 10];
      if (op === 4) {  // mask begin: the content goes into a layer over its rectangle
        const l = layer(stack.length, w, h);
        stack.push({ g, l, ox, oy, w, h });
        ox = list[k + 5];
        oy = list[k + 6];
        g = l.content.getContext('2d');
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.globalAlpha = 1;
        g.clearRect(0, 0, w, h);
        continue;
      }
      if (op === 5) {  // the mask's shape
        const top = stack[stack.length - 1];
        g = top.l.mask.getContext('2d');
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.globalAlpha = 1;
        g.clearRect(0, 0, top.w, top.h);
        continue;
      }
      if (op === 6) {  // the layer, cut by the mask, onto what lies below
        const top = stack.pop();
        const content = top.l.content.getContext('2d');
        content.setTransform(1, 0, 0, 1, 0, 0);
        content.globalAlpha = 1;
        content.globalCompositeOperation = 'destination-in';
        content.drawImage(top.l.mask, 0, 0, top.w, top.h, 0, 0, top.w, top.h);
        content.globalCompositeOperation = 'source-over';
        g = top.g;
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.globalAlpha = 1;
        g.drawImage(top.l.content, 0, 0, top.w, top.h, ox - top.ox, oy - top.oy, top.w, top.h);
        ox = top.ox;
        oy = top.oy;
        continue;
      }
      const a = list[k + 1], b = list[k + 2], c = list[k + 3], d = list[k + 4];
      let tx = list[k + 5] - ox, ty = list[k + 6] - oy;
      // A picture drawn at its raster's own size lands on whole pixels: a plain copy, where a
      // fraction of a pixel would make the canvas filter every pixel of it.
      if (op === 1 && b === 0 && c === 0 && Math.abs(a - scale) < 1e-9 && Math.abs(d - scale) < 1e-9) {
        tx = Math.round(tx);
        ty = Math.round(ty);
      }
      g.setTransform(a, b, c, d, tx, ty);
      g.globalAlpha = alpha;
      g.imageSmoothingEnabled = smooth;
      if (op === 1) {
        const r = raster(pictures[id]);
        g.drawImage(r, 0, 0, r.width / scale, r.height / scale);
      } else if (op === 2) {
        const r = textRaster(id);
        g.drawImage(r.canvas, r.at, r.at, r.canvas.width / scale, r.canvas.height / scale);
      } else if (op === 3) {
        g.fillStyle = rgba(id >>> 0);
        g.fillRect(0, 0, w, h);
      }
    }
  }

  // --- Input

  function installInput() {
    const fingers = new Map();  // pointerId -> touch point
    let mouseDown = false;
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
    };
    const lift = (id) => { dirty = true; hw._hw_touch_end(id); };
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      dirty = true;
      if (e.pointerType === 'mouse') {
        if (e.button !== 0) return;
        if (mouseDown) lift(0);
        mouseDown = true;
        return hw._hw_touch_begin(0, ...at(e));
      }
      if (fingers.has(e.pointerId)) return hw._hw_touch_move(fingers.get(e.pointerId), ...at(e));
      const taken = new Set(fingers.values());
      let id = 1;
      while (taken.has(id)) ++id;
      fingers.set(e.pointerId, id);
      hw._hw_touch_begin(id, ...at(e));
    });
    canvas.addEventListener('pointermove', (e) => {
      dirty = true;
      if (e.pointerType === 'mouse') {
        if (mouseDown) hw._hw_touch_move(0, ...at(e));
      } else if (fingers.has(e.pointerId)) {
        hw._hw_touch_move(fingers.get(e.pointerId), ...at(e));
      }
    });
    const up = (e) => {
      if (e.pointerType === 'mouse') {
        if (!mouseDown || e.button !== 0 && e.type === 'pointerup') return;
        mouseDown = false;
        hw._hw_touch_move(0, ...at(e));
        return lift(0);
      }
      const id = fingers.get(e.pointerId);
      if (id === undefined) return;
      hw._hw_touch_move(id, ...at(e));
      lift(id);
      fingers.delete(e.pointerId);
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse' && mouseDown) mouseDown = false, lift(0);
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('keydown', (e) => {
      dirty = true;
      if (!e.repeat) hw._hw_key(e.key === 'Escape' ? 1 : 0);
    });
    let active = true;
    document.addEventListener('visibilitychange', () => {
      const on = document.visibilityState === 'visible';
      if (on === active) return;
      dirty = true;
      active = on;
      if (on) {
        if (audio) audio.context.resume();
        hw._hw_activate();
        last = null;
        return;
      }
      // A pointer that is lost with the page never sends its lift.
      if (mouseDown) mouseDown = false, lift(0);
      for (const id of fingers.values()) lift(id);
      fingers.clear();
      hw._hw_deactivate();
      if (audio) audio.context.suspend();
    });
  }

  // --- Sound

  let audio = null;  // {context, node, sent, processor}
  function startSound() {
    let context;
    try {
      context = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      return;  // no sound here: the book runs silent, as natively without a device
    }
    context.resume();
    audio = { context, node: null, sent: 0 };
    if (context.audioWorklet) {
      context.audioWorklet.addModule('hideaway-audio.js').then(() => {
        audio.node = new AudioWorkletNode(context, 'hideaway-mixer', { outputChannelCount: [2] });
        audio.node.connect(context.destination);
        audio.sent = Math.round(context.currentTime * 48000);
      }).catch(() => {});
    } else {
      // A page that is not a secure context has no worklet: the older processor pulls the mixer.
      const p = context.createScriptProcessor(2048, 0, 2);
      p.onaudioprocess = (e) => {
        const n = e.outputBuffer.length;
        const at = hw._hw_audio(n) / 4;
        const data = hw.HEAPF32;
        const l = e.outputBuffer.getChannelData(0), r = e.outputBuffer.getChannelData(1);
        for (let i = 0; i < n; ++i) l[i] = data[at + 2 * i], r[i] = data[at + 2 * i + 1];
        test.audioFrames += n;
      };
      p.connect(context.destination);
    }
  }

  function pumpSound() {
    if (!audio || !audio.node) return;
    const now = Math.round(audio.context.currentTime * 48000);
    // After a stall the output ran dry; what it missed is not made up (as a device's underrun).
    if (audio.sent < now) audio.sent = now;
    const target = now + Math.round(AUDIO_AHEAD * 48000);
    while (audio.sent < target) {
      const ptr = hw._hw_audio(AUDIO_CHUNK) / 4;
      const chunk = hw.HEAPF32.slice(ptr, ptr + AUDIO_CHUNK * 2);
      audio.node.port.postMessage(chunk, [chunk.buffer]);
      audio.sent += AUDIO_CHUNK;
      test.audioFrames += AUDIO_CHUNK;
    }
  }

  load().catch((e) => fail('error: ' + (e && e.message ? e.message : String(e))));
})();
