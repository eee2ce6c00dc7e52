import type { WorldId } from '../model/worldIds';

export type PluckKind = 'harp' | 'wood' | 'glass';

/** The music of one world. */
export interface WorldMusic {
  /** Hz of degree 0. */
  readonly root: number;
  /** Semitones above the root of the five degrees of one octave. */
  readonly steps: readonly [number, number, number, number, number];
  /** Seconds between arrival notes; also sets the tempo of creation figures. */
  readonly pace: number;
  /** Seconds of the world's reverb. */
  readonly room: number;
  /** Brightness of chime bells, 0 to 1. */
  readonly bright: number;
  /** The pluck kind creation figures may take instead of their own. */
  readonly colour: PluckKind;
  /** Degrees added to every note of a creation figure. */
  readonly lift: number;
}

const major = [0, 2, 4, 7, 9] as const;

export const worldMusic: Readonly<Record<WorldId, WorldMusic>> = {
  blank: { root: 261.63, steps: major, pace: 0.11, room: 1.6, bright: 0.5, colour: 'harp', lift: 0 },
  island: { root: 293.66, steps: major, pace: 0.1, room: 1.8, bright: 0.6, colour: 'harp', lift: 0 },
  valley: { root: 196, steps: [0, 2, 5, 7, 9], pace: 0.14, room: 2.4, bright: 0.4, colour: 'wood', lift: -1 },
  night: { root: 220, steps: [0, 3, 5, 7, 10], pace: 0.15, room: 2.8, bright: 0.45, colour: 'glass', lift: 0 },
  planet: { root: 349.23, steps: major, pace: 0.09, room: 1.4, bright: 0.7, colour: 'glass', lift: 1 },
  dreamscape: { root: 246.94, steps: [0, 2, 4, 6, 9], pace: 0.13, room: 3, bright: 0.55, colour: 'glass', lift: 0 },
  dawn: { root: 392, steps: major, pace: 0.1, room: 1.5, bright: 0.65, colour: 'harp', lift: 1 },
  dusk: { root: 233.08, steps: major, pace: 0.13, room: 2.2, bright: 0.35, colour: 'wood', lift: 0 },
  cavern: { root: 164.81, steps: [0, 2, 7, 9, 14], pace: 0.19, room: 4.2, bright: 0.3, colour: 'glass', lift: -1 },
  reef: { root: 277.18, steps: major, pace: 0.075, room: 2, bright: 0.8, colour: 'glass', lift: 1 },
  desert: { root: 207.65, steps: [0, 3, 5, 7, 10], pace: 0.17, room: 1.2, bright: 0.35, colour: 'wood', lift: -1 },
  tundra: { root: 329.63, steps: [0, 2, 5, 7, 9], pace: 0.2, room: 3.6, bright: 0.85, colour: 'glass', lift: 1 },
  mountains: { root: 174.61, steps: [0, 2, 4, 7, 11], pace: 0.16, room: 3.4, bright: 0.5, colour: 'harp', lift: -1 },
  meadow: { root: 369.99, steps: major, pace: 0.09, room: 1.2, bright: 0.7, colour: 'wood', lift: 1 },
};

/** Every sound lies in [lowestHz, highestHz). */
export const lowestHz = 110;
export const highestHz = 20000;

/**
 * The frequency of a scale degree in the world's scale, folded by octaves
 * into [110, 20000) Hz. Non-finite degrees count as 0; others are rounded.
 */
export function scaleFrequency(world: WorldId, degree: number): number {
  const music = worldMusic[world];
  const d = Number.isFinite(degree) ? Math.round(degree) : 0;
  const octave = Math.floor(d / 5);
  const step = music.steps[((d % 5) + 5) % 5]!;
  // Within the degree's own octave first, so a huge octave cannot overflow to 0 or infinity.
  const base = music.root * 2 ** (step / 12);
  let hz = Math.abs(octave) <= 64 ? base * 2 ** octave : base;
  if (Math.abs(octave) > 64) {
    // Far below folds up to the lowest octave, far above down to the highest.
    if (octave > 0) while (hz * 2 < highestHz) hz *= 2;
    else while (hz / 2 >= lowestHz) hz /= 2;
  }
  while (hz < lowestHz) hz *= 2;
  while (hz >= highestHz) hz /= 2;
  return hz;
}
