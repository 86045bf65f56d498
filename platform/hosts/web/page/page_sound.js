// The page's sound: one audio context, made or woken at the player's first
// touch, click or key (browsers keep sound off until then). The mixer runs
// in the module, on the page's own thread; its 22050 Hz are stretched to
// the context's rate when the browser would not run it at 22050 Hz.
//
// Where the page may run an audio worklet (a secure context: https or this
// machine), the samples go to it in a few buffers that travel back and
// forth through its message port: the worklet plays one and hands it back,
// and the page fills it again. Elsewhere a ScriptProcessor pulls them.
'use strict';

window.VoltraneParts = window.VoltraneParts || {};

window.VoltraneParts.sound = function ({ mix, running }) {
  // Sound in flight, so that the page may be busy for a while without a gap.
  const kAheadSeconds = 0.09;

  const audio = {
    context: null,
    kind: 'none',       // 'worklet' or 'script' once one plays
    node: null,         // kept here, so that nothing collects it while it plays
    rate: 0,            // the mixer's
    pulling: false,     // a program's mixer is open
    fifo: new Float32Array(16384),
    length: 0,
    phase: 0,
    parked: [],         // the worklet's buffers while no program plays
    samplesPulled: 0,
  };

  // Linear interpolation over a short queue of the mixer's samples; phase
  // is the next output's place in it.
  function fill(out) {
    if (!audio.pulling || !running()) {
      out.fill(0);
      return;
    }
    const step = audio.rate / audio.context.sampleRate;
    const n = out.length;
    const wanted = Math.max(Math.floor(audio.phase + (n - 1) * step) + 2,
                            Math.floor(audio.phase + n * step) + 1);
    while (audio.length < wanted) {
      const count = Math.min(wanted - audio.length, 4096);
      const samples = mix(count);
      for (let i = 0; i < count; i++) audio.fifo[audio.length + i] = samples[i] / 32768;
      audio.length += count;
      audio.samplesPulled += count;
    }
    for (let i = 0; i < n; i++) {
      const t = audio.phase + i * step;
      const k = Math.floor(t);
      out[i] = audio.fifo[k] + (audio.fifo[k + 1] - audio.fifo[k]) * (t - k);
    }
    const used = Math.floor(audio.phase + n * step);
    audio.fifo.copyWithin(0, used, audio.length);
    audio.length -= used;
    audio.phase += n * step - used;
  }

  function chunkFrames() {
    return audio.context.sampleRate <= 24000 ? 512 : 1024;
  }

  function startScript() {
    const processor = audio.context.createScriptProcessor(2 * chunkFrames(), 0, 1);
    processor.onaudioprocess = (e) => fill(e.outputBuffer.getChannelData(0));
    processor.connect(audio.context.destination);
    audio.node = processor;
    audio.kind = 'script';
  }

  // A buffer the worklet played comes back: filled again and sent, or kept
  // until a program plays, so that a silent page sends nothing.
  function refill(buffer) {
    if (!audio.pulling || !running()) {
      audio.parked.push(buffer);
      return;
    }
    fill(buffer);
    audio.node.port.postMessage(buffer, [buffer.buffer]);
  }

  function sendParked() {
    if (audio.kind !== 'worklet') return;
    const parked = audio.parked;
    audio.parked = [];
    for (const buffer of parked) refill(buffer);
  }

  async function startWorklet() {
    try {
      await audio.context.audioWorklet.addModule('sound_worklet.js');
      const node = new AudioWorkletNode(audio.context, 'voltrane-sound',
                                        { numberOfInputs: 0, outputChannelCount: [1] });
      node.port.onmessage = (e) => refill(e.data);
      node.connect(audio.context.destination);
      audio.node = node;
      audio.kind = 'worklet';
      const frames = chunkFrames();
      const count = Math.ceil((kAheadSeconds * audio.context.sampleRate) / frames);
      for (let i = 0; i < count; i++) audio.parked.push(new Float32Array(frames));
      sendParked();
    } catch (error) {
      console.warn('No audio worklet, a ScriptProcessor plays instead:', error);
      try {
        startScript();
      } catch (failed) {
        audio.context.close().catch(() => {});
        audio.context = null;
      }
    }
  }

  return {
    // At a touch, click or key of the player's: the context made, or woken
    // (a phone suspends it in the background, a call interrupts it).
    start() {
      if (audio.context) {
        if (audio.context.state !== 'running') audio.context.resume().catch(() => {});
        return;
      }
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      // A browser may refuse sound (no device, a policy, too many contexts):
      // then there is no context, and the programs play on silently.
      try {
        try {
          audio.context = new AudioContext({ sampleRate: 22050 });
        } catch (error) {
          audio.context = new AudioContext();
        }
        if (audio.context.audioWorklet && window.AudioWorkletNode) {
          startWorklet();
        } else {
          startScript();
        }
      } catch (error) {
        if (audio.context) audio.context.close().catch(() => {});
        audio.context = null;
      }
    },
    // True when a context is there to pull the mixer.
    open(rate) {
      if (!audio.context) return false;
      audio.rate = rate;
      audio.length = 0;
      audio.phase = 0;
      audio.pulling = true;
      sendParked();
      return true;
    },
    close() {
      audio.pulling = false;
    },
    status() {
      return {
        audio: audio.context ? audio.context.state : 'none',
        audioKind: audio.kind,
        samplesPulled: audio.samplesPulled,
      };
    },
  };
};
