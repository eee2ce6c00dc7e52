import { clamp } from '../../model/clamp';
import { pointAtDistance } from '../../model/pointAtDistance';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, latest, tau, type GroundStroke } from './groundScheme';

export const stumpCap = 70;
export const stumpRiseMs = 480;

const round2 = (v: number) => Math.round(v * 100) / 100;

/** A sawn stump standing at (x, y) px (its foot), radius and height px. */
export interface Stump {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly height: number;
  /** Ring radii as fractions of the top, outermost first. */
  readonly rings: readonly number[];
  readonly furrows: readonly { readonly across: number; readonly from: number; readonly to: number; readonly bend: number }[];
  readonly crack?: { readonly angle: number; readonly length: number };
  readonly flares: readonly number[];
  readonly lean: number;
  readonly tone: number;
  readonly pith: { readonly x: number; readonly y: number };
  readonly phase: number;
  readonly born: number;
}

export interface StumpLayout {
  readonly stumps: readonly Stump[];
  readonly phase: number;
  readonly settlesAt: number;
}

export function stumpLayout(stroke: GroundStroke): StumpLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const length = strokeLength(stroke);
  const radiusAt = (d: number) => {
    const p = pointAtDistance(stroke, d);
    return 7 + 10 * clamp(p.pressure) + 7 * (1 - clamp(p.speed));
  };
  const stumps: Stump[] = [];
  let d = 0;
  let s = radiusAt(Math.min(length, 14));
  while (stumps.length < stumpCap) {
    const a = pointAtDistance(stroke, d);
    const c = 0.6 * clamp(a.pressure) + 0.4 * (1 - clamp(a.speed));
    const height = round2(s * (0.55 + 0.5 * rnd()) + 0.9 * c * s + 3);
    const ringCount = 3 + Math.min(3, Math.floor(s / 7)) + Math.floor(2 * rnd());
    const rings = Array.from({ length: ringCount }, (_, k) => round2(clamp(1 - (k + 0.4) / (ringCount + 0.4) + (rnd() - 0.5) * 0.07, 0.08, 0.94)));
    const furrowCount = 4 + Math.floor(3 * rnd());
    const furrows = Array.from({ length: furrowCount }, (_, k) => {
      const across = round2(-0.82 + ((k + 0.6 * rnd()) / furrowCount) * 1.64);
      const from = round2(0.35 * rnd());
      return { across, from, to: round2(Math.min(1, from + 0.35 + 0.55 * rnd())), bend: round2((rnd() - 0.5) * 0.16) };
    });
    const crack = rnd() < 0.55 ? { angle: round2(tau * rnd()), length: round2(0.3 + 0.35 * rnd()) } : undefined;
    const flareCount = 2 + Math.floor(2 * rnd());
    const flares = Array.from({ length: flareCount }, (_, k) => round2(-0.9 + ((k + 0.2 + 0.6 * rnd()) / flareCount) * 1.8));
    const offset = (rnd() - 0.5) * 0.5 * s;
    const lean = round2((rnd() - 0.5) * 0.16);
    const tone = Math.floor(5 * rnd());
    const pith = { x: round2((rnd() - 0.5) * 0.22), y: round2((rnd() - 0.5) * 0.16) };
    const own = round2(tau * rnd());
    const nx = -Math.sin(a.angle);
    const ny = Math.cos(a.angle);
    stumps.push({
      x: round2(a.x + nx * offset),
      y: round2(a.y + ny * offset + 0.3 * height),
      radius: round2(s),
      height,
      rings,
      furrows,
      crack,
      flares,
      lean,
      tone,
      pith,
      phase: own,
      born: a.time,
    });
    const step = s + radiusAt(Math.min(length, d + 2 * s + 6)) + 2.5 + 1.3 * s * clamp(a.speed) ** 2;
    if (d + step > length) break;
    d += step;
    s = radiusAt(d);
  }
  return { stumps: byY(stumps), phase, settlesAt: latest(stumps.map((t) => t.born)) + 30 + stumpRiseMs + 300 };
}
