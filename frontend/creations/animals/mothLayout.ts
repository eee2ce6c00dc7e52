import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import type { Stroke } from '../../model/Stroke';
import { strokeLength } from '../../model/strokeLength';
import { strokeMeans, timeAtDistance } from './motion';

export interface Moth {
  /** Orbit radius, px. */
  readonly orbit: number;
  /** Rad/s, either way round. */
  readonly spin: number;
  readonly flutter: number;
  readonly size: number;
  readonly coat: number;
  readonly phase: number;
  /** Seconds between dives at the lamp. */
  readonly dart: number;
  /** Wing beat, rad/s. */
  readonly flap: number;
  readonly bornAt: number;
}

export interface Lamp {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly flicker: number;
  readonly bornAt: number;
  readonly moths: readonly [Moth, Moth];
}

/** Up to four lamps, one every 140 px from 60 px, each circled by two moths. */
export function mothLayout(stroke: Stroke): Lamp[] {
  const L = strokeLength(stroke);
  const p = strokeMeans(stroke).pressure;
  const count = Math.min(4, 1 + Math.max(0, Math.floor((L - 60) / 140)));
  const lamps: Lamp[] = [];
  for (let k = 0; k < count; k += 1) {
    const at = Math.min(L, 60 + 140 * k);
    const r = seededRandom(stroke.seed + 15485863 * k);
    const q = pointAtDistance(stroke, at);
    const size = (9 + 3 * r()) * (0.85 + 0.4 * p);
    const flicker = 4 + 3 * r();
    const bornAt = timeAtDistance(stroke, at) + 60;
    const moth = (j: number): Moth => {
      const [a, b, c, d, e, f, g, h] = [r(), r(), r(), r(), r(), r(), r(), r()] as const;
      const sign = r() < 0.5 ? -1 : 1;
      return {
        orbit: 30 + 24 * a,
        spin: (0.7 + 0.8 * b) * sign,
        flutter: 1.6 + 1.6 * c,
        size: (8 + 3.5 * d) * (0.85 + 0.4 * p),
        coat: Math.floor(3 * e),
        phase: 2 * Math.PI * f,
        dart: 9 + 8 * g,
        flap: 16 + 8 * h,
        bornAt: bornAt + 140 + 110 * j,
      };
    };
    const first = moth(0);
    lamps.push({ x: q.x, y: q.y, size, flicker, bornAt, moths: [first, moth(1)] });
  }
  return lamps;
}

/** The moth's offset from its lamp's centre at its clock s, px. */
export function mothOffset(m: Moth, s: number, into: { x: number; y: number; dive: number }): { x: number; y: number; dive: number } {
  const angle = m.phase + m.spin * s + 1.1 * Math.sin(0.6 * s + m.phase) + 0.25 * Math.sin(1.7 * s);
  const q = ((((s + 2 * m.phase) % m.dart) + m.dart) % m.dart) / m.dart;
  const dive = Math.exp(-(((q - 0.5) / 0.06) ** 2));
  const radius = m.orbit * (0.6 + 0.4 * Math.sin(0.37 * s + 3 * m.phase)) * (1 - 0.8 * dive);
  into.x = Math.cos(angle) * radius + 2.2 * m.flutter * Math.sin(3.1 * s + m.phase);
  into.y = 0.75 * Math.sin(angle) * radius + 2 * m.flutter * Math.cos(4.3 * s + 2 * m.phase);
  into.dive = dive;
  return into;
}
