import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, type GroundStroke } from './groundScheme';

export const quartzCap = 124;
export const crystalGrowMs = 640;

/** A lump of rock at (x, y) px of radius px, with nine radius factors. */
export interface Lump {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly factors: readonly number[];
  readonly tone: number;
  readonly born: number;
}

/** A six-sided crystal from (x, y) px at angle rad; length, width, tip px; phantom 0 for none. */
export interface Crystal {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly length: number;
  readonly width: number;
  readonly tip: number;
  readonly phantom: number;
  /** s */
  readonly flash: number;
  /** The cluster's colour, 0 to 3. */
  readonly tone: number;
  readonly phase: number;
  readonly born: number;
}

export interface QuartzLayout {
  readonly lumps: readonly Lump[];
  readonly crystals: readonly Crystal[];
  readonly settlesAt: number;
}

export function quartzLayout(stroke: GroundStroke): QuartzLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 18 + 10 * s.pressure + 4 * (1 - clamp(s.speed)));
  const lumps: Lump[] = [];
  const crystals: Crystal[] = [];
  const tap = samples.length < 2;
  let tone = Math.floor(4 * rnd());
  for (const s of samples) {
    if (crystals.length >= quartzCap) break;
    // The cluster's colour runs on, changing now and then.
    if (rnd() < 0.12) tone = (tone + 1 + Math.floor(3 * rnd())) % 4;
    const q = Array.from({ length: 5 }, rnd);
    const v = clamp(s.speed);
    const length = 12 + 26 * s.pressure + 10 * (1 - v);
    const count = tap ? 5 : 3 + (s.pressure > 0.4 ? 1 : 0) + (v < 0.4 ? 1 : 0) + (q[2]! < 0.4 ? 1 : 0);
    const spread = 1 + 0.5 * (1 - v);
    lumps.push({ x: s.x, y: s.y, radius: 9 + 5 * s.pressure + 3 * q[3]!, factors: Array.from({ length: 9 }, () => 0.75 + 0.5 * rnd()), tone: Math.floor(3 * rnd()), born: s.time });
    for (let i = 0; i < count && crystals.length < quartzCap; i += 1) {
      // A tap's middle crystal is the main one, the other four beside it.
      const at = tap ? [2, 0, 1, 3, 4][i]! : i;
      const sx = at / (count - 1) - 0.5;
      const main = tap && at === 2;
      const own = { len: 0.7 + 0.6 * rnd(), width: 4 + 4 * s.pressure + 1.5 * rnd(), tip: 0.8 + 0.5 * rnd(), phantom: rnd() < 0.3 ? 0.4 + 0.3 * rnd() : 0, flash: 3 + 6 * rnd() };
      const width = main ? 9 + 3 * s.pressure : own.width;
      crystals.push({
        x: s.x + 12 * sx,
        y: s.y,
        angle: -Math.PI / 2 + 2.1 * sx * spread + (q[4]! - 0.5) * 0.2,
        length: main ? 26 + 16 * s.pressure : length * (1 - 0.6 * Math.abs(sx)) * own.len,
        width,
        tip: own.tip * width,
        phantom: own.phantom,
        flash: own.flash,
        tone,
        phase: own.flash * 1.7,
        born: s.time + 20 + 55 * i,
      });
    }
  }
  crystals.sort((a, b) => a.y - b.y || a.length - b.length);
  return { lumps, crystals, settlesAt: latest(crystals.map((c) => c.born)) + crystalGrowMs };
}
