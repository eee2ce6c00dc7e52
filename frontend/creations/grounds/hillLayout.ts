import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import type { StrokeSample } from '../../model/Stroke';
import type { CrestPoint } from './crestBody';
import { latest, samplesEvery, tau, type GroundStroke } from './groundScheme';

export const hillCap = 180;
export const hillRiseMs = 900;
/** The slope's slow changes (the cloud shadow) advance in steps of this many ms. */
export const hillStepMs = 100;

export interface Furrow {
  /** Fraction down the slope. */
  readonly down: number;
  readonly wave: number;
  readonly phase: number;
}

/** A tuft on crest point `at`: lean rad, size px. */
export interface HillTuft {
  readonly at: number;
  readonly lean: number;
  readonly size: number;
  readonly tone: number;
  readonly phase: number;
}

/** A flower `down` the slope below crest point `at`; radius px. */
export interface HillFlower {
  readonly at: number;
  readonly down: number;
  readonly radius: number;
  readonly tone: number;
  readonly phase: number;
}

export interface HillLayout {
  readonly phase: number;
  readonly hue: number;
  readonly furrows: readonly Furrow[];
  readonly crest: readonly CrestPoint[];
  readonly tufts: readonly HillTuft[];
  readonly flowers: readonly HillFlower[];
  readonly settlesAt: number;
}

export function hillLayout(stroke: GroundStroke): HillLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const hue = Math.floor(4 * rnd());
  const furrows = Array.from({ length: 4 }, (_, k) => ({ down: 0.2 + 0.19 * k + 0.06 * rnd(), wave: 0.5 + 1.5 * rnd(), phase: tau * rnd() }));
  let samples: StrokeSample[] = samplesEvery(stroke, () => 8).slice(0, hillCap);
  if (samples.length < 2) {
    const p = samples[0]!;
    const e = 24 + 22 * p.pressure;
    samples = Array.from({ length: 15 }, (_, k) => ({
      ...p,
      x: p.x + 8 * (k - 7),
      y: p.y - (e * Math.cos(((k - 7) / 7.5) * (Math.PI / 2)) ** 1.4 - 0.2 * e),
      time: p.time + 16 * Math.abs(k - 7),
      angle: 0,
    }));
  }
  const crest: CrestPoint[] = [];
  const tufts: HillTuft[] = [];
  const flowers: HillFlower[] = [];
  samples.forEach((s, i) => {
    const near = samples.slice(Math.max(0, i - 5), i + 6);
    const y = near.reduce((sum, o) => sum + o.y, 0) / near.length;
    crest.push({ x: s.x, y, foot: y + 44 + 34 * s.pressure + 18 * (1 - clamp(s.speed)), born: s.time + 10 });
    const r = Array.from({ length: 9 }, rnd);
    if (r[0]! < 0.5) tufts.push({ at: i, lean: (r[1]! - 0.5) * 1.6, size: 4 + 5 * r[2]! + 3 * s.pressure, tone: Math.floor(3 * r[3]!), phase: tau * r[4]! });
    if (r[5]! < 0.12 + 0.2 * (1 - clamp(s.speed))) flowers.push({ at: i, down: 0.12 + 0.55 * r[6]!, radius: 1.3 + 1.4 * r[7]!, tone: Math.floor(4 * r[8]!), phase: tau * r[3]! });
  });
  return { phase, hue, furrows, crest, tufts, flowers, settlesAt: latest(crest.map((c) => c.born)) + hillRiseMs };
}
