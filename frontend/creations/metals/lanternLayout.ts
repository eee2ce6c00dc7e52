import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxLanterns = 48;

export interface Lantern {
  /** The hanging point. */
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly chain: number;
  readonly tall: number;
  readonly light: number;
  readonly lean: number;
  /** rad/s */
  readonly swingRate: number;
  readonly sway: number;
  readonly flicker: number;
  readonly bronze: boolean;
  /** Hung on a wall bracket (a tap). */
  readonly bracket: boolean;
  readonly bornAt: number;
}

export interface LanternLayout {
  readonly items: readonly Lantern[];
  /** The cord the lanterns hang from, with its points' times. */
  readonly cord: readonly { readonly x: number; readonly y: number; readonly time: number }[];
}

const baseSize = (p: number, v: number) => 5.5 + 5 * p + 4.5 * (1 - v);

export function lanternLayout(stroke: MetalStroke): LanternLayout {
  const random = seededRandom(stroke.seed);
  const first = stroke.points[0]!;
  const L = strokeLength(stroke);
  const lantern = (x: number, y: number, p: number, v: number, angle: number, time: number, bracket: boolean): Lantern => {
    const size = baseSize(p, v) * (0.9 + 0.22 * random());
    return {
      x,
      y,
      size,
      chain: bracket ? 2.7 * size : size * (1.5 + 0.5 * random()),
      tall: 0.92 + 0.24 * random(),
      light: clamp(0.5 + 0.3 * p + 0.25 * (1 - v) + (random() - 0.5) * 0.12),
      lean: -(Math.cos(angle) >= 0 ? 1 : -1) * (0.3 + 0.14 * random()),
      swingRate: 2.6 + 0.5 * random(),
      sway: 2 * Math.PI * random(),
      flicker: 2 * Math.PI * random(),
      bronze: random() < 0.38,
      bracket,
      bornAt: time + 30,
    };
  };
  if (L < tapPx) {
    const size = baseSize(first.pressure, first.speed);
    return { items: [lantern(first.x, first.y - 3.6 * size, first.pressure, first.speed, 0, first.time, true)], cord: [] };
  }
  const cord = resampleStroke(stroke, () => Math.max(8, L / 360)).map((s) => ({ x: s.x, y: s.y, time: s.time }));
  const last = stroke.points[stroke.points.length - 1]!;
  cord.push({ x: last.x, y: last.y, time: last.time });
  const items: Lantern[] = [];
  for (const s of resampleStroke(stroke, (q) => baseSize(q.pressure, q.speed) * 2.4 + 8 + 45 * q.speed)) {
    if (items.length >= maxLanterns) break;
    items.push(lantern(s.x, s.y, s.pressure, s.speed, s.angle, s.time, false));
  }
  return { items, cord };
}
