import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { latest, tau, type GroundStroke } from './groundScheme';

export const stoneCap = 180;
export const slabArriveMs = 420;

/** A flagstone at (x, y) px of radii rx, ry px turned by angle; outline and dots in slab units. */
export interface Slab {
  readonly x: number;
  readonly y: number;
  readonly rx: number;
  readonly ry: number;
  readonly angle: number;
  /** Flat (x, y) pairs of its corners, in slab radii. */
  readonly outline: readonly number[];
  /** Lichen dots: x, y, radius in slab units. */
  readonly lichen: readonly (readonly [number, number, number])[];
  readonly speckles: readonly (readonly [number, number])[];
  readonly tone: number;
  readonly tilt: number;
  readonly phase: number;
  readonly born: number;
}

export interface StoneLayout {
  readonly slabs: readonly Slab[];
  readonly phase: number;
  readonly settlesAt: number;
}

export function stoneLayout(stroke: GroundStroke): StoneLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const L = strokeLength(stroke);
  const radiusAt = (d: number) => {
    const p = pointAtDistance(stroke, d);
    return 7 + 11 * clamp(p.pressure) + 9 * (1 - clamp(p.speed));
  };
  const slabs: Slab[] = [];
  let d = 0;
  let s = radiusAt(0);
  while (slabs.length < stoneCap) {
    const a = pointAtDistance(stroke, d);
    const rx = s * (1.05 + 0.32 * rnd());
    const ry = s * (0.74 + 0.26 * rnd());
    const count = 7 + Math.floor(3 * rnd());
    const o = tau * rnd();
    const outline: number[] = [];
    for (let k = 0; k < count; k += 1) {
      const angle = o + ((k + (rnd() - 0.5) * 0.5) / count) * tau;
      const radius = 0.86 + 0.2 * rnd();
      outline.push(Math.cos(angle) * radius, Math.sin(angle) * radius);
    }
    const lichen: [number, number, number][] = [];
    if (rnd() < 0.3) {
      const dots = 3 + Math.floor(3 * rnd());
      const ca = tau * rnd();
      const cd = 0.3 + 0.35 * rnd();
      for (let k = 0; k < dots; k += 1) lichen.push([Math.cos(ca) * cd + (rnd() - 0.5) * 0.45, Math.sin(ca) * cd + (rnd() - 0.5) * 0.35, 0.08 + 0.1 * rnd()]);
    }
    const speckles = Array.from({ length: 2 + Math.floor(3 * rnd()) }, () => [(rnd() - 0.5) * 1.2, (rnd() - 0.5) * 1.1] as const);
    const side = (rnd() - 0.5) * 0.3 * ry;
    const angle = a.angle + (rnd() - 0.5) * 0.5;
    const tone = Math.floor(6 * rnd());
    const tilt = 2 * rnd() - 1;
    const own = tau * rnd();
    slabs.push({ x: a.x - Math.sin(a.angle) * side, y: a.y + Math.cos(a.angle) * side, rx, ry, angle, outline, lichen, speckles, tone, tilt, phase: own, born: a.time });
    const g = radiusAt(Math.min(L, d + 2 * rx + s));
    const step = rx + 1.2 * g + 1.6 + 1.1 * s * clamp(a.speed) ** 2;
    if (d + step > L) break;
    d += step;
    s = g;
  }
  return { slabs, phase, settlesAt: latest(slabs.map((t) => t.born)) + 30 + slabArriveMs + 10 };
}
