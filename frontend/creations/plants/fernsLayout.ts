import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';

export interface Frond {
  readonly x: number;
  readonly y: number;
  /** rachis length when unfurled, px */
  readonly length: number;
  /** how far the opened part arches */
  readonly arch: number;
  /** rad off upright, signed by the side */
  readonly lean: number;
  /** -1 or +1: which way it arches */
  readonly side: number;
  readonly pairs: number;
  /** leaflet length, px */
  readonly leaflet: number;
  readonly tone: number;
  /** whether a dew drop hangs at its tip */
  readonly dew: boolean;
  readonly phase: number;
  readonly bornAt: number;
  readonly unfurlMs: number;
}

export interface FernsLayout {
  readonly path: readonly { x: number; y: number; time: number }[];
  readonly fronds: readonly Frond[];
}

/** Tested before each site, so up to 50 fronds. */
export const fernFrondCap = 48;

/** One to three fronds every 36 + 36v px; short strokes make small fronds. */
export function fernsLayout(stroke: Pick<Stroke, 'points' | 'seed'>): FernsLayout {
  const next = seededRandom(stroke.seed);
  const L = strokeLength(stroke);
  const size = 0.6 + 0.4 * clamp(L / 60);
  const path = resampleStroke(stroke, () => 8).map(({ x, y, time }) => ({ x, y, time }));
  const fronds: Frond[] = [];
  const sites = resampleStroke(stroke, (s) => 36 + 36 * s.speed);
  const second = stroke.points[1];
  for (const [n, site] of sites.entries()) {
    if (fronds.length >= fernFrondCap) break;
    const r = Array.from({ length: 8 }, next);
    const h0 = [next(), next(), next()];
    const h1 = [next(), next(), next()];
    const g = n === 0 && second ? second.speed : site.speed;
    const V = clamp(0.12 + 0.5 * site.pressure + 0.5 * (1 - g), 0.1, 1);
    const Y = (24 + 56 * V) * (1 - 0.4 * (1 - Math.exp(-site.distance / 450))) * size * (0.9 + 0.2 * r[0]!);
    const c = Math.cos(site.angle);
    const x = stroke.points.length > 1 && Math.abs(c) > 0.25 ? Math.sign(c) : r[6]! < 0.5 ? -1 : 1;
    const S = site.time + 40;
    const frond = (k: number, side: number, lean: number, arch: number, delay: number, shift: number): Frond => {
      const l = Y * k;
      return {
        x: site.x,
        y: site.y,
        length: l,
        arch,
        lean: side * lean,
        side,
        pairs: Math.round(clamp(6 + l / 12, 7, 12)),
        leaflet: l * (0.25 + 0.07 * r[7]!),
        tone: clamp(r[3]! + shift),
        dew: r[4]! < 0.35 && k === 1,
        phase: 2 * Math.PI * r[5]! + delay / 500,
        bornAt: S + delay,
        unfurlMs: 1000 + 9 * l,
      };
    };
    if (V > 0.78) fronds.push(frond(0.55, x, 0.04 + 0.08 * h1[0]!, 1.1 + 0.4 * h1[1]!, 230, -0.1));
    if (V > 0.5) fronds.push(frond(0.72, -x, 0.14 + 0.18 * h0[0]!, 1.1 + 0.5 * h0[1]!, 120, 0.1));
    fronds.push(frond(1, x, 0.12 + 0.3 * r[2]!, 1 + 0.7 * r[1]!, 0, 0));
  }
  return { path, fronds };
}
