import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';
import { byY, latest, tau, type GroundStroke } from './groundScheme';

export const sandstoneCap = 36;
export const butteRiseMs = 620;

/** A banded butte with its foot at (x, y) px. */
export interface Butte {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  /** Band tones (0..6) from the top down, with their lower boundaries as height fractions. */
  readonly bands: readonly { readonly tone: number; readonly to: number }[];
  /** A cave: height fraction, size as a width fraction, side -1 or 1. */
  readonly cave?: { readonly at: number; readonly size: number; readonly side: number };
  /** Sand trickling from the cave: pace in cycles a second and its grains. */
  readonly trickle?: { readonly pace: number; readonly grains: number };
  readonly shoulder: number;
  readonly ripples: readonly number[];
  readonly born: number;
}

export interface SandstoneLayout {
  readonly buttes: readonly Butte[];
  readonly settlesAt: number;
}

/** The butte's half-width at height fraction f from its top. */
export function butteHalfWidth(b: Butte, f: number): number {
  return (b.width / 2) * (0.5 + 0.5 * f ** 0.8) * (0.38 + 0.62 * Math.sqrt(Math.max(0, 1 - (1 - Math.min(1, f / b.shoulder)) ** 2)));
}

function butte(rnd: () => number, x: number, y: number, width: number, height: number, born: number): Butte {
  const count = 5 + Math.floor(3 * rnd());
  let tone = Math.floor(7 * rnd());
  const bands = Array.from({ length: count }, (_, k) => {
    if (k > 0) tone = (tone + 1 + Math.floor(3 * rnd())) % 7;
    return { tone, to: (k + 0.7 + 0.3 * rnd()) / count };
  });
  bands[count - 1] = { tone: bands[count - 1]!.tone, to: 1 };
  const cave = rnd() < 0.6 ? { at: 0.3 + 0.35 * rnd(), size: 0.1 + 0.08 * rnd(), side: rnd() < 0.5 ? -1 : 1 } : undefined;
  const trickle = cave && rnd() < 0.7 ? { pace: 0.18 + 0.16 * rnd(), grains: 5 + Math.floor(4 * rnd()) } : undefined;
  return { x, y, width, height, bands, cave, trickle, shoulder: 0.25 + 0.12 * rnd(), ripples: [rnd(), rnd(), rnd()], born };
}

export function sandstoneLayout(stroke: GroundStroke): SandstoneLayout {
  const rnd = seededRandom(stroke.seed);
  const tap = strokeLength(stroke) < 6;
  const samples = tap ? [{ ...stroke.points[0]!, angle: 0 }] : resampleStroke(stroke, (s) => 34 + 20 * s.pressure + 10 * (1 - s.speed));
  const buttes: Butte[] = [];
  for (const a of samples) {
    if (buttes.length >= sandstoneCap) break;
    const q = Array.from({ length: 4 }, () => rnd());
    const width = 34 + 30 * a.pressure + 12 * (1 - clamp(a.speed)) + 10 * q[0]!;
    const height = (20 + 38 * a.pressure + 20 * (1 - clamp(a.speed))) * (0.8 + 0.4 * q[1]!);
    buttes.push(butte(rnd, a.x, a.y, width, height, a.time));
    if (tap) buttes.push(butte(rnd, a.x + 0.75 * width, a.y + 3, 0.5 * width, 0.5 * height, a.time + 150));
  }
  return { buttes: byY(buttes), settlesAt: latest(buttes.map((b) => b.born)) + butteRiseMs };
}
