import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

export interface BambooLeaf {
  /** rad, from the direction of the shoot or tip */
  readonly angle: number;
  /** px */
  readonly length: number;
  readonly width: number;
  /** 0 to 1, picks the leaf colour */
  readonly tone: number;
}

export interface BambooShoot {
  /** index into the cane's `nodes` */
  readonly node: number;
  /** -1 or +1 */
  readonly side: number;
  readonly length: number;
  /** upward share of the shoot's direction */
  readonly rise: number;
  readonly leaves: readonly BambooLeaf[];
}

export interface Cane {
  readonly x: number;
  readonly y: number;
  /** sideways offset of the tip, px */
  readonly lean: number;
  readonly height: number;
  readonly width: number;
  /** joints as fractions of the height, the top one at 0.9 */
  readonly nodes: readonly number[];
  readonly shoots: readonly BambooShoot[];
  readonly crown: readonly BambooLeaf[];
  readonly tone: number;
  readonly phase: number;
  /** stroke ms */
  readonly bornAt: number;
  /** growth ms */
  readonly rise: number;
}

export interface BambooLayout {
  readonly path: readonly { x: number; y: number; distance: number; time: number }[];
  /** farther (smaller y) first */
  readonly canes: readonly Cane[];
  readonly phase: number;
}

export const bambooCaneCap = 36;

function fan(next: () => number, n: number, l: number, a: number): BambooLeaf[] {
  return Array.from({ length: n }, (_, j) => {
    const o = n === 1 ? 0 : j / (n - 1) - 0.5;
    const length = l * (0.8 + 0.45 * next());
    const angle = a * o + 0.22 * (next() - 0.5);
    return { angle, length, width: length * (0.15 + 0.04 * next()), tone: next() };
  });
}

function cane(next: () => number, x: number, y: number, phi: number, bornAt: number, a: number, o: number, s: number): Cane {
  const H = (46 + 64 * a + 24 * next()) * (0.65 + 0.7 * o) * s;
  const W = Math.max(2, (2.6 + 2.4 * a + 0.8 * next()) * (0.7 + 0.6 * o) * (0.6 + 0.4 * s));
  const u = clamp(0.55 * a + 0.5 * o);
  const totals: number[] = [];
  let total = 0;
  let piece = 12 + 1.5 * W + 4 * next();
  while (total + piece < 0.94 * H && totals.length < 12) {
    total += piece;
    totals.push(total);
    piece *= 0.95;
  }
  const nodes = totals.map((z) => (z / total) * 0.9);
  let g = next() < 0.5 ? 1 : -1;
  const shoots: BambooShoot[] = [];
  for (let node = Math.max(1, Math.floor(0.45 * nodes.length)); node < nodes.length; node += 1) {
    if (next() > 0.35 + 0.4 * u) continue;
    const length = (7 + 11 * u + 6 * next()) * Math.min(1.3, 0.65 + 0.5 * s);
    const leafLength = (10 + 11 * u + 4 * next()) * Math.min(1.25, 0.6 + 0.6 * s);
    const rise = 0.35 + 0.5 * next();
    const count = 2 + Math.round(u + 0.8 * next());
    shoots.push({ node, side: g, length, rise, leaves: fan(next, count, leafLength, 1.5) });
    g = -g;
  }
  const lean = 0.04 * H * Math.cos(phi) + 0.17 * H * (next() - 0.5);
  const crown = fan(next, 3 + Math.round(0.8 * u), (10 + 10 * u) * Math.min(1.25, 0.6 + 0.6 * s), 1.7);
  return { x, y, lean, height: H, width: W, nodes, shoots, crown, tone: next(), phase: 2 * Math.PI * next(), bornAt, rise: 420 + 2.4 * H };
}

/** Jointed canes every 24 + 40v + 0.02d px, some with a smaller companion; a tap is one cane at 1.15 x. */
export function bambooLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BambooLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const path = resampleStroke(stroke, () => 8).map(({ x, y, distance, time }) => ({ x, y, distance, time }));
  const canes: Cane[] = [];
  const first = stroke.points[0];
  if (!first) return { path, canes, phase };
  if (strokeLength(stroke) < 12) {
    canes.push(cane(next, first.x, first.y, 0, first.time + 40, 1, Math.max(0.5, first.pressure), 1.15));
  } else {
    const sites = resampleStroke(stroke, (s) => 24 + 40 * s.speed + 0.02 * s.distance);
    for (const [i, site] of sites.entries()) {
      if (canes.length >= bambooCaneCap) break;
      const r = 1 - (i === 0 && sites[1] ? sites[1].speed : site.speed);
      const nx = -Math.sin(site.angle);
      const ny = Math.cos(site.angle);
      const across = 10 * (next() - 0.5);
      canes.push(cane(next, site.x + nx * across, site.y + ny * across, site.angle, site.time + 40, r, site.pressure, 1));
      while (canes.length < bambooCaneCap && next() < 0.15 + 0.4 * r) {
        const side = next() < 0.5 ? -1 : 1;
        const off = side * (7 + 7 * next());
        const bornAt = site.time + 110 + 80 * next();
        const scale = 0.6 + 0.15 * next();
        canes.push(cane(next, site.x + nx * off, site.y + ny * off + 3, site.angle, bornAt, r, site.pressure, scale));
      }
    }
  }
  canes.sort((a, b) => a.y - b.y);
  return { path, canes, phase };
}
