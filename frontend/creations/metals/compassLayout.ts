import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxCompasses = 80;

export interface Compass {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly tilt: number;
  readonly swing: number;
  readonly needleStart: number;
  /** rad/s */
  readonly pitch: number;
  readonly settle: number;
  readonly wobble: number;
  readonly gold: number;
  readonly phase: number;
  /** s */
  readonly glintEvery: number;
  readonly bornAt: number;
}

export interface CompassLayout {
  readonly items: readonly Compass[];
}

const compassSize = (p: number, v: number) => 9 + 8 * p + 6 * (1 - v);
const sign = (random: () => number) => (random() < 0.5 ? -1 : 1);

export function compassLayout(stroke: MetalStroke): CompassLayout {
  const random = seededRandom(stroke.seed);
  const make = (x: number, y: number, size: number, time: number): Compass => ({
    x,
    y,
    size,
    tilt: (random() - 0.5) * 0.12,
    swing: sign(random) * (0.22 + 0.22 * random()),
    needleStart: sign(random) * (1.9 + 1.5 * random()),
    pitch: 6.5 + 3 * random(),
    settle: 1.9 + 0.8 * random(),
    wobble: (random() - 0.5) * 0.8,
    gold: random(),
    phase: 2 * Math.PI * random(),
    glintEvery: 5 + 5 * random(),
    bornAt: time + 30,
  });
  const first = stroke.points[0]!;
  if (strokeLength(stroke) < tapPx) return { items: [make(first.x, first.y, compassSize(first.pressure, first.speed), first.time)] };
  const items: Compass[] = [];
  for (const s of resampleStroke(stroke, (q) => 2.6 * compassSize(q.pressure, q.speed))) {
    if (items.length >= maxCompasses) break;
    items.push(make(s.x, s.y, compassSize(s.pressure, s.speed), s.time));
  }
  return { items };
}
