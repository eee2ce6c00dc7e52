import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const grainCap = 260;
export const wingedCap = 14;
export const tuftCap = 18;
export const sproutGrowMs = 3400;

/** A grain that drops from h px above (x, y); length and radius px; sprout delay ms, 0 for none. */
export interface Grain {
  readonly x: number;
  readonly y: number;
  readonly h: number;
  readonly radius: number;
  readonly length: number;
  readonly angle: number;
  readonly tone: number;
  readonly fall: number;
  readonly sprout: number;
  readonly lean: number;
  readonly phase: number;
  readonly born: number;
}

/** A winged seed resting at (x, y) px; drift px; period s; phase s. */
export interface WingedSeed {
  readonly x: number;
  readonly y: number;
  readonly size: number;
  readonly drift: number;
  readonly angle: number;
  readonly spin: number;
  readonly period: number;
  readonly phase: number;
  readonly tone: number;
  readonly born: number;
}

/** A dandelion tuft hovering about (x, y) px; reach px; pace per s. */
export interface Tuft {
  readonly x: number;
  readonly y: number;
  readonly reachX: number;
  readonly reachY: number;
  readonly pace: number;
  readonly size: number;
  readonly phase: number;
  readonly threads: number;
  readonly born: number;
}

export interface SeedsLayout {
  readonly phase: number;
  readonly grains: readonly Grain[];
  readonly winged: readonly WingedSeed[];
  readonly tufts: readonly Tuft[];
  readonly settlesAt: number;
}

export function seedsLayout(stroke: GroundStroke): SeedsLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const samples = samplesEvery(stroke, (s) => 7 + 14 * s.speed);
  const grains: Grain[] = [];
  const winged: WingedSeed[] = [];
  const tufts: Tuft[] = [];
  const grain = (x: number, y: number, e: readonly number[], radius: number, born: number): Grain => {
    const h = 12 + 22 * e[4]!;
    return {
      x,
      y,
      h,
      radius,
      length: radius * (1.1 + 0.9 * e[0]!),
      angle: Math.PI * e[1]!,
      tone: Math.floor(5 * e[2]!),
      fall: 260 + 9 * h,
      sprout: e[3]! < 0.22 ? 1800 + 3200 * e[4]! : 0,
      lean: (e[5]! - 0.5) * 1.4,
      phase: tau * e[6]!,
      born,
    };
  };
  const wingedAt = (x: number, y: number, m: readonly number[], p: number, born: number): WingedSeed => ({
    x,
    y,
    size: 6 + 3 * p + 2 * m[6]!,
    drift: (m[0]! - 0.5) * 40,
    angle: tau * m[1]!,
    spin: m[2]! < 0.5 ? -1 : 1,
    period: 11 + 8 * m[3]!,
    phase: 12 * m[4]!,
    tone: Math.floor(3 * m[5]!),
    born,
  });
  const tuftAt = (x: number, y: number, t: readonly number[], born: number): Tuft => ({
    x: x + (t[0]! - 0.5) * 30,
    y: y - 22 - 34 * t[1]!,
    reachX: 12 + 22 * t[2]!,
    reachY: 5 + 9 * t[3]!,
    pace: 0.22 + 0.22 * t[4]!,
    size: 5 + 3 * t[5]!,
    phase: tau * t[6]!,
    threads: 8 + Math.floor(4 * t[7]!),
    born,
  });
  if (samples.length < 2) {
    const s = samples[0]!;
    const radius = 1.5 + 1.1 * s.pressure + 0.6 * (1 - clamp(s.speed));
    for (let k = 0; k < 9; k += 1) {
      const e = Array.from({ length: 8 }, rnd);
      const a = phase + 2.4 * k;
      const d = 3 + 12 * e[7]!;
      grains.push(grain(s.x + Math.cos(a) * d, s.y + 0.6 * Math.sin(a) * d, e, radius + 0.5 * e[3]!, s.time + 120 * e[5]!));
    }
    winged.push(wingedAt(s.x + 12, s.y, Array.from({ length: 8 }, rnd), s.pressure, s.time + 60));
    tufts.push(tuftAt(s.x - 4, s.y, Array.from({ length: 8 }, rnd), s.time + 140));
  }
  for (const [i, s] of (samples.length < 2 ? [] : samples).entries()) {
    const o = Array.from({ length: 5 }, rnd);
    const v = clamp(s.speed);
    const spread = 5 + 26 * s.speed + 4 * s.pressure;
    const nx = -Math.sin(s.angle);
    const ny = Math.cos(s.angle);
    const count = Math.floor(0.9 + 1.5 * s.pressure + 0.8 * (1 - v) + o[0]!);
    for (let k = 0; k < count; k += 1) {
      const e = Array.from({ length: 8 }, rnd);
      if (grains.length >= grainCap) continue;
      const across = (e[7]! + o[1]! - 1) * spread;
      grains.push(grain(s.x + nx * across, s.y + 0.6 * ny * across, e, 1.5 + 1.1 * s.pressure + 0.6 * (1 - v) + 0.5 * e[3]!, s.time + 120 * e[5]!));
    }
    // Both sets of numbers are drawn at every sample, so later grains do not depend on the caps.
    const m = Array.from({ length: 8 }, rnd);
    const t = Array.from({ length: 8 }, rnd);
    if (i % 7 === 3 && winged.length < wingedCap) winged.push(wingedAt(s.x + nx * (o[2]! - 0.5) * 24, s.y + ny * (o[2]! - 0.5) * 14, m, s.pressure, s.time + 60));
    if (i % 6 === 1 && tufts.length < tuftCap) tufts.push(tuftAt(s.x, s.y, t, s.time + 140));
  }
  grains.sort((a, b) => a.y - b.y);
  return { phase, grains, winged, tufts, settlesAt: latest(grains.map((g) => g.born + Math.max(g.fall, g.sprout > 0 ? g.sprout + sproutGrowMs : 0))) };
}
