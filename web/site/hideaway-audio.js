// The audio thread's side of the book's sound: the book's own mixer (hideaway-mixer.wasm, handed
// over by the page), playing the voices the page's book starts, moves and stops. The page posts
// each change of the voices as it happens, and a sound's samples before its first play; the mix
// is made here, a render quantum at a time, so nothing on the page's main thread can stall it.
//
// Messages from the page: {sounds: [{id, channels, frames, samples}], changes: Float64Array}
// (8 numbers a change: kind, index, generation, sound, offset, loop, left, right), {drop: [id]}
// (sounds the page freed, to free here once no voice plays them), and
// {report: true}, answered with what the mixer has done (the page's test hook and the bench).
class HideawayMixer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    // Every import of a standalone module is one that a mixer never calls.
    const module = new WebAssembly.Module(options.processorOptions.wasm);
    const imports = {};
    for (const i of WebAssembly.Module.imports(module)) {
      (imports[i.module] ||= {})[i.name] = () => 0;
    }
    this.wm = new WebAssembly.Instance(module, imports).exports;
    this.wm._initialize();
    this.frames = 0;      // rendered
    this.sounding = 0;    // frames rendered with a voice sounding
    this.startedAt = [];  // the frame at which each voice start was first mixed
    this.lag = 0;         // the worst lag of the render clock behind the wall clock, seconds
    this.late = 0;        // times it fell more than a device buffer further behind
    this.wall = null;
    this.port.onmessage = (e) => this.receive(e.data);
  }

  receive(m) {
    const wm = this.wm;
    if (m.report) {
      this.port.postMessage({ frames: this.frames, sounding: this.sounding, voices: wm.wm_voices(),
                              startedAt: this.startedAt.splice(0), late: this.late, lag: this.lag,
                              bytes: wm.memory.buffer.byteLength });
      return;
    }
    for (const id of m.drop || []) wm.wm_drop(id);
    for (const s of m.sounds || []) {
      const at = wm.wm_sound(s.id, s.channels, s.frames);
      if (at) new Int16Array(wm.memory.buffer, at, s.samples.length).set(s.samples);
    }
    const c = m.changes;
    if (!c) return;
    // Ten numbers a change (web/book_glue.cpp's hw_voice_changes).
    for (let k = 0; k < c.length; k += 10) {
      wm.wm_change(c[k], c[k + 1], c[k + 2], c[k + 3], c[k + 4], c[k + 5], c[k + 6], c[k + 7],
                   c[k + 8], c[k + 9]);
      if (c[k] === 0) this.startedAt.push(currentFrame);
    }
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const n = left.length;
    const at = this.wm.wm_render(n);
    const mix = new Float32Array(this.wm.memory.buffer, at, 2 * n);
    let any = false;
    for (let i = 0; i < n; ++i) {
      left[i] = mix[2 * i];
      if (right) right[i] = mix[2 * i + 1];
      any = any || mix[2 * i] !== 0 || mix[2 * i + 1] !== 0;
    }
    this.frames += n;
    if (any) this.sounding += n;
    // How far the render clock falls behind the wall clock: a jump past a device buffer is a
    // quantum the output did not get in time.
    const now = Date.now() / 1000;
    if (this.wall === null) this.wall = now - currentFrame / sampleRate;
    const lag = now - this.wall - currentFrame / sampleRate;
    if (lag > this.lag + 0.05) ++this.late;
    if (lag > this.lag) this.lag = lag;
    return true;
  }
}
registerProcessor('hideaway-mixer', HideawayMixer);
