import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import type { Stroke } from '../../model/Stroke';
import { mainLine, meanPressure, eachSite, type Knot } from './woodLayout';

export interface RootHair {
  /** The knot the hair grows from. */
  readonly at: number;
  readonly dx: number;
  readonly dy: number;
}

export interface Rootlet {
  readonly strands: readonly Knot[];
  readonly bornAt: number;
  readonly hairs: readonly RootHair[];
}

export interface RootsLayout {
  readonly main: readonly Knot[];
  readonly rootlets: readonly Rootlet[];
}

interface RootletStart {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly steps: number;
  readonly width: number;
  readonly bornAt: number;
  readonly depth: number;
}

function growRootlet(next: () => number, start: RootletStart, out: Rootlet[]): void {
  const n = start.steps;
  const strands: Knot[] = [{ x: start.x, y: start.y, w: start.width, time: start.bornAt }];
  const hairs: RootHair[] = [];
  const rootlet = { strands, bornAt: start.bornAt, hairs };
  out.push(rootlet);
  let angle = start.angle;
  for (let j = 1; j <= n; j += 1) {
    // Each step turns a little toward straight down.
    angle += 0.8 * (next() - 0.5) + 0.14 * (Math.PI / 2 - angle);
    const prev = strands[j - 1]!;
    const knot = { x: prev.x + 6 * Math.cos(angle), y: prev.y + 6 * Math.sin(angle), w: Math.max(0.35, start.width * (1 - j / (n + 1))), time: start.bornAt };
    strands.push(knot);
    if (j % 2 === 0 && next() < 0.6) {
      const dx = Math.cos(angle + 2.6 * (next() - 0.5)) * (3 + 4 * next());
      const dy = Math.sin(angle + 2.6 * (next() - 0.5)) * (3 + 4 * next());
      hairs.push({ at: j, dx, dy });
    }
    if (start.depth > 0 && j === 3 && next() < 0.55) {
      const side = next() < 0.5 ? -1 : 1;
      growRootlet(
        next,
        {
          x: knot.x,
          y: knot.y,
          angle: angle + side * (0.7 + 0.5 * next()),
          steps: Math.max(3, n - 3),
          width: 0.55 * start.width,
          bornAt: start.bornAt + 140,
          depth: start.depth - 1,
        },
        out,
      );
    }
  }
}

/** A main root along the stroke with rootlets every 18 to 32 px; a short stroke is four rootlets fanning down. */
export function rootsLayout(stroke: Pick<Stroke, 'points' | 'seed'>): RootsLayout {
  const next = seededRandom(stroke.seed);
  const w0 = 2.6 + 2 * meanPressure(stroke);
  const L = strokeLength(stroke);
  const rootlets: Rootlet[] = [];
  const first = stroke.points[0]!;
  if (L < 12) {
    for (let e = 0; e < 4; e += 1) {
      const angle = Math.PI / 2 + 0.45 * (e - 1.5) + 0.3 * (next() - 0.5);
      const steps = 8 + Math.floor(6 * next());
      growRootlet(next, { x: first.x, y: first.y, angle, steps, width: 0.8 * w0, bornAt: first.time + 60 + 90 * e, depth: 1 }, rootlets);
    }
    return { main: [{ x: first.x, y: first.y, w: w0, time: first.time }], rootlets };
  }
  const main = mainLine(stroke, (d) => Math.max(0.9, w0 * (1 - (0.55 * d) / L)));
  eachSite(
    stroke,
    () => 18 + 14 * next(),
    (s) => {
      const angle = Math.PI / 2 + 1.5 * (next() - 0.5);
      const steps = 6 + Math.floor(8 * next());
      growRootlet(next, { x: s.x, y: s.y, angle, steps, width: Math.max(0.8, 0.6 * w0), bornAt: s.time + 100, depth: 1 }, rootlets);
    },
  );
  return { main, rootlets };
}
