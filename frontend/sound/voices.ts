import { baseGain, filter, noise, oscillator, panner, silentGain, strike } from './envelope';
import { sendToRoom, type SoundRoom } from './soundRoom';
import type { PluckKind } from './worldMusic';

export interface BellOptions {
  readonly level?: number;
  /** Seconds. */
  readonly decay?: number;
  /** 0 to 1: loudness of the upper partials. */
  readonly bright?: number;
  readonly pan?: number;
}

// (frequency ratio, amplitude, decay factor); the last beats slowly against the first.
function bellPartials(bright: number): readonly (readonly [number, number, number])[] {
  return [
    [1, 1, 1],
    [2.756, 0.22 * bright, 0.45],
    [5.404, 0.07 * bright, 0.22],
    [1.003, 0.5, 0.9],
  ];
}

export function bellVoice(context: BaseAudioContext, room: SoundRoom, hz: number, start: number, options: BellOptions = {}): void {
  const { level = 1, decay = 1.5, bright = 0.5, pan = 0 } = options;
  const out = panner(context, pan, start);
  sendToRoom(out, room, 1);
  for (const [ratio, amplitude, factor] of bellPartials(bright)) {
    const end = start + decay * factor;
    const gain = strike(context, start, 0.006, baseGain * level * amplitude, end);
    oscillator(context, 'sine', hz * ratio, start, end).connect(gain);
    gain.connect(out);
  }
}

export function padVoice(context: BaseAudioContext, room: SoundRoom, hz: number, start: number, length: number, level = 1, random: () => number = Math.random): void {
  const end = start + length;
  const out = silentGain(context, start);
  out.gain.linearRampToValueAtTime(baseGain * 0.5 * level, start + 0.45 * length);
  out.gain.linearRampToValueAtTime(0, end);
  sendToRoom(out, room, 1.2);
  const low = filter(context, 'lowpass', 2 * hz, 0.7, start);
  low.frequency.linearRampToValueAtTime(5 * hz, start + 0.5 * length);
  low.connect(out);
  for (const [ratio, cents] of [
    [1, -4],
    [1, 5],
    [1.5, 0],
  ] as const) {
    oscillator(context, 'triangle', (hz * ratio) / 2, start, end, cents).connect(low);
  }
  // Breath.
  const band = filter(context, 'bandpass', 3 * hz, 2, start);
  band.frequency.exponentialRampToValueAtTime(9 * hz, end);
  const breath = context.createGain();
  breath.gain.value = 0.22;
  noise(context, Math.floor(context.sampleRate * length), () => 2 * random() - 1, start).connect(band);
  band.connect(breath);
  breath.connect(out);
}

export interface PluckOptions {
  readonly level?: number;
  readonly kind?: PluckKind;
  readonly pan?: number;
  /** Seconds; by kind when absent. */
  readonly decay?: number;
}

type Partial = readonly [ratio: number, amplitude: number, decay: number, wave: OscillatorType];

const pluckPartials: Readonly<Record<PluckKind, readonly Partial[]>> = {
  harp: [
    [1, 1, 1, 'triangle'],
    [2, 0.28, 0.5, 'sine'],
    [3, 0.08, 0.3, 'sine'],
  ],
  wood: [
    [1, 1, 0.5, 'sine'],
    [3.9, 0.35, 0.12, 'sine'],
    [9.2, 0.08, 0.05, 'sine'],
  ],
  glass: [
    [1, 1, 1, 'sine'],
    [2.41, 0.42, 0.7, 'sine'],
    [4.13, 0.3, 0.45, 'sine'],
    [6.7, 0.14, 0.25, 'sine'],
  ],
};

/** Seconds a pluck rings when no decay is given. */
export const pluckDecay: Readonly<Record<PluckKind, number>> = { harp: 1.1, wood: 0.38, glass: 2.2 };

export function pluckVoice(context: BaseAudioContext, room: SoundRoom, hz: number, start: number, options: PluckOptions = {}): void {
  const { level = 1, kind = 'harp', pan = 0 } = options;
  const d = options.decay ?? pluckDecay[kind];
  const out = panner(context, pan, start);
  sendToRoom(out, room, kind === 'wood' ? 0.6 : 1);
  for (const [ratio, amplitude, factor, wave] of pluckPartials[kind]) {
    const end = start + Math.max(0.006, d * factor);
    const low = filter(context, 'lowpass', Math.min(9 * hz, 14000), undefined, start);
    low.frequency.exponentialRampToValueAtTime(Math.max(2.2 * hz, 400), start + 0.6 * d);
    const gain = strike(context, start, 0.003, baseGain * level * amplitude * 0.9, end);
    oscillator(context, wave, hz * ratio, start, end).connect(low);
    low.connect(gain);
    gain.connect(out);
  }
}

export function glideVoice(context: BaseAudioContext, room: SoundRoom, from: number, to: number, start: number, length: number, level = 1, pan = 0): void {
  const end = start + 1.6 * length;
  const osc = oscillator(context, 'sine', from, start, end);
  osc.frequency.exponentialRampToValueAtTime(to, start + length);
  const gain = strike(context, start, 0.3 * length, baseGain * level * 0.8, end);
  const out = panner(context, pan, start);
  osc.connect(gain);
  gain.connect(out);
  sendToRoom(out, room, 1);
}

export interface SparkleOptions {
  /** Hz. */
  readonly low?: number;
  readonly high?: number;
  /** Seconds over which the ticks fall. */
  readonly span?: number;
  readonly level?: number;
  readonly random?: () => number;
}

export function sparkleVoice(context: BaseAudioContext, room: SoundRoom, start: number, count: number, options: SparkleOptions = {}): void {
  const { low = 3000, high = 9000, span = 0.5, level = 1, random = Math.random } = options;
  for (let k = 0; k < count; k += 1) {
    const t = start + random() * span;
    const length = 0.03 + random() * 0.05;
    const frames = Math.max(1, Math.floor(context.sampleRate * length));
    const tick = noise(context, frames, (i) => (2 * random() - 1) * (1 - i / frames), t);
    const band = filter(context, 'bandpass', low + random() * (high - low), 14, t);
    const gain = context.createGain();
    gain.gain.setValueAtTime(baseGain * level * (0.5 + random() * 0.6) * 2.2, t);
    const out = panner(context, random() * 1.6 - 0.8, t);
    tick.connect(band);
    band.connect(gain);
    gain.connect(out);
    sendToRoom(out, room, 0.8);
  }
}

export function whooshVoice(context: BaseAudioContext, room: SoundRoom, start: number, length: number, hz: number, level = 1, pan = 0, random: () => number = Math.random): void {
  const end = start + length;
  const source = noise(context, Math.floor(context.sampleRate * length), () => 2 * random() - 1, start);
  const band = filter(context, 'bandpass', 0.7 * hz, 1.4, start);
  band.frequency.exponentialRampToValueAtTime(1.5 * hz, start + 0.55 * length);
  band.frequency.exponentialRampToValueAtTime(0.9 * hz, end);
  const gain = silentGain(context, start);
  gain.gain.linearRampToValueAtTime(baseGain * level * 0.9, start + 0.45 * length);
  gain.gain.linearRampToValueAtTime(0, end);
  const out = panner(context, pan, start);
  out.pan.linearRampToValueAtTime(Math.max(-1, Math.min(1, -pan)), end);
  source.connect(band);
  band.connect(gain);
  gain.connect(out);
  sendToRoom(out, room, 1.1);
}
