// The book in a browser: the page's front end around the book compiled to WebAssembly
// (hideaway-web.js). It does what the native window does:
//   loading    every file of content/ (content-files.json lists them) into the book's file
//              system; the book is opened and checked there, and each picture it uses is loaded
//              as an image; a fault is shown as its one-line error, never a spinner for ever
//   cover      "Tap to start": the tap lets the page start sound, then the book starts
//   canvas     fills the page keeping the aspect the book was laid out for (letterboxed when
//              the page is narrower than the stage), drawn at the screen's own pixel density
//   clock      24 ticks a second on a fixed step from requestAnimationFrame, at most 4 ticks
//              of catch-up after a stall; a frame is drawn on every animation frame
//   input      the mouse is touch point 0 (left button); each finger, the smallest free number
//              from 1; a mouse that leaves the canvas lifts; Escape is the Back key
//   lifecycle  the page hidden: every point lifts and the book is deactivated; shown: activated
//   sound      the book's mixer at 48 kHz runs in an AudioWorklet (hideaway-audio.js), fed the
//              changes of the book's voices as they happen; without a worklet (no secure
//              context) a script processor pulls the book's mixer; the sounds decode one an
//              animation frame, ahead of their first play
// "?arch=NAME" names the architecture the book is told (as the runner's --arch).
// window.hideawayTest is the small hook the browser tests read the book through; with "?manual"
// in the address the clock stands still and only hideawayTest.step(N) runs ticks, so that a test
// sees the very ticks a native scenario runs.
'use strict';

(() => {
  const canvas = document.getElementById('book');
  const cover = document.getElementById('cover');
  const status = document.getElementById('status');
  const ctx = canvas.getContext('2d', { alpha: false });
  const MAX_CATCH_UP = 4;
  const STRIDE = 11;  // doubles per draw command (web/draw_list.h)
  const FETCH_TIMEOUT_MS = 30000;

  let hw = null;       // the WebAssembly module
  let state = 'loading';
  let pictures = [];   // per picture index: {info, raster, scale, used, making} (drawing, below)
  const texts = new Map();  // text index -> {info, raster, scale, used}
  const layers = [];   // per mask depth: {content, mask}
  let aspect = 4 / 3;
  let scale = 1;
  let frameTimes = null;  // the bench's record of frame work, when asked for
  const query = new URLSearchParams(location.search);
  const manual = query.has('manual');
  const arch = query.get('arch') || '';  // as the runner's --arch: "ARM" has the lifecycle

  const test = {
    get state() { return state; },
    get error() { return state === 'error' ? status.textContent : ''; },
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
  }

  async function fetchBytes(url) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), FETCH_TIMEOUT_MS);
    try {
      const r = await fetch(url, { signal: abort.signal });
      return r.ok ? new Uint8Array(await r.arrayBuffer()) : null;
    } catch (e) {
      return null;
    } finally {
      clearTimeout(timer);
    }
  }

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

  async function load() {
    if (typeof createHideaway !== 'function') return fail('error: hideaway-web.js cannot be loaded');
    try {
      hw = await createHideaway({ print: () => {}, printErr: () => {}, measureWord: (...a) => measureWord(...a) });
    } catch (e) {
      return fail('error: hideaway-web.wasm cannot be loaded');
    }
    const listing = await fetchBytes('content-files.json');
    let files;
    try {
      files = JSON.parse(new TextDecoder().decode(listing));
    } catch (e) {
      return fail('error: content-files.json cannot be read');
    }
    // A file that cannot be fetched is left out: the book then names it, as natively.
    await Promise.all(files.map(async (file) => {
      const bytes = await fetchBytes('content/' + file.split('/').map(encodeURIComponent).join('/'));
      if (!bytes) return;
      const path = '/content/' + file;
      hw.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      hw.FS.writeFile(path, bytes);
    }));
    if (!hw.FS.analyzePath('/content').exists) hw.FS.mkdirTree('/content');
    // Opened by its relative name, so that messages name it as a native run in the site's folder
    // with --content content does.
    hw.FS.chdir('/');
    if (!hw.ccall('hw_open', 'number', ['string'], ['content'])) return fail(text(hw._hw_error()));

    // A picture is read as an image only when it shows or is near (drawing, below).
    pictures = Array.from({ length: hw._hw_picture_count() },
                          (_, i) => ({ info: JSON.parse(text(hw._hw_picture(i))), raster: null,
                                       scale: 0, used: 0, making: false }));
    try {
      await Promise.race([document.fonts.load('bold 28px HideawayBook'),
                          new Promise((r) => setTimeout(r, 3000))]);
    } catch (e) { /* the fallback font serves */ }
    state = 'cover';
    status.hidden = true;
    cover.hidden = false;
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
    if (state !== 'cover') return;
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
    followDensity();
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
    // Positions between the last two ticks, by the time since the last one, as natively; a
    // frame whose list is the last one's is not drawn again unless a picture came in meanwhile.
    draw(manual ? 1 : pending / step, dirty);
    dirty = false;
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
  test.keepFrames = KEEP_FRAMES;
  // How many pictures hold a raster now (the tests and the bench).
  test.rasters = () => pictures.filter((p) => p.raster).length;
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
      pointer(LIFT_ALL, null);
      hw._hw_deactivate();
      if (audio) audio.context.suspend();
    });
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
    const changes = hw.HEAPF64.slice(at, at + n * 8);
    const sounds = [];
    for (let k = 0; k < changes.length; k += 8) {
      const id = changes[k + 3];
      if (changes[k] !== 0 || id < 0 || audio.sent.has(id)) continue;
      audio.sent.add(id);
      const channels = hw._hw_sound_channels(id), frames = hw._hw_sound_frames(id);
      const from = hw._hw_sound_samples(id) / 2;
      sounds.push({ id, channels, frames, samples: hw.HEAP16.slice(from, from + channels * frames) });
    }
    post({ sounds, changes }, [changes.buffer, ...sounds.map((s) => s.samples.buffer)]);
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
