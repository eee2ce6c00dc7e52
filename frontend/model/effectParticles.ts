import { effectOf } from './effectNames';
import { resampleStroke } from './resampleStroke';
import { seededRandom } from './seededRandom';
import type { Stroke, StrokeSample } from './Stroke';
import { strokeLength } from './strokeLength';

/** One particle of an effect stroke. */
export interface EffectParticle {
  /** world px */
  readonly x: number;
  readonly y: number;
  /** radians */
  readonly angle: number;
  /** ms on the stroke clock */
  readonly time: number;
  /** px */
  readonly radius: number;
  /** 0 to 2 pi */
  readonly phase: number;
  /** -1 to 1 */
  readonly turn: number;
}

/** The reach of an effect at a sample, px. */
export function effectRadius(sample: Pick<StrokeSample, 'pressure'>): number {
  return 24 + 38 * sample.pressure;
}

function particleSpacingPx(material: string): number {
  const effect = effectOf(material);
  if (effect === 'explosion' || effect === 'bigbang') return 90;
  if (effect === 'halo' || effect === 'flare') return 48;
  return 12;
}

/** The particle layout of an effect stroke: one particle per sample, phase drawn before turn. */
export function effectParticles(stroke: Pick<Stroke, 'material' | 'seed' | 'points'>): EffectParticle[] {
  const random = seededRandom(stroke.seed);
  const spacing = Math.max(particleSpacingPx(stroke.material), strokeLength(stroke) / 480);
  return resampleStroke(stroke, () => spacing).map((s) => {
    const phase = random() * 2 * Math.PI;
    const turn = random() * 2 - 1;
    return { x: s.x, y: s.y, angle: s.angle, time: s.time, radius: effectRadius(s), phase, turn };
  });
}
