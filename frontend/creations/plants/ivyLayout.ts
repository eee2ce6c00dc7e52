import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke, StrokeSample } from '../../model/Stroke';
import type { Knot } from './woodLayout';

export interface IvyHair {
  readonly x: number;
  readonly y: number;
  readonly dx: number;
  readonly dy: number;
  readonly time: number;
}

export interface IvyLeaf {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
  readonly wide: number;
  readonly lobes: 3 | 4 | 5;
  readonly shade: number;
  readonly side: number;
  readonly distance: number;
  readonly bornAt: number;
  readonly phase: number;
}

export interface IvyLayout {
  readonly stem: readonly Knot[];
  readonly twine: readonly Knot[];
  readonly hairs: readonly IvyHair[];
  readonly leaves: readonly IvyLeaf[];
  readonly spray: boolean;
  readonly phase: number;
}

export const ivyLeafCap = 320;

const lobesOf = (o: number): 3 | 4 | 5 => (o < 0.3 ? 3 : o < 0.5 ? 4 : 5);

function across(s: StrokeSample, o: number): { x: number; y: number } {
  return { x: s.x - Math.sin(s.angle) * o, y: s.y + Math.cos(s.angle) * o };
}

/** Two strands twisting round each other every 5 px, with leaves at their own sites; a tap is a shoot with a spray. */
export function ivyLayout(stroke: Pick<Stroke, 'points' | 'seed'>): IvyLayout {
  const A = seededRandom(stroke.seed);
  const B = seededRandom((stroke.seed ^ 1374496523) >>> 0);
  const C = seededRandom((stroke.seed ^ 795749149) >>> 0);
  const phase = 2 * Math.PI * A();
  const samples = resampleStroke(stroke, () => 5);
  if (samples.length < 2) return spray(samples[0] ?? { ...stroke.points[0]!, angle: 0 }, C, phase);
  const stem: Knot[] = [];
  const twine: Knot[] = [];
  const hairs: IvyHair[] = [];
  for (const s of samples) {
    const v = s.speed;
    const p = s.pressure;
    const w = (1.1 + 1.5 * p + 0.9 * (1 - v)) * (1 + 0.35 * Math.exp(-s.distance / 300));
    const o = (1 + 0.55 * w) * Math.sin(s.distance / 21 + phase);
    stem.push({ ...across(s, o), w, time: s.time });
    twine.push({ ...across(s, -o), w: 0.72 * w, time: s.time });
    const u = B();
    const side = B() < 0.5 ? -1 : 1;
    const f = B() - 0.5;
    const length = 2.4 + 3 * B() + p;
    if (u < 0.45 + 0.3 * (1 - v)) {
      const a = s.angle + side * (Math.PI / 2 + 0.9 * f);
      hairs.push({ ...across(s, o * side), dx: length * Math.cos(a), dy: length * Math.sin(a), time: s.time });
    }
  }
  const leaves: IvyLeaf[] = [];
  let side = C() < 0.5 ? -1 : 1;
  const sites = resampleStroke(stroke, (s) => (10 + 28 * s.speed) * (1.15 - 0.35 * s.pressure) * (1 + s.distance / 1800));
  for (const s of sites) {
    side = -side;
    const v = s.speed;
    const p = s.pressure;
    const q = 0.65 * (1 - v) + 0.5 * p;
    const count = 1 + (q > 0.45 ? 1 : 0) + (q > 0.92 ? 1 : 0);
    for (let k = 0; k < count && leaves.length < ivyLeafCap; k += 1) {
      const own = k === 1 ? -side : side;
      const third = k === 2;
      const j = C() - 0.5;
      let size = (10 + 7 * (1 - v) + 4 * C()) * (0.6 + 0.8 * p) * (1 + 0.38 * Math.exp(-s.distance / 240));
      if (C() < 0.07) size *= 1.25;
      const o = C();
      leaves.push({
        ...across(s, 1.2 * own),
        angle: s.angle + own * ((third ? 0.42 : 1.02) + 0.6 * j),
        size,
        wide: 0.85 + 0.25 * C(),
        lobes: lobesOf(o),
        shade: Math.floor(4 * C()),
        side: own,
        distance: s.distance,
        bornAt: s.time + 90 + 140 * C(),
        phase: 2 * Math.PI * C(),
      });
    }
  }
  return { stem, twine, hairs, leaves, spray: false, phase };
}

function spray(at: StrokeSample, next: () => number, phase: number): IvyLayout {
  const lean = 10 * (next() - 0.5);
  const a = 11 + 6 * at.pressure;
  const stem: Knot[] = [];
  const twine: Knot[] = [];
  const hairs: IvyHair[] = [];
  for (let j = 0; j <= 4; j += 1) {
    const l = j / 4;
    const x = at.x + lean * l * l;
    const y = at.y - a * l;
    const twist = 1.1 * Math.sin(3 * l + phase);
    const time = at.time + 160 * l;
    stem.push({ x: x + twist, y, w: 2 - 0.6 * l, time });
    twine.push({ x: x - twist, y, w: 1.4 - 0.4 * l, time });
    hairs.push({ x, y, dx: (j % 2 === 0 ? 1 : -1) * (2.6 + 2 * next()), dy: 2 * next() - 1, time });
  }
  const top = stem[4]!;
  const topX = at.x + lean;
  const count = 5 + Math.floor(3 * next());
  const leaves: IvyLeaf[] = [];
  for (let k = 0; k < count; k += 1) {
    const n = k - (count - 1) / 2;
    const o = next();
    const c = 1 - Math.abs(n) / count;
    leaves.push({
      x: topX,
      y: top.y + (Math.abs(n) > 1.5 ? 0.3 * a : 0),
      angle: -Math.PI / 2 + 0.62 * n + 0.3 * (next() - 0.5),
      size: (9 + 5 * at.pressure + 3 * next()) * (0.8 + 0.5 * c),
      wide: 0.85 + 0.25 * next(),
      lobes: lobesOf(o),
      shade: Math.floor(4 * next()),
      side: n < 0 ? -1 : 1,
      distance: 0,
      bornAt: at.time + 140 + 60 * k + 50 * next(),
      phase: 2 * Math.PI * next(),
    });
  }
  return { stem, twine, hairs, leaves, spray: true, phase };
}
