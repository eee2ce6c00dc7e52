import type { Stroke } from '../../model/Stroke';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { smooth121, stretch } from './fireShapes';

export interface Tongue {
  /** Offset of its base from the flame's x, px. */
  readonly dx: number;
  /** Full size, px. */
  readonly height: number;
  readonly width: number;
  /** Fixed sideways shift of the tip, px. */
  readonly lean: number;
  /** Flicker rate rad/s and phase rad. */
  readonly rate: number;
  readonly phase: number;
}

export interface Flame {
  /** Base of the flame, world px. */
  readonly x: number;
  readonly y: number;
  readonly tongues: readonly Tongue[];
  /** Height of the main tongue, px. */
  readonly reach: number;
  /** Stroke time it starts to grow, ms. */
  readonly bornAt: number;
}

export interface Coal {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  /** Glow pulse rate rad/s and phase rad. */
  readonly rate: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface Spark {
  /** Start, world px. */
  readonly x: number;
  readonly y: number;
  /** Height risen and sideways travel over a flight, px. */
  readonly rise: number;
  readonly drift: number;
  /** Radius of the core, px. */
  readonly size: number;
  /** Flight period ms; phase 0 to 1. */
  readonly cycle: number;
  readonly phase: number;
  readonly bornAt: number;
}

export interface CampfireLayout {
  readonly flames: readonly Flame[];
  readonly coals: readonly Coal[];
  readonly sparks: readonly Spark[];
}

export const campfireCaps = { flames: 60, coals: 100, sparks: 14 } as const;

export function campfireLayout(stroke: Pick<Stroke, 'points' | 'seed'>): CampfireLayout {
  const rand = seededRandom(stroke.seed);
  const samples = resampleStroke(stroke, (s) => (18 + 18 * s.speed) * stretch(s.distance, 500, 600)).slice(0, campfireCaps.flames);
  const single = samples.length === 1;
  const speeds = samples.map((s) => s.speed);
  if (speeds.length >= 2) speeds[0] = speeds[1]!;
  const smoothed = smooth121(speeds);
  const flames = samples.map((sample, i) => {
    const slow = 1 - smoothed[i]!;
    const p = sample.pressure;
    const reach = (15 + 34 * slow * slow) * (0.78 + 0.42 * rand()) * (0.7 + 0.6 * p) * (single ? 0.62 : 1);
    const w = (8 + 5 * slow + 2.5 * rand()) * (0.8 + 0.45 * p) * (single ? 0.85 : 1);
    const q = rand();
    const count = single ? 3 : 2 + (slow > 0.45 && q < 0.8 ? 1 : 0);
    const tongues: Tongue[] = [];
    for (let n = 0; n < count; n += 1) {
      if (n === 0) {
        tongues.push({
          dx: (rand() - 0.5) * 2,
          height: reach,
          width: w,
          lean: (rand() - 0.5) * 4 + 2 * Math.cos(sample.angle),
          rate: 3.2 + 3.6 * rand(),
          phase: 2 * Math.PI * rand(),
        });
      } else {
        const side = n % 2 === 1 ? -1 : 1;
        tongues.push({
          dx: side * (0.7 * w + 0.5 * w * rand()),
          height: reach * (0.5 + 0.3 * rand()),
          width: w * (0.68 + 0.12 * rand()),
          lean: side * (1 + 2.5 * rand()),
          rate: 3.2 + 3.6 * rand(),
          phase: 2 * Math.PI * rand(),
        });
      }
    }
    const x = single ? sample.x : sample.x + (rand() - 0.5) * 8;
    return { order: i, flame: { x, y: sample.y, tongues, reach, bornAt: sample.time + 60 } };
  });
  flames.sort((a, b) => a.flame.y - b.flame.y || a.order - b.order);
  const sorted = flames.map((f) => f.flame);

  const coalSamples = resampleStroke(stroke, (s) => 8 * stretch(s.distance, 400, 500)).slice(0, campfireCaps.coals);
  const perSample = Math.ceil(7 / Math.max(1, coalSamples.length));
  const m = perSample > 1 ? 1 : 0;
  const coals: Coal[] = [];
  for (const s of coalSamples) {
    for (let k = 0; k < perSample && coals.length < campfireCaps.coals; k += 1) {
      coals.push({
        x: s.x + (rand() - 0.5) * (10 + 16 * m),
        y: s.y + (rand() - 0.5) * (5 + 6 * m) + 1.5,
        radius: (2.6 + 2.2 * rand()) * (0.75 + 0.5 * s.pressure),
        rate: 1.6 + 1.8 * rand(),
        phase: 2 * Math.PI * rand(),
        bornAt: s.time + 30,
      });
    }
  }

  const sparks: Spark[] = [];
  const sparkOf = (flame: Flame): Spark => ({
    x: flame.x + (rand() - 0.5) * 14,
    y: flame.y - 0.8 * flame.reach,
    rise: 34 + 36 * rand() + 0.3 * flame.reach,
    drift: (rand() - 0.5) * 28,
    size: 1.1 + 0.9 * rand(),
    cycle: 2400 + 2200 * rand(),
    phase: rand(),
    bornAt: flame.bornAt + 500,
  });
  for (const flame of sorted) {
    if (sparks.length < campfireCaps.sparks && rand() < 0.26) sparks.push(sparkOf(flame));
  }
  const wanted = Math.min(2, 2 * sorted.length);
  for (let tries = 0; sparks.length < wanted && tries < 4; tries += 1) sparks.push(sparkOf(sorted[tries % sorted.length]!));
  return { flames: sorted, coals, sparks };
}
