import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';

export const rippleCaps = { touches: 72, rest: 20, echoes: 12 } as const;
/** An echo's two rings start this far apart, ms. */
export const echoGapMs = 520;

export interface RippleTouch {
  /** Centre: the sample moved by a small scatter, world px. */
  readonly x: number;
  readonly y: number;
  /** Stroke time of the sample, ms. */
  readonly time: number;
  /** Final radius of the first ring, px. */
  readonly reach: number;
  /** 2 to 5 rings (3 to 5 for a tap), `gap` ms apart, each spreading and fading over `life` ms. */
  readonly rings: number;
  readonly gap: number;
  readonly life: number;
  /** Angle of the highlight, rad. */
  readonly glint: number;
  /** Whether the first ring carries a sheen. */
  readonly shimmer: boolean;
  /** Twinkle phase, rad. */
  readonly phase: number;
}

export interface RippleEcho {
  readonly x: number;
  readonly y: number;
  readonly reach: number;
  readonly rings: number;
  readonly gap: number;
  readonly life: number;
  readonly glint: number;
  /** Stroke time its first ring starts, ms. */
  readonly bornAt: number;
}

export interface RestRing {
  readonly x: number;
  readonly y: number;
  readonly bornAt: number;
  readonly reach: number;
  readonly glint: number;
  readonly phase: number;
  /** Twinkle period, ms. */
  readonly period: number;
}

export interface RipplesLayout {
  readonly touches: readonly RippleTouch[];
  readonly echoes: readonly RippleEcho[];
  readonly rest: readonly RestRing[];
  /** Height of every ring ellipse over its width, 0.52 to 0.64. */
  readonly squash: number;
  /** The last point's time, ms; when the last echo ends, ms. */
  readonly endTime: number;
  readonly settleAt: number;
  readonly phase: number;
}

/** The second generator's seed: the stroke seed XOR 0x9E3779B9. */
const echoSeedMix = 0x9e3779b9;

export function ripplesLayout(stroke: Pick<Stroke, 'points' | 'seed'>): RipplesLayout {
  const rand = seededRandom(stroke.seed);
  const phase = 2 * Math.PI * rand();
  const squash = 0.52 + 0.12 * rand();
  const endTime = stroke.points[stroke.points.length - 1]?.time ?? 0;
  const samples = resampleStroke(stroke, (s) => (15 + 32 * clamp(s.speed) - 4 * clamp(s.pressure)) * (1 + s.distance / 1100)).slice(0, rippleCaps.touches);
  const tap = samples.length === 1;
  const touches = samples.map((s): RippleTouch => {
    const aside = 2 * Math.PI * rand();
    const scatter = 2.4 * rand();
    const size = 0.88 + 0.24 * rand();
    const extra = rand();
    const glint = 2 * Math.PI * rand();
    const shimmerDraw = rand() < 0.6;
    const twinkle = 2 * Math.PI * rand();
    const spread = rand();
    const slow = 1 - clamp(s.speed);
    const p = clamp(s.pressure);
    const reach = tap ? 34 + 14 * p + 6 * spread : (11 + 26 * slow + 12 * p) * size;
    return {
      x: s.x + scatter * Math.cos(aside),
      y: s.y + scatter * Math.sin(aside),
      time: s.time,
      reach,
      rings: tap ? 3 + Math.floor(3 * extra) : clamp(Math.round(2 + 1.6 * slow + 0.8 * p + 0.7 * extra), 2, 5),
      gap: 150 + 120 * slow + 40 * spread,
      life: tap ? 2800 : 1300 + 1900 * slow + 700 * p,
      glint,
      shimmer: tap || (reach > 30 && shimmerDraw),
      phase: twinkle,
    };
  });
  const every = Math.max(1, Math.ceil(touches.length / 20));
  const rest = touches
    .filter((_, i) => i % every === 0)
    .map((t) => ({
      x: t.x,
      y: t.y,
      bornAt: t.time + 0.8 * t.life + t.gap * (t.rings - 1),
      reach: 0.6 * t.reach,
      glint: t.glint,
      phase: t.phase,
      period: 7000 + 5000 * (t.phase % 1),
    }));
  const echoRand = seededRandom((stroke.seed ^ echoSeedMix) >>> 0);
  const echoes: RippleEcho[] = [];
  let settleAt = endTime;
  if (touches.length > 0) {
    const count = clamp(3 + Math.floor(touches.length / 5), 3, rippleCaps.echoes);
    let start = endTime + 900;
    for (let k = 0; k < count; k += 1) {
      const a = touches[Math.floor(echoRand() * touches.length)]!;
      const b = touches[Math.floor(echoRand() * touches.length)]!;
      const echoed = b.reach > a.reach ? b : a;
      const size = 0.55 + 0.3 * echoRand();
      const life = 3200 + 1600 * echoRand();
      const rings = echoRand() < 0.45 ? 2 : 1;
      const wait = 1500 + 1800 * echoRand();
      const glint = 2 * Math.PI * echoRand();
      echoes.push({ x: echoed.x, y: echoed.y, reach: echoed.reach * size, rings, gap: echoGapMs, life, glint, bornAt: start });
      settleAt = Math.max(settleAt, start + echoGapMs * (rings - 1) + life);
      start += wait;
    }
  }
  return { touches, echoes, rest, squash, endTime, settleAt, phase };
}
