import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { timeAtDistance } from './motion';

export interface Butterfly {
  /** The point it wanders round, world px. */
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly hue: number;
  /** How far it wanders across and up, px. */
  readonly reachX: number;
  readonly reachY: number;
  readonly pace: number;
  readonly phase: number;
  /** Wing beat, rad/s. */
  readonly flap: number;
  readonly bornAt: number;
}

/** Up to eight butterflies spread over the stroke, one more every 110 px. */
export function butterflyLayout(stroke: Stroke): Butterfly[] {
  const L = strokeLength(stroke);
  const n = Math.min(8, 1 + Math.floor(L / 110));
  const r = seededRandom(stroke.seed);
  const out: Butterfly[] = [];
  for (let i = 0; i < n; i += 1) {
    const at = n === 1 ? L / 2 : (L * i) / (n - 1);
    const home = pointAtDistance(stroke, at);
    const [a, b, c, d, e, f, g] = [r(), r(), r(), r(), r(), r(), r()] as const;
    out.push({
      x: home.x,
      y: home.y,
      size: (7 + 5 * a) * (0.75 + 0.5 * home.pressure),
      hue: Math.floor(4 * b),
      reachX: 22 + 30 * c,
      reachY: 14 + 20 * d,
      pace: 0.5 + 0.8 * e,
      phase: 2 * Math.PI * f,
      flap: 7 + 4 * g,
      bornAt: timeAtDistance(stroke, at) + 120 + 70 * i,
    });
  }
  return out;
}
