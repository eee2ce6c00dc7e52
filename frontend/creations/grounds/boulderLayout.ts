import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, latest, tau, type GroundStroke } from './groundScheme';

export const boulderCap = 60;
export const boulderFallMs = 520;
export const boulderSquashMs = 700;

/** A boulder resting on its foot at (x, y) px, radius px; outline factors round its centre. */
export interface Boulder {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly outline: readonly number[];
  readonly squash: number;
  readonly tone: number;
  /** 0 for none, else 0.4..1 */
  readonly moss: number;
  readonly mossAt: number;
  readonly cracks: readonly (readonly number[])[];
  /** Chips round its foot: x, y offsets and radius px. */
  readonly chips: readonly (readonly [number, number, number])[];
  readonly tilt: number;
  readonly phase: number;
  readonly drop: number;
  readonly born: number;
}

export interface BoulderLayout {
  readonly boulders: readonly Boulder[];
  readonly phase: number;
  readonly settlesAt: number;
}

export function boulderLayout(stroke: GroundStroke): BoulderLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const tap = strokeLength(stroke) < 6;
  const samples = tap ? [{ ...stroke.points[0]!, angle: 0 }] : resampleStroke(stroke, (s) => 26 + 18 * s.pressure + 12 * (1 - s.speed));
  const boulders: Boulder[] = [];
  for (const a of samples) {
    if (boulders.length >= boulderCap) break;
    const q = Array.from({ length: 10 }, () => rnd());
    const outline = Array.from({ length: 12 }, () => 0.84 + 0.3 * rnd());
    const l = [rnd(), rnd()];
    const extra = [rnd(), rnd(), rnd(), rnd()];
    const radius = tap ? 18 + 14 * a.pressure : 10 + 15 * a.pressure + 7 * (1 - clamp(a.speed)) + 3 * q[9]!;
    const across = tap ? 0 : (l[0]! - 0.5) * (4 + 16 * a.speed);
    const heavy = tap || ((1 - a.speed) * a.pressure > 0.2 && extra[0]! < 0.7);
    const chipCount = tap ? 2 + Math.floor(2 * extra[1]!) : heavy ? 1 + Math.floor(3 * extra[1]!) : 0;
    const chips = Array.from({ length: chipCount }, (_, k) => {
      const side = k % 2 === 0 ? -1 : 1;
      return [side * radius * (0.9 + 0.4 * extra[2]!), radius * 0.05 * (k + 1), 2 + 3 * extra[3]! * (1 - 0.2 * k)] as const;
    });
    const cracks: number[][] = [];
    if (q[5]! < 0.6) {
      const count = q[6]! < 0.5 ? 1 : 2;
      for (let k = 0; k < count; k += 1) {
        const at = (q[7]! - 0.5) * 0.8 + k * 0.3;
        cracks.push([at, -0.7, at + 0.15, -0.3, at - 0.05, 0.1, at + 0.1, 0.4]);
      }
    }
    boulders.push({
      x: a.x - Math.sin(a.angle) * across,
      y: a.y + Math.cos(a.angle) * across,
      radius,
      outline,
      squash: 0.66 + 0.1 * q[0]!,
      tone: Math.floor(4 * q[1]!),
      moss: q[2]! < 0.55 ? 0.4 + 0.6 * q[3]! : 0,
      mossAt: (q[4]! - 0.5) * 0.9,
      cracks,
      chips,
      tilt: (q[8]! - 0.5) * 0.3,
      phase: tau * l[1]!,
      drop: 36 + 1.3 * radius,
      born: a.time,
    });
  }
  return { boulders: byY(boulders), phase, settlesAt: latest(boulders.map((b) => b.born)) + boulderFallMs + boulderSquashMs };
}
