// The book in a browser: the page's front end around the book compiled to WebAssembly
// (hideaway-web.js). It does what the native window does:
//   loading    the site's files (site-files.json lists them) through the fetch queue of
//              loader.js: the code, the book's font and every content file but the sounds
//              (in one pack) first, into the book's file system; the book is opened and
//              checked there; then its sounds in the order a read reaches them. After the
//              cover shows, each sound is checked once it is in (one not in yet plays silent);
//              a picture becomes an image when it shows or lies near (drawing). A content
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
//   drawing    the book's draw list (positions between ticks, culling) replayed on the canvas;
//              pictures rasterised near the canvas and freed when far
//   input      the mouse is touch point 0 (left button); each finger, the smallest free number
//              from 1 (the window's own rules, app/pointers.h); a mouse that leaves the canvas
//              lifts; Escape is the Back key; the arrow keys turn the page, space reads it
//              and M mutes, as the book's own controls do; F toggles full screen
//   place      the book's place and reading mode kept in localStorage (not with "?manual",
//              unless "&keep" is there too)
//   lifecycle  the page hidden: every point lifts and the book is deactivated; shown: activated
//   sound      the book's mixer at 48 kHz runs in an AudioWorklet (hideaway-audio.js), fed the
//              changes of the book's voices as they happen; without a worklet (no secure
//              context) a script processor pulls the book's mixer; the sounds decode one an
//              animation frame, ahead of their first play, within a budget of samples held
//              (web/sound_keeper.h): those played long ago are freed, here and in the worklet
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
  const VOICE_STRIDE = 10;  // doubles per voice change (web/book_glue.cpp)

  let hw = null;       // the WebAssembly module
  let state = 'loading';
  let pictures = [];   // per picture index: {info, raster, scale, used, making} (drawing, below)
  const texts = new Map();  // text index -> {info, raster, scale, used}
  const layers = [];   // per mask depth: {content, mask}
  const NEAR_REACH = 1.5, NEAR_REACH_DENSE = 1;  // windows to each side rasterised ahead
  let aspect = 4 / 3;
  let scale = 1;
  let frameTimes = null;  // the bench's record of frame work, when asked for
  const query = new URLSearchParams(location.search);
  const manual = query.has('manual');
  const arch = query.get('arch') || '';  // as the runner's --arch: "ARM" has the lifecycle
  // A test sees a native scenario's ticks, which keep no place unless asked.
  const keepPlace = !manual || query.has('keep');
  const PLACE_KEY = 'hideaway-state';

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
      for (let i = 0; i < n; ++i) hw._hw_tick(mixWithTicks());
      sendVoices();
      if (keepPlace) keepThePlace();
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
    if (!unchecked.length && !checkQueued) resolve();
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
      hw = await createHideaway({ print: () => {}, printErr: () => {}, wasmBinary: w.bytes,
                                 measureWord: (...a) => measureWord(...a) });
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

    // A picture is read as an image only when it shows or is near (drawing, below).
    pictures = Array.from({ length: hw._hw_picture_count() },
                          (_, i) => ({ info: JSON.parse(text(hw._hw_picture(i))), raster: null,
                                       scale: 0, used: 0, making: false }));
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
    Promise.all([...sounds, ...others]).then(checked).then(() => {
      loading.doneAt = performance.now();
      bar.hidden = true;
    });
  }

  // --- Placing the canvas

  let placedDensity = 0;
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
    placedDensity = dpr;
    const bw = Math.max(1, Math.round(w * dpr)), bh = Math.max(1, Math.round(h * dpr));
    if (canvas.width !== bw || canvas.height !== bh) {
      canvas.width = bw;
      canvas.height = bh;
    }
    hw._hw_resize(bw, bh);
    // At density 2 a raster takes four times the memory: the pictures near are those of the
    // pages either side only, not a window and a half (NEAR_REACH_DENSE).
    hw._hw_near_reach(dpr >= 2 ? NEAR_REACH_DENSE : NEAR_REACH);
    scale = hw._hw_view_scale();
    dirty = true;
  }

  // A change of pixel density without a resize (the window moved to another screen, a zoom):
  // the canvas is sized again for it. A query on the density now fires once when it changes;
  // where no such event comes (emulated densities), each frame looks too (placedDensity).
  function followDensity() {
    const dpr = window.devicePixelRatio || 1;
    const q = window.matchMedia && window.matchMedia(`(resolution: ${dpr}dppx)`);
    if (!q) return;
    q.addEventListener('change', () => {
      place();
      followDensity();
    }, { once: true });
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
    const kept = keepPlace ? storedPlace() : null;
    if (kept) hw.ccall('hw_keep', null, ['string'], [kept]);
    hw.ccall('hw_start', null, ['number', 'number', 'number', 'number', 'string'],
             [canvas.width, canvas.height, Math.round(page.w * dpr), Math.round(page.h * dpr), arch]);
    window.addEventListener('resize', place);
    followDensity();
    installInput();
    requestAnimationFrame(frame);
  }
  // Storage may be refused (a private window, a full quota): the book then keeps no place.
  function storedPlace() {
    try { return localStorage.getItem(PLACE_KEY); } catch (e) { return null; }
  }
  function keepThePlace() {
    const t = text(hw._hw_kept());
    if (!t) return;
    try { localStorage.setItem(PLACE_KEY, t); } catch (e) { /* kept nowhere */ }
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
    const began = performance.now();
    const step = 1 / hw._hw_fps();
    if ((window.devicePixelRatio || 1) !== placedDensity) place();
    if (last !== null && !manual) pending += Math.max(0, (now - last) / 1000);
    last = now;
    let ticks = 0;
    while (pending >= step && ticks < MAX_CATCH_UP) {
      pending -= step;
      hw._hw_tick(mixWithTicks());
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
    sendVoices();
    if (keepPlace) keepThePlace();
    // Positions between the last two ticks, by the time since the last one, as natively; a
    // frame whose list is the last one's is not drawn again unless a picture came in meanwhile.
    draw(manual ? 1 : pending / step, dirty);
    dirty = false;
    releaseFarSounds();
    hw._hw_decode_ahead();
    if (frameTimes) frameTimes.push(performance.now() - began);
  }

  // --- Drawing

  // Pictures are rasterised at the canvas's scale when they show or lie near the canvas (the
  // pages either side, as natively), and freed once neither for KEEP_FRAMES frames: memory
  // follows the pages near the reader. A picture not ready yet is left out of its frame and
  // drawn as soon as it is (a frame or so late), as the native window does.
  const KEEP_FRAMES = 180;
  const KEEP_TEXT_FRAMES = 30;
  let frameNo = 0;
  let missing = 0;    // pictures the last frame lacked
  let framesMissing = 0;  // frames drawn with a picture left out, so far
  let making = 0;     // rasters under way
  const completeWaits = [];  // resolved by the first frame with nothing missing

  function release(r) {
    if (!r) return;
    if (r.close) r.close();
    else r.width = r.height = 0;
  }

  // A picture's SVG laid out on a box of w x h design units from its own top-left corner, its
  // drawing reaching past its own size as it is: the raster's last row and column of pixels,
  // only partly inside the picture, show what lies there, as natively (an image is otherwise
  // cut at its own edge, and that column, half transparent, shows as a dark seam).
  function widened(bytes, info, w, h) {
    try {
      const doc = new DOMParser().parseFromString(new TextDecoder().decode(bytes), 'image/svg+xml');
      const root = doc.documentElement;
      if (root.localName !== 'svg' || doc.querySelector('parsererror')) return bytes;
      const box = (root.getAttribute('viewBox') || '').trim().split(/[\s,]+/).map(Number);
      const [x, y, vw, vh] = box.length === 4 && box.every(Number.isFinite) ? box : [0, 0, info.width, info.height];
      root.setAttribute('width', String(w));
      root.setAttribute('height', String(h));
      root.setAttribute('viewBox', `${x} ${y} ${vw * w / info.width} ${vh * h / info.height}`);
      return new TextEncoder().encode(new XMLSerializer().serializeToString(doc));
    } catch (e) {
      return bytes;
    }
  }

  // The picture read from the book's file system and rasterised at `scale`, off the frame.
  async function make(p, at) {
    p.making = true;
    ++making;
    try {
      const r = document.createElement('canvas');
      r.width = Math.max(1, Math.ceil(p.info.width * at));
      r.height = Math.max(1, Math.ceil(p.info.height * at));
      const image = await loadImage(widened(hw.FS.readFile('/content/' + p.info.file), p.info,
                                            r.width / at, r.height / at));
      if (at !== scale) return;
      if (image) r.getContext('2d').drawImage(image, 0, 0, r.width, r.height);
      if (image) URL.revokeObjectURL(image.src);
      let b = r;
      try {
        b = await createImageBitmap(r);
        release(r);
      } catch (e) { /* the canvas serves */ }
      if (at !== scale) return release(b);
      release(p.raster);
      p.raster = b;
      p.scale = at;
      dirty = true;
    } finally {
      p.making = false;
      --making;
    }
  }

  // The raster of a picture that shows now; null while it is being made. After a change of
  // scale the old raster serves, stretched, until the new one is there.
  function raster(p) {
    p.used = frameNo;
    if (p.raster && p.scale === scale) return p.raster;
    if (!p.making) make(p, scale);
    if (!p.raster) ++missing;
    return p.raster;
  }

  // The pictures near the canvas, a few at a time; the far ones freed.
  function prepare() {
    const n = hw._hw_near_count();
    const near = hw.HEAP32.subarray(hw._hw_near() / 4, hw._hw_near() / 4 + n);
    for (const i of near) {
      const p = pictures[i];
      p.used = frameNo;
      if ((!p.raster || p.scale !== scale) && !p.making && making < 2) make(p, scale);
    }
    for (const p of pictures) {
      if (p.raster && frameNo - p.used > KEEP_FRAMES && !p.making) {
        release(p.raster);
        p.raster = null;
      }
    }
    // A text is quick to lay out again, and a narration lights a new one for every word.
    for (const [i, t] of texts) {
      if (frameNo - t.used > KEEP_TEXT_FRAMES && t.raster) release(t.raster.canvas), texts.delete(i);
    }
  }

  // A frame's draw commands with positions `between` the last two ticks, as arrays of STRIDE
  // numbers with the picture's name.
  test.drawList = (between = 1) => {
    const n = hw._hw_draw(between);
    const at = hw._hw_draw_list() / 8;
    return Array.from({ length: n }, (_, i) => {
      const c = Array.from(hw.HEAPF64.subarray(at + i * STRIDE, at + (i + 1) * STRIDE));
      return { c, name: c[0] === 1 ? pictures[c[8]].info.name : '' };
    });
  };
  // The names of the pictures that hold a raster, and of those near the canvas, now.
  test.rasterised = () => pictures.filter((p) => p.raster).map((p) => p.info.name);
  test.near = () => Array.from(hw.HEAP32.subarray(hw._hw_near() / 4, hw._hw_near() / 4 + hw._hw_near_count()),
                               (i) => pictures[i].info.name);
  test.frames = () => frameNo;
  test.bookBytes = () => hw.HEAP8.length;  // the book's WebAssembly memory
  test.soundBytes = () => hw._hw_sound_bytes_held();  // of it, the decoded samples held
  test.keepFrames = KEEP_FRAMES;
  // How many pictures hold a raster now (the tests and the bench).
  test.rasters = () => pictures.filter((p) => p.raster).length;
  test.framesMissing = () => framesMissing;
  test.rasterBytes = () => pictures.reduce((n, p) => n + (p.raster ? 4 * p.raster.width * p.raster.height : 0), 0);
  // Resolves once a frame has been drawn with every picture it shows.
  test.complete = () => new Promise((resolve) => { dirty = true; completeWaits.push(resolve); });

  const rgba = (c) => `rgba(${c >>> 24}, ${(c >>> 16) & 255}, ${(c >>> 8) & 255}, ${(c & 255) / 255})`;

  // Words measured for the book's layout (hw_text_layout, the window's own rule): a word's
  // width, or the font's height, in pixels at `px`.
  const measuring = document.createElement('canvas').getContext('2d');
  const fontOf = (px) => `bold ${px}px HideawayBook, "DejaVu Sans", sans-serif`;
  function metrics(px) {
    measuring.font = fontOf(px);
    const probe = measuring.measureText('Hg');
    const ascent = probe.fontBoundingBoxAscent ?? px * 0.8;
    return { ascent, height: ascent + (probe.fontBoundingBoxDescent ?? px * 0.2) };
  }
  function measureWord(word, px, height) {
    if (height) return Math.ceil(metrics(px).height);
    measuring.font = fontOf(px);
    return Math.round(measuring.measureText(word).width);
  }

  // A text clip's words where the book's layout puts them, the lit word in its own colour over
  // its marker where the text has one. The raster hangs out by the marker's margin (`at`).
  function textRaster(index) {
    let t = texts.get(index);
    if (t && t.scale !== scale) release(t.raster.canvas), t = null;
    if (!t) texts.set(index, t = { info: JSON.parse(text(hw._hw_text(index))), raster: null, scale });
    t.used = frameNo;
    let r = t.raster;
    if (r) return r;
    const s = t.info;
    const layout = JSON.parse(text(hw._hw_text_layout(index, scale)));
    const { ascent } = metrics(layout.px);
    const canvasOf = document.createElement('canvas');
    canvasOf.width = layout.width;
    canvasOf.height = layout.height;
    const c = canvasOf.getContext('2d');
    c.font = fontOf(layout.px);
    c.textBaseline = 'alphabetic';
    if (layout.marker) {
      const [x, y, w, h] = layout.marker;
      c.fillStyle = rgba(s.markColour);
      c.beginPath();
      // Browsers of a few years ago have no rounded rectangles: a plain one serves there.
      if (c.roundRect) c.roundRect(x, y, w, h, h * 0.3);
      else c.rect(x, y, w, h);
      c.fill();
    }
    layout.words.forEach(([word, x, y], i) => {
      c.fillStyle = rgba(s.lit > 0 && i + 1 === s.lit ? s.litColour : s.colour);
      c.fillText(word, layout.margin + x, layout.margin + y + ascent);
    });
    r = { canvas: canvasOf, at: -layout.margin / scale };
    t.raster = r;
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

  // An upright image of tw x th texels covering (x, y, w, h) of a node's units under the matrix
  // (a 0 0 d tx ty) lands, as natively, on the whole pixels from where it starts to where it
  // ends (one texel a pixel stays so): adjoining pictures then share an edge, with no pixel
  // half covered by each, where the dark under them would show through.
  function wholePixels(a, d, tx, ty, x, y, w, h, tw, th) {
    let x0 = Math.round(tx + a * x), y0 = Math.round(ty + d * y);
    let x1 = Math.round(tx + a * (x + w)), y1 = Math.round(ty + d * (y + h));
    if (tw && Math.abs(a * w / tw - 1) < 1e-3) x1 = x0 + tw;
    if (th && Math.abs(d * h / th - 1) < 1e-3) y1 = y0 + th;
    return [x0, y0, x1 - x0, y1 - y0];
  }

  function draw(between, force) {
    ++frameNo;
    const n = hw._hw_draw(between);
    prepare();
    // A picture that comes in sets `dirty`, and the frame is drawn again with it.
    if (!force && hw._hw_draw_same()) return;
    missing = 0;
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
      const tx = list[k + 5] - ox, ty = list[k + 6] - oy;
      const upright = b === 0 && c === 0 && a > 0 && d > 0;
      g.globalAlpha = alpha;
      g.imageSmoothingEnabled = smooth;
      // What is drawn, and where in the node's units: (image, x, y, w, h), or a box's colour.
      let image = null, x = 0, y = 0, iw = w, ih = h;
      if (op === 1) {
        image = raster(pictures[id]);
        if (!image) continue;
        iw = image.width / pictures[id].scale, ih = image.height / pictures[id].scale;
      } else if (op === 2) {
        const r = textRaster(id);
        image = r.canvas;
        x = y = r.at;
        iw = image.width / scale, ih = image.height / scale;
      } else if (op === 3) {
        g.fillStyle = rgba(id >>> 0);
      }
      if (upright) {
        const [px, py, pw, ph] = wholePixels(a, d, tx, ty, x, y, iw, ih, image && image.width,
                                             image && image.height);
        if (pw <= 0 || ph <= 0) continue;
        g.setTransform(1, 0, 0, 1, 0, 0);
        if (image) g.drawImage(image, px, py, pw, ph);
        else g.fillRect(px, py, pw, ph);
        continue;
      }
      g.setTransform(a, b, c, d, tx, ty);
      if (image) g.drawImage(image, x, y, iw, ih);
      else g.fillRect(0, 0, w, h);
    }
    if (missing) ++framesMissing;
    if (!missing) for (const resolve of completeWaits.splice(0)) resolve();
  }

  // --- Input

  // The DOM's pointers to the book's; which touch point each is, is the book's own rule
  // (app/pointers.h), as in the window.
  function installInput() {
    const MOUSE_DOWN = 0, MOUSE_MOVE = 1, MOUSE_UP = 2, MOUSE_LEAVE = 3;
    const FINGER_DOWN = 4, FINGER_MOVE = 5, FINGER_UP = 6, LIFT_ALL = 7;
    const pointer = (kind, e) => {
      dirty = true;
      const r = canvas.getBoundingClientRect();
      const x = e ? (e.clientX - r.left) * canvas.width / r.width : 0;
      const y = e ? (e.clientY - r.top) * canvas.height / r.height : 0;
      hw._hw_pointer(kind, e ? e.pointerId : 0, x, y);
    };
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (e.pointerType !== 'mouse') return pointer(FINGER_DOWN, e);
      if (e.button === 0) pointer(MOUSE_DOWN, e);
    });
    canvas.addEventListener('pointermove', (e) => {
      pointer(e.pointerType === 'mouse' ? MOUSE_MOVE : FINGER_MOVE, e);
    });
    const up = (e) => {
      if (e.pointerType !== 'mouse') return pointer(FINGER_UP, e);
      if (e.button === 0 || e.type === 'pointercancel') pointer(MOUSE_UP, e);
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    // What a touch started sounds without waiting for the next frame.
    for (const type of ['pointerdown', 'pointerup', 'pointercancel'])
      canvas.addEventListener(type, () => sendVoices());
    canvas.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse') pointer(MOUSE_LEAVE, e);
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    const KEYS = { Escape: 1, ArrowLeft: 2, ArrowRight: 3, ' ': 4, m: 5, M: 5 };
    window.addEventListener('keydown', (e) => {
      dirty = true;
      const key = KEYS[e.key] || 0;
      // The arrows and space would scroll the page.
      if (key >= 2 && key <= 4) e.preventDefault();
      if (e.repeat) return;
      if (e.key === 'f' || e.key === 'F') toggleFullscreen();
      hw._hw_key(key);
      sendVoices();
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
      pointer(LIFT_ALL, null);
      hw._hw_deactivate();
      if (audio) audio.context.suspend();
    });
  }

  function toggleFullscreen() {
    const d = document;
    if (d.fullscreenElement) {
      if (d.exitFullscreen) d.exitFullscreen().catch(() => {});
    } else if (d.documentElement.requestFullscreen) {
      d.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // --- Sound

  // The audio worklet's mixer, fetched while the book loads.
  const mixerModule = fetch('hideaway-mixer.wasm').then((r) => (r.ok ? r.arrayBuffer() : null))
    .catch(() => null);
  // {context, node, pending, sent, worklet}: `pending` holds what is posted before the worklet
  // is there; `sent` the sounds whose samples it has.
  let audio = null;
  function startSound() {
    let context;
    try {
      context = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      return;  // no sound here: the book runs silent, as natively without a device
    }
    context.resume();
    audio = { context, node: null, pending: [], sent: new Set(), worklet: !!context.audioWorklet };
    if (audio.worklet) {
      // The mix is made on the audio thread: the book's voices go there as they change.
      Promise.all([mixerModule, context.audioWorklet.addModule('hideaway-audio.js')]).then(([wasm]) => {
        if (!wasm) throw new Error('no mixer');
        const node = new AudioWorkletNode(context, 'hideaway-mixer',
                                          { outputChannelCount: [2], processorOptions: { wasm } });
        node.connect(context.destination);
        node.port.onmessage = (e) => reports.shift()?.(e.data);
        for (const m of audio.pending) node.port.postMessage(m.data, m.transfer);
        audio.pending = null;
        audio.node = node;
      }).catch(() => fail('error: hideaway-mixer.wasm cannot be loaded'));
    } else {
      // A page that is not a secure context has no worklet: the older processor pulls the
      // book's mixer itself, on the main thread.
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
  // Whether the book's mixer runs with the ticks here: when the worklet plays its voices.
  const mixWithTicks = () => !!(audio && audio.worklet);

  const reports = [];  // the answers awaited from the worklet, in order
  function post(data, transfer = []) {
    if (audio.node) audio.node.port.postMessage(data, transfer);
    else audio.pending.push({ data, transfer });
  }

  // The voices' changes since the last call, to the worklet, each new sound's samples first.
  function sendVoices() {
    const n = hw._hw_voice_changes();
    if (!n || !audio || !audio.worklet) return;
    const at = hw._hw_voice_data() / 8;
    const changes = hw.HEAPF64.slice(at, at + n * VOICE_STRIDE);
    const sounds = [];
    for (let k = 0; k < changes.length; k += VOICE_STRIDE) {
      const id = changes[k + 3];
      if (changes[k] !== 0 || id < 0 || audio.sent.has(id)) continue;
      audio.sent.add(id);
      const channels = hw._hw_sound_channels(id), frames = hw._hw_sound_frames(id);
      const from = hw._hw_sound_samples(id) / 2;
      sounds.push({ id, channels, frames, samples: hw.HEAP16.slice(from, from + channels * frames) });
    }
    post({ sounds, changes }, [changes.buffer, ...sounds.map((s) => s.samples.buffer)]);
  }

  // The sounds the book freed, past its budget of decoded samples, freed in the worklet too; a
  // next play sends them again.
  function releaseFarSounds() {
    const n = hw._hw_release_far();
    if (!n || !audio || !audio.worklet) return;
    const at = hw._hw_released() / 4;
    const drop = Array.from(hw.HEAP32.subarray(at, at + n));
    for (const id of drop) audio.sent.delete(id);
    post({ drop });
  }

  // What the worklet's mixer has done (frames, frames sounding, voices, late quanta).
  test.audioReport = () => new Promise((resolve) => {
    if (!audio || !audio.node) return resolve(null);
    reports.push(resolve);
    audio.node.port.postMessage({ report: true });
  });
  test.audioState = () => (audio ? audio.context.state : 'none');
  test.audioTime = () => (audio ? audio.context.getOutputTimestamp() : null);
  // Seconds from a frame mixed to its sound out of the device, as the browser gives them.
  test.outputLatency = () => (audio ? (audio.context.baseLatency || 0) + (audio.context.outputLatency || 0) : 0);

  load().catch((e) => fail('error: ' + (e && e.message ? e.message : String(e))));
})();
