import type { Stroke, StrokeSample } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { strokeLength } from '../../model/strokeLength';

export const rollingTapPx = 14;
export const oceanCrestCap = 48;
/** Glints on one sea; a long sea spreads them over its whole length. */
export const oceanGlintCap = 90;

export interface SeaPoint {
  readonly x: number;
  readonly y: number;
  readonly nx: number;
  readonly ny: number;
  readonly distance: number;
  readonly time: number;
  /** Half-width of the sea here, px. */
  readonly half: number;
  /** Wave phase along the stroke, rad; wave height 0 to 1. */
  readonly wave: number;
  readonly amplitude: number;
}

/** A glint that flashes as a wave passes it: at point `index`, `across` -0.8 to 0.8 of the half-width there. */
export interface SeaGlint {
  readonly index: number;
  readonly across: number;
}

export interface OceanLayout {
  readonly points: readonly SeaPoint[];
  readonly glints: readonly SeaGlint[];
  /** Seconds a wave takes to pass. */
  readonly period: number;
  /** The phase runs over this many whole waves; more than 48 are spread out to 48. */
  readonly waves: number;
  readonly endTime: number;
  readonly seed: number;
}

/** The stroke's samples every 6 px, or a line `tapLength` px long through a tap. */
export function rollingSamples(stroke: Pick<Stroke, 'points'>, tapLength: number): StrokeSample[] {
  const first = stroke.points[0]!;
  if (strokeLength(stroke) >= rollingTapPx) return resampleStroke(stroke, () => 6);
  const count = Math.max(2, Math.round(tapLength / 6) + 1);
  return Array.from({ length: count }, (_, i) => {
    const along = (i / (count - 1) - 0.5) * tapLength;
    return { ...first, x: first.x + along, distance: along + tapLength / 2, angle: 0 };
  });
}

/** Unit normals from the neighbours, (0, 1) where they coincide. */
export function normalsOf(samples: readonly { x: number; y: number }[]): { nx: number; ny: number }[] {
  return samples.map((_, i) => {
    const a = samples[Math.max(0, i - 1)]!;
    const b = samples[Math.min(samples.length - 1, i + 1)]!;
    const len = Math.hypot(b.x - a.x, b.y - a.y);
    return len > 0 ? { nx: -(b.y - a.y) / len, ny: (b.x - a.x) / len } : { nx: 0, ny: 1 };
  });
}

export function oceanLayout(stroke: Pick<Stroke, 'points' | 'seed'>): OceanLayout {
  const rand = seededRandom(stroke.seed);
  const vary = [2 * Math.PI * rand(), 2 * Math.PI * rand()];
  const samples = rollingSamples(stroke, 100);
  const normals = normalsOf(samples);
  const total = samples[samples.length - 1]!.distance - samples[0]!.distance;
  let half = 0;
  let wavelength = 0;
  let wave = 0;
  const points = samples.map((s, i) => {
    const slow = 1 - s.speed;
    const along = s.distance - samples[0]!.distance;
    half = i === 0 ? 12 + 18 * slow + 10 * s.pressure : 0.7 * half + 0.3 * (12 + 18 * slow + 10 * s.pressure);
    const rawLength = (24 + 62 * slow + 14 * s.pressure) * (1 + 0.15 * Math.sin(along / 140 + vary[1]!));
    wavelength = i === 0 ? rawLength : 0.7 * wavelength + 0.3 * rawLength;
    if (i > 0) wave += (2 * Math.PI * (s.distance - samples[i - 1]!.distance)) / wavelength;
    const taper = Math.sqrt(clamp(Math.min(along, total - along) / 50)) || 0.15;
    return {
      x: s.x,
      y: s.y,
      ...normals[i]!,
      distance: s.distance,
      time: s.time,
      half: half * Math.max(0.15, taper) * (1 + 0.12 * Math.sin(along / 90 + vary[0]!)),
      wave,
      amplitude: clamp(0.3 + 0.5 * slow + 0.25 * s.pressure),
    };
  });
  const waves = wave / (2 * Math.PI);
  if (waves > oceanCrestCap) {
    const spread = oceanCrestCap / waves;
    points.forEach((p, i) => (points[i] = { ...p, wave: p.wave * spread }));
  }
  const meanSpeed = stroke.points.reduce((sum, p) => sum + p.speed, 0) / stroke.points.length;
  return {
    points,
    glints: seaGlints(points.length, stroke.seed),
    period: 2.4 + 3.4 * (1 - meanSpeed),
    waves: Math.min(waves, oceanCrestCap),
    endTime: stroke.points[stroke.points.length - 1]!.time,
    seed: stroke.seed,
  };
}

/** A glint at about every second point, at most `oceanGlintCap`; each glint's two draws come from its own place in one stream. */
function seaGlints(count: number, seed: number): SeaGlint[] {
  const rand = seededRandom(seed + 7919);
  const step = Math.max(2, count / oceanGlintCap);
  const glints: SeaGlint[] = [];
  for (let j = 0; j < oceanGlintCap && j * step < count; j += 1) {
    const index = Math.min(count - 1, Math.floor((j + rand()) * step));
    glints.push({ index, across: 1.6 * rand() - 0.8 });
  }
  return glints;
}
