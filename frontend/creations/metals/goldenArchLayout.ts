import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { tapPx, type MetalStroke } from './metalScheme';

export const maxArches = 64;
const sparkArches = 40;

export interface ArchSpark {
  /** 0 to 1 along the arch from its left foot */
  readonly at: number;
  readonly drift: number;
  readonly phase: number;
}

export interface Arch {
  /** Midpoint between the feet. */
  readonly x: number;
  readonly y: number;
  readonly W: number;
  readonly thickness: number;
  readonly leg: number;
  readonly height: number;
  readonly tilt: number;
  readonly scrolls: number;
  readonly petals: number;
  readonly flip: boolean;
  readonly swingSide: number;
  readonly glintPeriod: number;
  readonly glintOffset: number;
  readonly sparks: readonly ArchSpark[];
  readonly riseMs: number;
  readonly bornAt: number;
}

export interface GoldenArchLayout {
  readonly items: readonly Arch[];
}

/** The direction folded into (-pi/2, pi/2]. */
const fold = (a: number) => (a > Math.PI / 2 ? a - Math.PI : a <= -Math.PI / 2 ? a + Math.PI : a);

export function goldenArchLayout(stroke: MetalStroke): GoldenArchLayout {
  const random = seededRandom(stroke.seed);
  const first = stroke.points[0]!;
  const L = strokeLength(stroke);
  const tap = L < tapPx;
  const items: Arch[] = [];
  let walk = first.distance;
  const end = first.distance + L;
  while (items.length < maxArches) {
    let w: number;
    if (tap) w = 0.1 + 0.25 * first.pressure;
    else {
      let p = 0;
      let v = 0;
      for (const d of [4, 14, 24, 34]) {
        const q = pointAtDistance(stroke, walk + d);
        p += q.pressure / 4;
        v += q.speed / 4;
      }
      w = clamp(0.6 * (1 - v) + 0.55 * p - 0.05);
    }
    const W = 26 + 72 * w ** 1.2;
    const thickness = clamp(0.085 * W, 3, 8.5);
    const leg = W * (0.06 + 0.45 * w);
    const height = leg + W / 2 + 2 * thickness;
    const footprint = W + thickness + 3.2 * clamp(0.95 * thickness, 3, 7.5);
    const a = pointAtDistance(stroke, walk);
    const b = pointAtDistance(stroke, walk + 34);
    const dir = tap ? 0 : fold(Math.atan2(b.y - a.y, b.x - a.x));
    const extent = Math.abs(Math.cos(dir)) * footprint + Math.abs(Math.sin(dir)) * height;
    if (items.length > 0 && end - walk < Math.max(extent, 34)) break;
    const standAt = items.length === 0 ? walk : walk + extent / 2;
    const spot = pointAtDistance(stroke, standAt);
    const farEnd = pointAtDistance(stroke, walk + extent);
    const fade = 1 - clamp((Math.abs(dir) - 0.5) / 0.6);
    const petals = 4 + Math.floor(3 * random());
    const flip = random() < 0.5;
    const swingSide = random() < 0.5 ? -1 : 1;
    const glintPeriod = 5200 + 3200 * random();
    const glintOffset = random();
    const spark = () => ({ at: random(), drift: random() - 0.5, phase: random() });
    const drawn = [spark(), spark()];
    const index = items.length;
    const sparkCount = index >= sparkArches ? 0 : W >= 62 ? 2 : index % 2 === 0 ? 1 : 0;
    items.push({
      x: spot.x,
      y: spot.y,
      W,
      thickness,
      leg,
      height,
      tilt: clamp(dir * fade, -0.5, 0.5),
      scrolls: clamp(Math.floor(W / 26), 1, 3),
      petals,
      flip,
      swingSide,
      glintPeriod,
      glintOffset,
      sparks: drawn.slice(0, sparkCount),
      riseMs: 650 + 4 * W,
      bornAt: index === 0 ? first.time + 30 : farEnd.time,
    });
    walk += index === 0 ? extent / 2 : extent;
    if (tap) break;
  }
  return { items };
}
