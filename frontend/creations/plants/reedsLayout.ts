import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

export interface ReedBlade {
  readonly f: number;
  readonly side: number;
  readonly length: number;
  readonly width: number;
  readonly lift: number;
  readonly droop: number;
  readonly shade: number;
}

export type ReedHead = 'cattail' | 'plume' | 'none';

export interface Stalk {
  readonly dx: number;
  readonly dy: number;
  readonly height: number;
  readonly lean: number;
  readonly width: number;
  readonly straw: number;
  readonly phase: number;
  readonly delay: number;
  readonly blades: readonly ReedBlade[];
  readonly head: ReedHead;
  readonly headSize: number;
}

export interface Clump {
  readonly x: number;
  readonly y: number;
  readonly bornAt: number;
  readonly stalks: readonly Stalk[];
}

export interface ReedsLayout {
  readonly clumps: readonly Clump[];
  readonly phase: number;
}

/** A clump of 1 to 6 stalks every (26 + 34v)(1 + d/1500) px; a tap is one clump of 3. */
export function reedsLayout(stroke: Pick<Stroke, 'points' | 'seed'>): ReedsLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const tap = stroke.points.length === 1;
  const samples = resampleStroke(stroke, (s) => (26 + 34 * s.speed) * (1 + s.distance / 1500));
  const clumps = samples.map((s): Clump => {
    const p = s.pressure;
    const q = 1 - s.speed;
    const scale = (0.65 + 0.7 * p) * (tap ? 0.72 : 1);
    const n = tap ? 3 : Math.min(6, Math.round(1.2 + 2 * q + 1.8 * p + 1.2 * next()));
    const H = (56 + 62 * q + 30 * next()) * scale;
    const leanFactor = 0.16 * (next() - 0.5) + 0.06 * Math.cos(s.angle);
    const stalks: Stalk[] = [];
    for (let r = 0; r < n; r += 1) {
      const m = r === 0 ? 1 : 0.55 + 0.4 * next();
      const l = H * m;
      const u = next() < 0.5 ? -1 : 1;
      const count = 2 + (next() < 0.45 + 0.3 * p ? 1 : 0);
      const blades: ReedBlade[] = [];
      for (let j = 0; j < 3; j += 1) {
        blades.push({
          f: [0.1, 0.3, 0.52][j]! + 0.12 * next(),
          side: j === 1 ? -u : u,
          length: l * (j === 0 ? 0.7 + 0.25 * next() : 0.5 + 0.3 * next()),
          width: (1.4 + 0.7 * next()) * (0.85 + 0.5 * p) * (0.6 + l / 200),
          lift: 0.12 + 0.4 * next(),
          droop: 0.05 + 0.3 * next(),
          shade: next(),
        });
      }
      const h0 = next();
      const c1 = (0.12 + 0.16 * p + 0.1 * q) * (r === 0 ? 1.5 : 0.8);
      const c2 = (0.18 + 0.1 * p) * (r === 0 ? 1.4 : 0.9);
      stalks.push({
        dx: (next() - 0.5) * (10 + 5 * n),
        dy: 5 * (next() - 0.5),
        height: l,
        lean: l * (leanFactor + 0.1 * (next() - 0.5)),
        width: (1.4 + 0.8 * next()) * (0.8 + 0.6 * p) * (0.7 + 0.3 * m),
        straw: next(),
        phase: 2 * Math.PI * next(),
        delay: 240 * next(),
        blades: blades.slice(0, count),
        head: h0 < c1 ? 'cattail' : h0 < c1 + c2 ? 'plume' : 'none',
        headSize: (11 + 7 * next()) * (0.8 + 0.5 * p),
      });
    }
    return { x: s.x, y: s.y, bornAt: s.time + 60, stalks };
  });
  return { clumps, phase };
}
