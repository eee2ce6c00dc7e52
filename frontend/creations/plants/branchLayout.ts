import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import type { Stroke } from '../../model/Stroke';
import { mainLine, meanPressure, eachSite, type Knot } from './woodLayout';

export interface Twig {
  readonly knots: readonly Knot[];
  readonly bornAt: number;
  readonly sway: number;
  readonly phase: number;
  /** 2 for a twig on the limb, less for the twigs it bears. */
  readonly depth: number;
}

export interface BranchLayout {
  readonly limb: readonly Knot[];
  readonly twigs: readonly Twig[];
}

interface TwigStart {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  readonly bornAt: number;
  readonly depth: number;
}

function growTwig(next: () => number, start: TwigStart, out: Twig[]): void {
  const n = start.depth > 0 ? 4 : 3;
  const knots: Knot[] = [{ x: start.x, y: start.y, w: start.width, time: start.bornAt }];
  let angle = start.angle;
  for (let j = 1; j <= n; j += 1) {
    angle += 0.55 * (next() - 0.5);
    const prev = knots[j - 1]!;
    const knot = {
      x: prev.x + (start.length / n) * Math.cos(angle),
      y: prev.y + (start.length / n) * Math.sin(angle),
      w: start.width * (1 - j / (n + 1)),
      time: start.bornAt,
    };
    knots.push(knot);
    if (start.depth > 0 && j === 2 && next() < 0.55) {
      const side = next() < 0.5 ? -1 : 1;
      growTwig(
        next,
        {
          x: knot.x,
          y: knot.y,
          angle: angle + side * (0.6 + 0.4 * next()),
          length: 0.45 * start.length,
          width: start.width / 2,
          bornAt: start.bornAt + 160,
          depth: start.depth - 1,
        },
        out,
      );
    }
  }
  out.push({ knots, bornAt: start.bornAt, sway: 1 + 2.5 * next(), phase: 2 * Math.PI * next(), depth: start.depth });
}

/** A limb along the stroke with twigs every 30 to 50 px; a short stroke is an upright sprig. */
export function branchLayout(stroke: Pick<Stroke, 'points' | 'seed'>): BranchLayout {
  const next = seededRandom(stroke.seed);
  const w0 = 3 + 2.4 * meanPressure(stroke);
  const L = strokeLength(stroke);
  const twigs: Twig[] = [];
  const first = stroke.points[0]!;
  if (L < 12) {
    const e = 0.6 * (next() - 0.5);
    const top = { x: first.x + 30 * Math.sin(e), y: first.y - 30 * Math.cos(e) };
    const limb = [
      { x: first.x, y: first.y, w: w0, time: first.time },
      { ...top, w: w0 / 2, time: first.time + 220 },
    ];
    for (const side of [-1, 1]) {
      const angle = -Math.PI / 2 + e + side * (0.6 + 0.4 * next());
      const length = 18 + 10 * next();
      growTwig(next, { ...top, angle, length, width: 0.45 * w0, bornAt: first.time + 320, depth: 1 }, twigs);
    }
    return { limb, twigs };
  }
  const limb = mainLine(stroke, (d) => Math.max(0.9, w0 * (1 - (0.72 * d) / L)));
  let c = next() < 0.5 ? -1 : 1;
  eachSite(
    stroke,
    () => 30 + 20 * next(),
    (s) => {
      const taper = 1 - (0.72 * s.distance) / L;
      const angle = s.angle + c * (0.45 + 0.6 * next());
      const length = (22 + 34 * next()) * (1 - (0.4 * s.distance) / L);
      growTwig(next, { x: s.x, y: s.y, angle, length, width: Math.max(0.8, 0.55 * w0 * taper), bornAt: s.time + 120, depth: 2 }, twigs);
      c = -c;
    },
  );
  return { limb, twigs };
}
