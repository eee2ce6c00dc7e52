import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const flintCap = 80;
/** A nodule's whole arrival, ms: it drops over the first 400, its scar opens from 0.16 to 0.71 of it. */
export const noduleArriveMs = 880;
export const flakeFlyMs = 320;

/** A flake that flies from (fromX, fromY) to (x, y) px. */
export interface Flake {
  readonly fromX: number;
  readonly fromY: number;
  readonly x: number;
  readonly y: number;
  readonly spin: number;
  readonly born: number;
}

/** A knapped scar: angle rad, size a fraction of the radius; sparks every `sparks` s, 0 for none. */
export interface Scar {
  readonly angle: number;
  readonly size: number;
  readonly stains: readonly number[];
  readonly sparks: number;
}

export interface Nodule {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly factors: readonly number[];
  readonly scar?: Scar;
  readonly born: number;
}

export interface FlintLayout {
  readonly nodules: readonly Nodule[];
  readonly flakes: readonly Flake[];
  readonly settlesAt: number;
}

export function flintLayout(stroke: GroundStroke): FlintLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 16 + 10 * s.pressure + 6 * (1 - clamp(s.speed)));
  const nodules: Nodule[] = [];
  const flakes: Flake[] = [];
  const tap = samples.length < 2;
  for (const s of samples) {
    if (nodules.length >= flintCap) break;
    const q = Array.from({ length: 5 }, rnd);
    const v = clamp(s.speed);
    const radius = tap ? 11 + 5 * s.pressure : 6.5 + 7 * s.pressure + 3 * (1 - v) + 2 * q[0]!;
    const across = (q[1]! - 0.5) * (4 + 14 * v);
    const x = s.x - Math.sin(s.angle) * across;
    const y = s.y + Math.cos(s.angle) * across;
    const knapped = tap || q[2]! < 0.35 + 0.4 * s.pressure + 0.2 * (1 - v);
    const factors = Array.from({ length: 11 }, () => 0.72 + 0.5 * rnd());
    let scar: Scar | undefined;
    if (knapped) {
      const angle = -Math.PI / 2 + (rnd() - 0.5) * 1.6;
      const size = 0.5 + 0.3 * rnd();
      const stains = [rnd(), rnd(), rnd()];
      const sparks = rnd() < 0.4 ? 4 + 6 * rnd() : 0;
      scar = { angle, size, stains, sparks };
      const count = 1 + Math.floor(3 * rnd());
      for (let k = 0; k < count; k += 1) {
        const a = tau * rnd();
        flakes.push({ fromX: x, fromY: y - 0.5 * radius, x: x + Math.cos(a) * radius * 1.3, y: y + radius * (0.3 + 0.3 * rnd()), spin: (rnd() - 0.5) * 12, born: s.time + 240 });
      }
    }
    nodules.push({ x, y, radius, factors, ...(scar ? { scar } : {}), born: s.time });
    if (!tap && v > 0.45 && q[3]! < 0.6)
      flakes.push({ fromX: s.x, fromY: s.y - 8, x: s.x + (q[4]! - 0.5) * 30, y: s.y + (q[4]! - 0.5) * 6, spin: (q[3]! - 0.3) * 20, born: s.time });
  }
  nodules.sort((a, b) => a.y - b.y);
  return { nodules, flakes, settlesAt: Math.max(latest(nodules.map((n) => n.born)) + noduleArriveMs, latest(flakes.map((f) => f.born)) + flakeFlyMs) };
}
