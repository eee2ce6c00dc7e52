import { seededRandom } from '../model/seededRandom';
import { baseGain, fadeFloor, filter, noise, oscillator, panner, silentGain, strike } from './envelope';
import type { SoundRoom } from './soundRoom';

export interface Instrument {
  readonly wave: OscillatorType;
  /** Seconds. */
  readonly attack: number;
  /** Low-pass cutoff as a multiple of the pitch. */
  readonly cutoff: number;
  /** (frequency ratio, amplitude, detune in cents). */
  readonly parts: readonly (readonly [number, number, number])[];
}

export const instruments = {
  flute: {
    wave: 'sine',
    attack: 0.12,
    cutoff: 5,
    parts: [
      [1, 1, 0],
      [2, 0.08, 0],
      [3, 0.025, 0],
    ],
  },
  reed: {
    wave: 'triangle',
    attack: 0.04,
    cutoff: 8,
    parts: [
      [1, 0.85, 0],
      [3, 0.24, 0],
      [5, 0.1, 0],
    ],
  },
  brass: {
    wave: 'sawtooth',
    attack: 0.055,
    cutoff: 5,
    parts: [
      [1, 0.48, -2],
      [1, 0.48, 2],
      [2, 0.1, 0],
    ],
  },
  strings: {
    wave: 'sawtooth',
    attack: 0.22,
    cutoff: 3,
    parts: [
      [1, 0.42, -7],
      [1, 0.42, 7],
      [2, 0.12, 0],
    ],
  },
  organ: {
    wave: 'sine',
    attack: 0.015,
    cutoff: 12,
    parts: [
      [1, 0.8, 0],
      [2, 0.35, 0],
      [3, 0.2, 0],
      [4, 0.1, 0],
    ],
  },
  choir: {
    wave: 'sine',
    attack: 0.25,
    cutoff: 7,
    parts: [
      [1, 0.5, -4],
      [1, 0.5, 4],
      [3, 0.23, 0],
      [5, 0.13, 0],
    ],
  },
  crystal: {
    wave: 'sine',
    attack: 0.007,
    cutoff: 15,
    parts: [
      [1, 0.75, 0],
      [2.01, 0.25, 0],
      [3.99, 0.15, 0],
    ],
  },
  electric: {
    wave: 'triangle',
    attack: 0.004,
    cutoff: 10,
    parts: [
      [1, 0.8, 0],
      [2, 0.18, 0],
      [6.27, 0.08, 0],
    ],
  },
} as const satisfies Record<string, Instrument>;

export type InstrumentName = keyof typeof instruments;
export type DrumName = 'kick' | 'snare' | 'hat' | 'clap' | 'shaker' | 'tom';

const drumNames: ReadonlySet<string> = new Set<DrumName>(['kick', 'snare', 'hat', 'clap', 'shaker', 'tom']);

export function isInstrument(voice: string): voice is InstrumentName {
  return Object.hasOwn(instruments, voice);
}

export function isDrum(voice: string): voice is DrumName {
  return drumNames.has(voice);
}

/** Seconds of attack: the instrument's own, but never past 0.35 of a short note. */
export function instrumentAttack(name: InstrumentName, length: number): number {
  return Math.max(0.003, Math.min(0.35 * length, instruments[name].attack));
}

/** One instrument note, dry only. */
export function instrumentVoice(context: BaseAudioContext, room: SoundRoom, name: InstrumentName, hz: number, start: number, length: number, level: number, pan: number): void {
  const instrument: Instrument = instruments[name];
  const end = start + length;
  const out = panner(context, pan, start);
  out.connect(room.dry);
  const attack = instrumentAttack(name, length);
  for (const [ratio, amplitude, cents] of instrument.parts) {
    const low = filter(context, 'lowpass', Math.min(16000, hz * instrument.cutoff), 0.65, start);
    low.frequency.exponentialRampToValueAtTime(Math.max(200, 1.5 * hz), end);
    const gain = strike(context, start, attack, baseGain * level * amplitude * 0.65, end);
    oscillator(context, instrument.wave, hz * ratio, start, end, cents).connect(low);
    low.connect(gain);
    gain.connect(out);
  }
}

/** Hz where a drum's body starts and where it settles. */
export function drumBody(name: DrumName, hz: number): { readonly from: number; readonly to: number } | null {
  if (name === 'kick') {
    const base = Math.max(40, hz / 2);
    return { from: base * 2.5, to: base };
  }
  if (name === 'tom') return { from: hz * 1.6, to: hz };
  if (name === 'snare') return { from: 180 * 1.6, to: 180 };
  return null;
}

const drumNoise: Readonly<Record<Exclude<DrumName, 'kick' | 'tom'>, { type: BiquadFilterType; hz: number; q: number; peak: number }>> = {
  hat: { type: 'highpass', hz: 7000, q: 0.8, peak: 0.35 },
  shaker: { type: 'highpass', hz: 3500, q: 0.8, peak: 0.6 },
  clap: { type: 'bandpass', hz: 1400, q: 1.8, peak: 0.6 },
  snare: { type: 'bandpass', hz: 2000, q: 0.8, peak: 0.6 },
};

/** One drum note, dry only; its noise comes from `seed`, so a given note always sounds the same. */
export function drumVoice(context: BaseAudioContext, room: SoundRoom, name: DrumName, hz: number, start: number, length: number, level: number, pan: number, seed: number): void {
  const end = start + length;
  const out = panner(context, pan, start);
  out.connect(room.dry);
  const body = drumBody(name, hz);
  if (body) {
    const osc = oscillator(context, name === 'snare' ? 'triangle' : 'sine', body.from, start, end);
    osc.frequency.exponentialRampToValueAtTime(body.to, start + 0.65 * length);
    const gain = strike(context, start, 0.003, baseGain * level * (name === 'snare' ? 0.25 : 0.9), end);
    osc.connect(gain);
    gain.connect(out);
  }
  if (name === 'kick' || name === 'tom') return;
  const shape = drumNoise[name];
  const random = seededRandom(seed);
  const source = noise(context, Math.ceil(context.sampleRate * length), () => 2 * random() - 1, start);
  source.stop(end);
  const band = filter(context, shape.type, shape.hz, shape.q, start);
  const g = baseGain * level * shape.peak;
  const gain = silentGain(context, start);
  gain.gain.linearRampToValueAtTime(g, start + 0.003);
  if (name === 'clap') {
    // Three hand claps.
    for (const at of [0.012, 0.024]) {
      gain.gain.linearRampToValueAtTime(0.1 * g, start + at);
      gain.gain.linearRampToValueAtTime(g, start + at + 0.003);
    }
  }
  const lastRampS = name === 'clap' ? 0.027 : 0.003;
  gain.gain.exponentialRampToValueAtTime(fadeFloor, Math.max(end, start + lastRampS + 0.001));
  source.connect(band);
  band.connect(gain);
  gain.connect(out);
}
