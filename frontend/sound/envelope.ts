/** Every peak level of the voices is this times their factors. */
export const baseGain = 0.12;
/** The floor of every exponential fade. */
export const fadeFloor = 0.00005;
/** Oscillators stop this long after their envelope ends, s. */
export const stopTailS = 0.05;

/** A gain that starts at 0 at `start`. */
export function silentGain(context: BaseAudioContext, start: number): GainNode {
  const gain = context.createGain();
  gain.gain.setValueAtTime(0, start);
  return gain;
}

/** 0 at start, linear to peak at start + attack, exponential to the floor at `end`. */
export function strike(context: BaseAudioContext, start: number, attack: number, peak: number, end: number): GainNode {
  const gain = silentGain(context, start);
  gain.gain.linearRampToValueAtTime(Math.max(fadeFloor, peak), start + attack);
  gain.gain.exponentialRampToValueAtTime(fadeFloor, Math.max(end, start + attack + 0.001));
  return gain;
}

export function oscillator(context: BaseAudioContext, type: OscillatorType, hz: number, start: number, end: number, detune = 0): OscillatorNode {
  const osc = context.createOscillator();
  osc.type = type;
  osc.frequency.setValueAtTime(hz, start);
  if (detune !== 0) osc.detune.setValueAtTime(detune, start);
  osc.start(start);
  osc.stop(end + stopTailS);
  return osc;
}

export function panner(context: BaseAudioContext, pan: number, start: number): StereoPannerNode {
  const node = context.createStereoPanner();
  node.pan.setValueAtTime(Math.max(-1, Math.min(1, pan)), start);
  return node;
}

/** A biquad filter; without `q` it keeps the platform's default. */
export function filter(context: BaseAudioContext, type: BiquadFilterType, hz: number, q: number | undefined, start: number): BiquadFilterNode {
  const node = context.createBiquadFilter();
  node.type = type;
  node.frequency.setValueAtTime(hz, start);
  if (q !== undefined) node.Q.setValueAtTime(q, start);
  return node;
}

/** A mono buffer source of `frames` frames whose frame i is `sample(i)`, started at `start`. */
export function noise(context: BaseAudioContext, frames: number, sample: (i: number) => number, start: number): AudioBufferSourceNode {
  const count = Math.max(1, frames);
  const buffer = context.createBuffer(1, count, context.sampleRate);
  const data = buffer.getChannelData(0);
  for (let i = 0; i < count; i += 1) data[i] = sample(i);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.start(start);
  return source;
}
