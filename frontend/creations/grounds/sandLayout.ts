import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { doublingSpacing, tau, type GroundStroke } from './groundScheme';

export const sandLagMs = 40;
export const sandGrowMs = 400;
/**
 * The band keeps 4 px samples up to this stroke length, px, far past any painted stroke, then doubles its
 * spacing, so a stroke has at most 2000 samples and 1000 grains.
 */
export const sandSpanPx = 8000;

/** A band sample: place, unit normal, half-width px, distance px, time ms. */
export interface SandSample {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly width: number;
  readonly distance: number;
  readonly time: number;
}

/** A grain at (x, y) px, radius px, glitter phase rad. */
export interface SandGrain {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly phase: number;
  readonly born: number;
}

export interface SandLayout {
  readonly samples: readonly SandSample[];
  readonly grains: readonly SandGrain[];
  readonly phase: number;
  readonly settlesAt: number;
}

export function sandLayout(stroke: GroundStroke): SandLayout {
  const rnd = seededRandom(stroke.seed);
  const spacing = doublingSpacing(stroke, 4, sandSpanPx);
  const samples: SandSample[] = resampleStroke(stroke, () => spacing).map((s) => ({
    x: s.x,
    y: s.y,
    nx: -Math.sin(s.angle),
    ny: Math.cos(s.angle),
    width: 6 + 10 * (1 - s.speed) + 8 * s.pressure,
    distance: s.distance,
    time: s.time,
  }));
  const phase = tau * rnd();
  const grains: SandGrain[] = [];
  for (let i = 0; i < samples.length; i += 2) {
    const s = samples[i]!;
    const across = (rnd() - 0.5) * s.width * 2.4;
    const radius = 0.5 + 0.9 * rnd();
    grains.push({ x: s.x + s.nx * across, y: s.y + s.ny * across, radius, phase: tau * rnd(), born: s.time + 80 });
  }
  const last = samples[samples.length - 1]!;
  return { samples, grains, phase, settlesAt: last.time + 80 + sandGrowMs };
}
