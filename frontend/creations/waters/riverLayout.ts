import type { Stroke } from '../../model/Stroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeSize } from '../../model/strokeSize';
import { bodySampleAt, type BodySample } from './bodySampleAt';

/** One sample per stroke point: centre, normal, half-width (px), distance and time (ms). */
export type RiverSample = BodySample;

/** A droplet thrown off where the river was painted fast. */
export interface SprayDrop {
  /** Start of the droplet, world px. */
  readonly x: number;
  readonly y: number;
  /** Total displacement over its flight, px. */
  readonly vx: number;
  readonly vy: number;
  /** Stroke time at which it leaves, ms. */
  readonly time: number;
  /** Radius, px. */
  readonly size: number;
}

export interface RiverLayout {
  readonly samples: readonly RiverSample[];
  readonly spray: readonly SprayDrop[];
  /** 0 to 1 */
  readonly phase: number;
}

/** Spray starts this far along the river, px, and pairs are this far apart at least. */
const sprayStartPx = 20;
const sprayGapPx = 23;

export function riverLayout(stroke: Pick<Stroke, 'points' | 'seed' | 'size'>): RiverLayout {
  const random = seededRandom(stroke.seed);
  const size = strokeSize(stroke);
  const points = stroke.points;
  const phase = random();
  const samples: RiverSample[] = [];
  const spray: SprayDrop[] = [];
  let threshold = sprayStartPx;
  let radius = 0;
  const last = points.length - 1;
  for (let i = 0; i <= last; i += 1) {
    const p = points[i]!;
    const before = points[Math.max(0, i - 1)]!;
    const after = points[Math.min(last, i + 1)]!;
    let dx = after.x - before.x;
    let dy = after.y - before.y;
    if (Math.hypot(dx, dy) < 0.001) {
      dx = p.x - before.x;
      dy = p.y - before.y;
    }
    if (Math.hypot(dx, dy) < 0.001) {
      dx = after.x - p.x;
      dy = after.y - p.y;
    }
    const length = Math.hypot(dx, dy) || 1;
    const nx = -dy / length;
    const ny = dx / length;
    const jitter = 0.95 + 0.1 * random();
    const target = (6 + 16 * (1 - p.speed) + 5 * p.pressure) * jitter * size;
    radius = i === 0 ? target : 0.65 * radius + 0.35 * target;
    samples.push({ x: p.x, y: p.y, nx, ny, radius, distance: p.distance, time: p.time });
    if (p.speed > 0.65 && p.distance >= threshold) {
      threshold = p.distance + sprayGapPx;
      const ux = dx / length;
      const uy = dy / length;
      for (const side of [-1, 1]) {
        const push = 12 + 18 * random();
        const offset = (Math.max(0, size - 1) * radius) / size;
        spray.push({
          x: p.x + side * nx * offset,
          y: p.y + side * ny * offset,
          vx: push * (0.4 * ux + side * nx),
          vy: push * (0.4 * uy + side * ny),
          time: p.time + 80,
          size: 0.8 + 1.2 * random(),
        });
      }
    }
  }
  return { samples, spray, phase };
}

export const riverEmpty = 'A river needs at least one sample';

export function riverSampleAt(samples: readonly RiverSample[], distance: number): RiverSample {
  return bodySampleAt(samples, distance, riverEmpty);
}
