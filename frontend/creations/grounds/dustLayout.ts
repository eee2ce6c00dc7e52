import { clamp } from '../../model/clamp';
import { resampleStroke } from '../../model/resampleStroke';
import { seededRandom } from '../../model/seededRandom';
import { latest, tau, type GroundStroke } from './groundScheme';

/** Puffs are capped too, so a long stroke's air stays cheap. */
export const dustCaps = { patches: 220, motes: 36, puffs: 240 } as const;
export const patchGrowMs = 500;

/** A mark of the grain pattern shared by every patch, in patch radii. */
export interface GrainMark {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly tone: number;
}

/** A soft patch of the film: an ellipse of radii rx, ry px turned by angle; alpha 0..1. */
export interface DustPatch {
  readonly x: number;
  readonly y: number;
  readonly rx: number;
  readonly ry: number;
  readonly angle: number;
  readonly tone: number;
  readonly alpha: number;
  readonly born: number;
}

/** A puff that rises `rise` px and drifts `drift` px sideways over its life, ms. */
export interface Puff {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly drift: number;
  readonly rise: number;
  readonly tone: number;
  readonly born: number;
  readonly life: number;
}

/** A floating mote: it climbs `reach` px per cycle at `pace` cycles a second. */
export interface Mote {
  readonly x: number;
  readonly y: number;
  readonly radius: number;
  readonly reach: number;
  readonly pace: number;
  readonly phase: number;
  readonly tone: number;
  readonly born: number;
}

export interface DustLayout {
  readonly marks: readonly GrainMark[];
  readonly patches: readonly DustPatch[];
  readonly puffs: readonly Puff[];
  readonly motes: readonly Mote[];
  readonly phase: number;
  /** The film has stopped growing by then, ms. */
  readonly settlesAt: number;
}

export function dustLayout(stroke: GroundStroke): DustLayout {
  const rnd = seededRandom(stroke.seed);
  const phase = tau * rnd();
  const marks: GrainMark[] = Array.from({ length: 40 }, () => ({ x: (rnd() - 0.5) * 1.8, y: (rnd() - 0.5) * 1.4, radius: 0.5 + 0.7 * rnd(), tone: Math.floor(4 * rnd()) }));
  const samples = resampleStroke(stroke, (s) => 6 + 9 * s.speed);
  const patches: DustPatch[] = [];
  const puffs: Puff[] = [];
  const motes: Mote[] = [];
  if (samples.length < 2) {
    const a = samples[0]!;
    const p = a.pressure;
    const l = 14 + 12 * p;
    patches.push({ x: a.x, y: a.y, rx: 1.5 * l, ry: 0.85 * l, angle: Math.PI * rnd(), tone: 0, alpha: 0.5, born: a.time });
    const count = 7 + Math.floor(3 * rnd());
    for (let j = 0; j < count; j += 1) {
      const angle = phase + (tau * j) / count + (rnd() - 0.5) * 0.5;
      const drift = 10 + 14 * rnd() + 10 * p;
      const rise = 6 + 14 * rnd() - (drift / 4) * Math.sin(angle);
      puffs.push({ x: a.x, y: a.y, radius: 5 + 5 * rnd(), drift: drift * Math.cos(angle), rise, tone: j % 4, born: a.time + 15, life: 1300 + 700 * rnd() });
    }
    for (let j = 0; j < 3; j += 1) {
      motes.push({
        x: a.x + (rnd() - 0.5) * 30,
        y: a.y - 2 - 13 * rnd(),
        radius: 0.8 + 1.1 * rnd(),
        reach: 20 + 30 * rnd(),
        pace: 0.06 + 0.07 * rnd(),
        phase: tau * rnd(),
        tone: j,
        born: a.time + 300,
      });
    }
  } else {
    samples.forEach((a, i) => {
      const o = Array.from({ length: 12 }, () => rnd());
      const v = a.speed;
      const p = a.pressure;
      const strength = clamp(0.25 + 0.5 * p + 0.35 * (1 - v));
      const c = (7 + 11 * p + 8 * (1 - v)) * (0.8 + 0.4 * o[0]!);
      if (patches.length < dustCaps.patches) {
        patches.push({
          x: a.x + (o[1]! - 0.5) * 6,
          y: a.y + (o[2]! - 0.5) * 5,
          rx: c,
          ry: c * (0.5 + 0.2 * o[3]!),
          angle: a.angle + (o[4]! - 0.5) * 0.5,
          tone: Math.floor(4 * o[5]!),
          alpha: 0.22 + 0.3 * strength,
          born: a.time,
        });
      }
      if ((i % 2 === 0 || v > 0.55) && puffs.length < dustCaps.puffs) {
        const e = 26 * v;
        puffs.push({
          x: a.x + (o[6]! - 0.5) * c,
          y: a.y + (o[7]! - 0.5) * 4,
          radius: 4 + 9 * v + 3 * p + 3 * o[8]!,
          drift: -e * Math.cos(a.angle) + (o[9]! - 0.5) * 12,
          rise: 8 + 22 * v + 14 * o[10]! - 0.3 * e * Math.sin(a.angle),
          tone: Math.floor(4 * o[11]!),
          born: a.time + 15,
          life: 1100 + 900 * v + 500 * o[10]!,
        });
      }
      if (i % 5 === 0 && motes.length < dustCaps.motes) {
        motes.push({
          x: a.x + (o[1]! - 0.5) * 2 * c,
          y: a.y - 2 - 8 * o[2]!,
          radius: 0.8 + 1.1 * o[3]!,
          reach: 20 + 30 * o[4]!,
          pace: 0.06 + 0.07 * o[5]!,
          phase: tau * o[6]!,
          tone: Math.floor(4 * o[7]!),
          born: a.time + 300,
        });
      }
    });
  }
  return { marks, patches, puffs, motes, phase, settlesAt: latest(patches.map((p) => p.born)) + 520 };
}
