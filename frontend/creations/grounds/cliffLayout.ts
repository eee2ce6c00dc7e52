import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { StrokeSample } from '../../model/Stroke';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const cliffCap = 260;
export const cliffRiseMs = 520;
/** A pebble first drops once its column has hung this long, ms. */
export const pebbleStartMs = 1120;

export interface Stratum {
  /** Fraction down the hanging height. */
  readonly at: number;
  readonly wave: number;
  readonly phase: number;
  readonly light: boolean;
  /** Line width, px. */
  readonly thick: number;
}

/** A column of the face: hangs h px below (x, y); shade -1 to 1. */
export interface CliffColumn {
  readonly x: number;
  readonly y: number;
  readonly h: number;
  readonly shade: number;
  readonly born: number;
  /** Fractions of the hanging height and a sideways bend, px. */
  readonly crack?: { readonly from: number; readonly to: number; readonly bend: number };
  readonly ledge?: { readonly at: number; readonly width: number; readonly tuft: boolean };
  /** A pebble that drops from `from` of the height; period and phase in s. */
  readonly pebble?: { readonly from: number; readonly radius: number; readonly period: number; readonly phase: number };
  readonly scree?: { readonly x: number; readonly below: number; readonly radius: number; readonly tone: number };
  readonly tuft?: { readonly lean: number; readonly size: number };
}

export interface CliffLayout {
  readonly phase: number;
  readonly rock: number;
  readonly strata: readonly Stratum[];
  readonly columns: readonly CliffColumn[];
  readonly settlesAt: number;
}

export function cliffLayout(stroke: GroundStroke): CliffLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const rock = Math.floor(4 * rnd());
  const strata = Array.from({ length: 6 }, (_, k) => ({
    at: (k + 0.6 + 0.5 * rnd()) / 6.4,
    wave: 0.015 + 0.035 * rnd(),
    phase: tau * rnd(),
    light: rnd() < 0.45,
    thick: 1 + 1.6 * rnd(),
  }));
  let samples: StrokeSample[] = samplesEvery(stroke, () => 8);
  const tap = samples.length < 2;
  if (tap) {
    const p = samples[0]!;
    samples = Array.from({ length: 7 }, (_, k) => ({ ...p, x: p.x + 8 * (k - 3), y: p.y + 1.5 * Math.abs(k - 3) - 4, angle: 0 }));
  }
  const columns: CliffColumn[] = [];
  let h = 0;
  for (const [k, s] of samples.entries()) {
    if (columns.length >= cliffCap) break;
    const r = Array.from({ length: 10 }, rnd);
    const target = (34 + 46 * clamp(s.pressure) + 26 * (1 - clamp(s.speed))) * (0.72 + 0.5 * r[0]!);
    h = k === 0 ? 0.8 * target : h + 0.32 * (target - h);
    const shaped = tap ? h * (0.6 + 0.4 * Math.sin(((k + 0.5) / 7) * Math.PI)) : h;
    columns.push({
      x: s.x,
      y: s.y,
      h: shaped,
      shade: 2 * r[1]! - 1,
      born: s.time + 10,
      ...(r[2]! < 0.2 ? { crack: { from: 0.3 * r[3]!, to: 0.45 + 0.55 * r[4]!, bend: (r[5]! - 0.5) * 10 } } : {}),
      ...(r[6]! < 0.1 ? { ledge: { at: 0.25 + 0.5 * r[7]!, width: 14 + 22 * r[8]!, tuft: r[9]! < 0.6 } } : {}),
      ...(r[7]! < 0.07 ? { pebble: { from: 0.12 + 0.35 * r[3]!, radius: 1.8 + 2.2 * r[8]!, period: 7 + 8 * r[9]!, phase: 12 * r[5]! } } : {}),
      ...(r[3]! < 0.5 ? { scree: { x: s.x + (r[4]! - 0.5) * 18, below: 1 + 5 * r[5]!, radius: 1.6 + 3 * r[6]!, tone: Math.floor(4 * r[8]!) } } : {}),
      ...(r[9]! < 0.45 ? { tuft: { lean: (r[1]! - 0.5) * 1.4, size: 3 + 4 * r[2]! } } : {}),
    });
  }
  return { phase, rock, strata, columns, settlesAt: latest(columns.map((c) => c.born)) + cliffRiseMs };
}
