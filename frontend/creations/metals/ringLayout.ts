import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxRings = 90;

export interface Ring {
  /** Where it starts rolling from. */
  readonly fromX: number;
  readonly fromY: number;
  /** Where it rests. */
  readonly x: number;
  readonly y: number;
  /** Outer radius, px. */
  readonly size: number;
  /** Band width across, px. */
  readonly band: number;
  /** Wall height seen at rest, px. */
  readonly wall: number;
  /** Rest tilt: the disc's height over its width, 0.35 to 0.6. */
  readonly squash: number;
  /** Rest rotation, radians. */
  readonly lean: number;
  readonly gold: boolean;
  readonly groove: boolean;
  readonly glint: number;
  readonly turns: number;
  readonly spinMs: number;
  readonly bornAt: number;
}

export interface RingLayout {
  readonly items: readonly Ring[];
}

const ringSize = (p: number, v: number) => 6.5 + 7.5 * p + 5 * (1 - v);

export function ringLayout(stroke: MetalStroke): RingLayout {
  const random = seededRandom(stroke.seed);
  const goldBelow = 0.3 + 0.4 * random();
  const items: Ring[] = [];
  const ring = (fromX: number, fromY: number, x: number, y: number, size: number, time: number) => {
    const heft = random();
    items.push({
      fromX,
      fromY,
      x,
      y,
      size,
      band: size * (0.16 + 0.12 * heft),
      wall: size * (0.12 + 0.1 * heft),
      squash: 0.35 + 0.25 * random(),
      lean: (random() - 0.5) * 0.6,
      gold: random() < goldBelow,
      groove: random() < 0.4,
      glint: random(),
      turns: 1.6 + 2 * random(),
      spinMs: 430 + 14 * size + 170 * random(),
      bornAt: time + 20 + 60 * random(),
    });
  };
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < tapPx) {
    ring(first.x, first.y, first.x, first.y, ringSize(first.pressure, first.speed), first.time);
    return { items };
  }
  for (const s of resampleStroke(stroke, (q) => ringSize(q.pressure, q.speed) * (1.75 - 0.3 * q.pressure) + 14 * q.speed + 3)) {
    if (items.length >= maxRings) break;
    const size = ringSize(s.pressure, s.speed);
    const across = (random() - 0.5) * size * (0.9 + 0.9 * s.speed);
    const along = (random() - 0.5) * 0.6 * size;
    const dx = Math.cos(s.angle);
    const dy = Math.sin(s.angle);
    const x = s.x - dy * across + dx * along;
    const y = s.y + dx * across + dy * along;
    ring(s.x, s.y, x, y, size, s.time);
    const chance = clamp(0.55 * s.pressure + 0.35 * (1 - s.speed) - 0.2, 0, 0.6);
    if (random() < chance && items.length < maxRings) {
      const small = size * (0.6 + 0.15 * random());
      ring(s.x, s.y, x + dx * size * 0.7 - dy * size * 0.3, y + dy * size * 0.7 + dx * size * 0.3, small, s.time + 90);
    }
  }
  // Nearer rings (lower on the screen) lie over farther ones.
  items.sort((a, b) => a.y - b.y);
  return { items };
}
