import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';

interface Point {
  readonly x: number;
  readonly y: number;
}

export interface RoseStem {
  readonly points: readonly Point[];
  /** px */
  readonly width: number;
  /** share of the cane's growth at which the stem starts and is done */
  readonly from: number;
  readonly to: number;
}

export interface RoseLeaf {
  readonly stem: number;
  /** fraction along the stem */
  readonly t: number;
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  /** 3 or 5 */
  readonly leaflets: number;
  readonly deep: number;
  readonly phase: number;
}

export interface RoseThorn {
  readonly stem: number;
  readonly t: number;
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
}

export interface RoseBloom {
  readonly stem: number;
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly tilt: number;
  /** palette index 0 to 3 */
  readonly colour: number;
  readonly rings: number;
  readonly spin: number;
  /** how far it opens, 1 for a full bloom */
  readonly opens: number;
  /** stroke ms */
  readonly openAt: number;
  readonly openMs: number;
  readonly phase: number;
}

export interface RoseCane {
  readonly x: number;
  readonly y: number;
  readonly height: number;
  readonly phase: number;
  readonly bornAt: number;
  readonly growMs: number;
  readonly stems: readonly RoseStem[];
  readonly leaves: readonly RoseLeaf[];
  readonly thorns: readonly RoseThorn[];
  readonly blooms: readonly RoseBloom[];
}

export interface RosesLayout {
  readonly trail: readonly { x: number; y: number; distance: number; time: number }[];
  readonly canes: readonly RoseCane[];
  readonly phase: number;
}

export const roseCaneCap = 36;
const paletteWeights = [0.38, 0.24, 0.2, 0.18];

function palettePick(r: number): number {
  let sum = 0;
  for (const [i, w] of paletteWeights.entries()) {
    sum += w;
    if (sum > r) return i;
  }
  return 3;
}

/** The direction of the segment a fraction `f` along a path. */
export function segmentAngle(points: readonly Point[], f: number): number {
  const n = points.length;
  const j = clamp(Math.round(f * (n - 1)), 1, n - 1);
  const a = points[j - 1]!;
  const b = points[j]!;
  return Math.atan2(b.y - a.y, b.x - a.x);
}

/** The point a fraction `f` of the way through a path's points. */
function along(points: readonly Point[], f: number): Point {
  const at = clamp(f) * (points.length - 1);
  const j = Math.min(points.length - 2, Math.floor(at));
  if (j < 0) return points[0]!;
  const a = points[j]!;
  const b = points[j + 1]!;
  const u = at - j;
  return { x: a.x + (b.x - a.x) * u, y: a.y + (b.y - a.y) * u };
}

/** Thorny canes every 26 + 30v px, up to two side stems each; a tap is one cane with a full bloom. */
export function rosesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): RosesLayout {
  const next = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * next();
  const R = palettePick(next());
  const canes: RoseCane[] = [];
  const pts = stroke.points;
  if (pts.length === 0) return { trail: [], canes, phase };
  const trail = resampleStroke(stroke, () => 6).map(({ x, y, distance, time }) => ({ x, y, distance, time }));
  const sites = resampleStroke(stroke, (s) => 26 + 30 * s.speed);
  const early = pts[Math.min(pts.length - 1, 3)]!;

  const path = (start: Point, h: number, l: number, turn: number, curl: number, n: number) => {
    const points: Point[] = [start];
    let { x, y } = start;
    for (let i = 1; i <= n; i += 1) {
      h += turn / n + (2 * curl * (i / n)) / n + 0.1 * (next() - 0.5);
      x += (l / n) * Math.cos(h);
      y += (l / n) * Math.sin(h);
      points.push({ x, y });
    }
    return { points, heading: h };
  };

  for (const [index, site] of sites.entries()) {
    if (canes.length >= roseCaneCap) break;
    const v = index === 0 ? early.speed : site.speed;
    const p = index === 0 ? early.pressure : site.pressure;
    const q = 1 - v;
    const first = canes.length === 0;
    const H = (26 + 34 * q + 16 * next()) * (0.7 + 0.6 * p) * (first ? 0.8 : 1);
    const B = site.time + 40;
    const canePhase = 2 * Math.PI * next();
    const growMs = 420 + 4.5 * H;
    const stems: RoseStem[] = [];
    const leaves: RoseLeaf[] = [];
    const thorns: RoseThorn[] = [];
    const blooms: RoseBloom[] = [];

    const bloom = (stem: number, tip: Point, heading: number, c: number, chance: number, forced: boolean) => {
      const full = next() < chance || forced;
      const u = clamp((5 + 5.5 * q + 2.5 * next()) * (0.75 + 0.55 * p) * c, 3, 15);
      const tilt = clamp(0.9 * (heading + Math.PI / 2) + 0.35 * (next() - 0.5), -0.7, 0.7);
      const colour = next() < 0.45 ? R : palettePick(next());
      const spin = 2 * Math.PI * next();
      const opens = full ? 1 : 0.03 + 0.08 * next();
      const openAt = B + growMs * stems[stem]!.to + 120 + 160 * next();
      blooms.push({
        stem,
        x: tip.x,
        y: tip.y,
        radius: full ? u : 0.55 * u,
        tilt,
        colour,
        rings: full && u > 8.5 ? 4 : 3,
        spin,
        opens,
        openAt,
        openMs: 700 + 45 * u,
        phase: 2 * Math.PI * next(),
      });
    };
    const foliage = (stem: number, n: number, m: number, c: number) => {
      const points = stems[stem]!.points;
      let o = next() < 0.5 ? 1 : -1;
      for (let j = 0; j < n; j += 1) {
        const f = 0.16 + (0.64 * (j + 0.5)) / n;
        const at = along(points, f);
        const angle = segmentAngle(points, f) + o * (0.95 + 0.4 * next());
        const length = (11 + 5 * next() + 5 * q) * (0.8 + 0.4 * p) * (1 - 0.3 * f) * c;
        leaves.push({ stem, t: f, x: at.x, y: at.y, angle, length, leaflets: length > 13 ? 5 : 3, deep: next(), phase: 2 * Math.PI * next() });
        o = -o;
      }
      for (let j = 0; j < m; j += 1) {
        const f = 0.1 + (0.6 * (j + 0.6 * next())) / m;
        const at = along(points, f);
        const angle = segmentAngle(points, f) + (j % 2 === 1 ? 1 : -1) * (1.15 + 0.3 * next());
        thorns.push({ stem, t: f, x: at.x, y: at.y, angle, size: 2 + 1.3 * next() });
      }
    };

    const lean = 0.55 * (next() - 0.5);
    const curl = (next() < 0.5 ? -1 : 1) * (0.15 + 0.35 * next());
    const main = path(site, -Math.PI / 2 + lean, H, 0.5 * (next() - 0.5), curl, 9);
    stems.push({ points: main.points, width: 2 + 1.1 * p, from: 0, to: 1 });
    bloom(0, main.points[9]!, main.heading, 1, clamp(0.7 * q + 0.2 * p - 0.03, 0.05, 0.85), first);
    const mainThorns = 2 + Math.floor(3 * next());
    foliage(0, clamp(Math.round(H / 24), 2, 4), mainThorns, 1);
    for (let e = 0; e < 2; e += 1) {
      if (next() >= (0.18 + 0.4 * q + 0.15 * p) * (e === 1 ? 0.6 : 1)) continue;
      const n = 0.4 + 0.25 * next();
      const fork = main.points[clamp(Math.round(9 * n), 0, 9)]!;
      const i = (next() < 0.5 ? -1 : 1) * (0.5 + 0.4 * next());
      const side = path(fork, segmentAngle(main.points, n) + i, H * (0.3 + 0.2 * next()), 0.3 * i, 0.25 * i, 6);
      const k = stems.length;
      stems.push({ points: side.points, width: 1.4 + 0.6 * p, from: n, to: Math.min(1, n + 0.5) });
      bloom(k, side.points[6]!, side.heading, 0.85, clamp(0.5 * q + 0.15 * p, 0.05, 0.7), false);
      foliage(k, 1 + Math.floor(2 * next()), 1, 0.85);
    }
    canes.push({ x: site.x, y: site.y, height: H, phase: canePhase, bornAt: B, growMs, stems, leaves, thorns, blooms });
  }
  return { trail, canes, phase };
}
