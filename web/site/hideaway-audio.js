// The audio thread's side of the book's sound: plays the mixer's frames, which the page renders
// a little ahead and posts here in chunks of interleaved stereo. Runs dry into silence.
class HideawayMixer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.at = 0;  // the next frame of queue[0]
    this.port.onmessage = (e) => this.queue.push(e.data);
  }
  process(inputs, outputs) {
    const [left, right] = outputs[0];
    for (let i = 0; i < left.length; ++i) {
      const chunk = this.queue[0];
      if (!chunk) {
        left[i] = 0;
        if (right) right[i] = 0;
        continue;
      }
      left[i] = chunk[2 * this.at];
      if (right) right[i] = chunk[2 * this.at + 1];
      if (++this.at * 2 >= chunk.length) {
        this.queue.shift();
        this.at = 0;
      }
    }
    return true;
  }
}
registerProcessor('hideaway-mixer', HideawayMixer);
