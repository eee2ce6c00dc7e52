import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { doublingSpacing, latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const chalkCap = 88;
export const lumpGrowMs = 460;
/** The smear keeps its 7 px spacing up to this length of stroke, px, and doubles it for each further span, so it keeps about 200 points. */
export const smearSpanPx = 1400;

/** A point of the smear: place px and width px. */
export interface SmearPoint {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly born: number;
}

/** A crumbly lump at (x, y) px of radius px; grains in lump radii; crumbs every `crumbs` s, 0 for none. */
export interface ChalkLump {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly grains: readonly (readonly [number, number])[];
  readonly factors: readonly number[];
  readonly tone: number;
  readonly crack: number;
  readonly crumbs: number;
  readonly born: number;
}

export interface ChalkLayout {
  readonly smear: readonly SmearPoint[];
  readonly lumps: readonly ChalkLump[];
  readonly settlesAt: number;
}

export function chalkLayout(stroke: GroundStroke): ChalkLayout {
  const rnd = seededRandom(stroke.seed);
  const smearSpacing = doublingSpacing(stroke, 7, smearSpanPx);
  const smear = samplesEvery(stroke, () => smearSpacing).map((s) => ({ x: s.x, y: s.y, width: 3 + 8 * s.pressure + 3 * (1 - s.speed), born: s.time }));
  const samples = samplesEvery(stroke, (s) => 14 + 9 * s.pressure + 5 * (1 - clamp(s.speed)));
  const lumps: ChalkLump[] = [];
  const lump = (x: number, y: number, radius: number, born: number): ChalkLump => ({
    x,
    y,
    radius,
    grains: Array.from({ length: Math.round(8 + 1.2 * radius) }, () => [(rnd() - 0.5) * 1.5, (rnd() - 0.5) * 1.1] as const),
    factors: Array.from({ length: 10 }, () => 0.8 + 0.35 * rnd()),
    tone: Math.floor(3 * rnd()),
    crack: tau * rnd(),
    crumbs: rnd() < 0.4 ? 5 + 6 * rnd() : 0,
    born,
  });
  if (samples.length < 2) {
    const s = samples[0]!;
    const r = 9 + 5 * s.pressure;
    lumps.push(lump(s.x, s.y, r, s.time), lump(s.x + 1.3 * r, s.y + 2, 0.4 * r, s.time + 95), lump(s.x - 1.2 * r, s.y + 1, 0.32 * r, s.time + 150));
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (lumps.length >= chalkCap) break;
    const q = Array.from({ length: 4 }, rnd);
    const v = clamp(s.speed);
    const r = 4.5 + 7 * s.pressure + 3.5 * (1 - v) + 2 * q[0]!;
    const across = (q[1]! - 0.5) * (3 + 14 * v);
    const x = s.x - Math.sin(s.angle) * across;
    const y = s.y + Math.cos(s.angle) * across;
    lumps.push(lump(x, y, r, s.time));
    if (0.9 * s.pressure + 0.6 * (1 - v) > 0.7 && q[2]! < 0.7 && lumps.length < chalkCap) lumps.push(lump(x + 1.1 * r, y + 1.5, 0.38 * r, s.time + 95));
  }
  return { smear, lumps, settlesAt: Math.max(latest(lumps.map((l) => l.born)) + lumpGrowMs + 400, latest(smear.map((s) => s.born)) + 100) };
}
