// Plays the buffers the page sends (page_sound.js) in their order and hands
// each back once played; silence while none is there.
'use strict';

class VoltraneSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.buffers = [];
    this.at = 0;  // the next sample of the first buffer
    this.port.onmessage = (e) => this.buffers.push(e.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let done = 0;
    while (done < out.length && this.buffers.length > 0) {
      const buffer = this.buffers[0];
      const n = Math.min(out.length - done, buffer.length - this.at);
      out.set(buffer.subarray(this.at, this.at + n), done);
      done += n;
      this.at += n;
      if (this.at === buffer.length) {
        this.buffers.shift();
        this.at = 0;
        this.port.postMessage(buffer, [buffer.buffer]);
      }
    }
    out.fill(0, done);
    return true;
  }
}

registerProcessor('voltrane-sound', VoltraneSound);
