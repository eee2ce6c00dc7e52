import type { WorldId } from '../model/worldIds';
import type { SoundRoom } from './soundRoom';
import { bellVoice, glideVoice, padVoice, pluckVoice, sparkleVoice, whooshVoice } from './voices';
import { scaleFrequency, type PluckKind } from './worldMusic';

/**
 * What a sound figure plays: notes by scale degree, times in seconds after
 * the figure's start. Figures are written against this so that they can be
 * heard on an audio context or recorded in a test.
 */
export interface FigureVoices {
  /** Hz of a degree in the figure's scale. */
  frequency(degree: number): number;
  /** `ratio` multiplies the degree's frequency; decay s, by kind when absent. */
  pluck(kind: PluckKind, degree: number, at: number, level: number, options?: { decay?: number; pan?: number; ratio?: number }): void;
  bell(degree: number, at: number, level: number, decay: number, bright: number, pan: number): void;
  glide(from: number, to: number, at: number, length: number, level: number, pan: number): void;
  pad(degree: number, at: number, length: number, level: number): void;
  /** Noise around `hz`. */
  whoosh(at: number, length: number, hz: number, level: number, pan: number): void;
  /** `count` ticks in the band `low` to `high` Hz over `span` s, every draw from `random`. */
  sparkle(at: number, count: number, low: number, high: number, span: number, level: number, random: () => number): void;
}

/** Figure voices on an audio context: degrees moved by `shift` in the world's scale. */
export function audioFigureVoices(context: BaseAudioContext, room: SoundRoom, world: WorldId, start: number, shift: number): FigureVoices {
  const frequency = (degree: number) => scaleFrequency(world, degree + shift);
  return {
    frequency,
    pluck: (kind, degree, at, level, options = {}) =>
      pluckVoice(context, room, frequency(degree) * (options.ratio ?? 1), start + at, { kind, level, pan: options.pan ?? 0, decay: options.decay }),
    bell: (degree, at, level, decay, bright, pan) => bellVoice(context, room, frequency(degree), start + at, { level, decay, bright, pan }),
    glide: (from, to, at, length, level, pan) => glideVoice(context, room, frequency(from), frequency(to), start + at, length, level, pan),
    pad: (degree, at, length, level) => padVoice(context, room, frequency(degree), start + at, length, level),
    whoosh: (at, length, hz, level, pan) => whooshVoice(context, room, start + at, length, hz, level, pan),
    sparkle: (at, count, low, high, span, level, random) => sparkleVoice(context, room, start + at, count, { low, high, span, level, random }),
  };
}
