import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { smoothstep } from '../drawing/easing';
import { strokeMeans, timeAtDistance } from './motion';

export interface Jellyfish {
  /** Stroke distance of its home, px. */
  readonly home: number;
  /** How far it drifts along the stroke, px. */
  readonly roam: number;
  readonly size: number;
  readonly hue: number;
  readonly tentacles: number;
  readonly trail: number;
  /** Pulses per second. */
  readonly rate: number;
  readonly phase: number;
  /** Px it bobs up and down. */
  readonly bob: number;
  readonly bornAt: number;
}

/** Up to ten jellies, one more every 55 px. */
export function jellyfishLayout(stroke: Stroke): Jellyfish[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const n = Math.min(10, 1 + Math.floor(L / 55));
  const r = seededRandom(stroke.seed);
  const out: Jellyfish[] = [];
  for (let i = 0; i < n; i += 1) {
    const home = n === 1 ? L / 2 : Math.min(L, 55 * i + 24 * r());
    const [a, b, c, d, e, f, g, h] = [r(), r(), r(), r(), r(), r(), r(), r()] as const;
    out.push({
      home,
      roam: 18 + 40 * a,
      size: (7 + 6 * b) * (0.8 + 0.5 * p) * (0.9 + 0.2 * pointAtDistance(stroke, home).pressure),
      hue: Math.floor(4 * c),
      tentacles: 5 + Math.floor(5 * d),
      trail: 2.2 + 1.2 * e,
      rate: 0.3 + 0.18 * f,
      phase: 2 * Math.PI * g,
      bob: 6 + 12 * h,
      bornAt: timeAtDistance(stroke, home) + 100 + 40 * i,
    });
  }
  return out;
}

/** The bell's squeeze and lift at clock s: a quick squeeze, then a slow release. */
export function jellyPulse(j: Pick<Jellyfish, 'rate' | 'phase'>, s: number, into: { squeeze: number; lift: number }): typeof into {
  const x = s * j.rate + j.phase / (2 * Math.PI);
  const q = x - Math.floor(x);
  if (q < 0.28) {
    into.squeeze = into.lift = smoothstep(q / 0.28);
  } else {
    const w = smoothstep((q - 0.28) / 0.72);
    into.squeeze = 1 - w;
    into.lift = 1 - 0.95 * w;
  }
  return into;
}
