import { clamp } from '../../model/clamp';
import { seededRandom } from '../../model/seededRandom';
import { latest, samplesEvery, type GroundStroke } from './groundScheme';

export const slateCap = 109;
export const slateGrowMs = 380;

/** A chipped top corner: size a fraction of the width, on the left or right. */
export interface Chip {
  readonly size: number;
  readonly right: boolean;
}

/** A plate standing on edge at (x, y) px: width, height, thickness px; lean a shear of the height. */
export interface Plate {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  readonly lean: number;
  /** Fractions of the height, sorted. */
  readonly cleavage: readonly number[];
  readonly chips: readonly Chip[];
  readonly thickness: number;
  readonly tone: number;
  /** How much darker a back plate is, 0 to 1. */
  readonly dark: number;
  /** Px along the stroke; a later plate's sheen comes later. */
  readonly along: number;
  readonly born: number;
}

export interface SlateLayout {
  readonly plates: readonly Plate[];
  readonly settlesAt: number;
}

export function slateLayout(stroke: GroundStroke): SlateLayout {
  const rnd = seededRandom(stroke.seed);
  const samples = samplesEvery(stroke, (s) => 10 + 7 * s.pressure + 3 * (1 - clamp(s.speed)));
  const own = () => {
    const count = 3 + Math.floor(3 * rnd());
    const cleavage = Array.from({ length: count }, () => 0.12 + 0.76 * rnd()).sort((a, b) => a - b);
    const chips: Chip[] = [];
    if (rnd() < 0.55) chips.push({ size: 0.12 + 0.2 * rnd(), right: rnd() < 0.5 });
    if (rnd() < 0.2) chips.push({ size: 0.08 + 0.12 * rnd(), right: rnd() < 0.5 });
    return { cleavage, chips, thickness: 2.6 + 1.6 * rnd(), tone: Math.floor(4 * rnd()) };
  };
  const plates: Plate[] = [];
  const back: Plate[] = [];
  if (samples.length < 2) {
    const s = samples[0]!;
    // One sample's numbers for the whole fan: its heights taper from the middle.
    const q = Array.from({ length: 6 }, rnd);
    const height = (18 + 28 * s.pressure + 14 * (1 - clamp(s.speed))) * (0.75 + 0.5 * q[1]!);
    for (let k = 0; k < 5; k += 1) {
      plates.push({
        x: s.x + 8 * (k - 2),
        y: s.y,
        width: 10 + 10 * s.pressure + 5 * q[0]!,
        height: height * (1 - 0.12 * Math.abs(k - 2)),
        lean: 0.17 * (k - 2),
        ...own(),
        dark: 0,
        along: 8 * k,
        born: s.time + 60 * k,
      });
    }
  }
  for (const s of samples.length < 2 ? [] : samples) {
    if (plates.length + back.length >= slateCap) break;
    const q = Array.from({ length: 6 }, rnd);
    const v = clamp(s.speed);
    const across = (q[2]! - 0.5) * 5;
    const lean = clamp(0.22 * Math.cos(s.angle) + (q[3]! - 0.5) * 0.34, -0.5, 0.5);
    const plate: Plate = {
      x: s.x - Math.sin(s.angle) * across,
      y: s.y + Math.cos(s.angle) * across,
      width: 10 + 10 * s.pressure + 5 * q[0]!,
      height: (18 + 28 * s.pressure + 14 * (1 - v)) * (0.75 + 0.5 * q[1]!),
      lean,
      ...own(),
      dark: 0,
      along: s.distance,
      born: s.time,
    };
    plates.push(plate);
    if (1.2 * s.pressure + 0.5 * (1 - v) > 0.8 && rnd() < 0.7 && plates.length + back.length < slateCap) {
      const dx = -7 + (rnd() - 0.5) * 6;
      const dy = -5 + (rnd() - 0.5) * 6;
      back.push({
        ...plate,
        x: plate.x + dx,
        y: plate.y + dy,
        width: 0.85 * plate.width,
        height: 0.85 * plate.height,
        thickness: 0.85 * plate.thickness,
        lean: 0.8 * lean - 0.05,
        dark: 0.12,
        born: plate.born + 95,
      });
    }
  }
  const all = [...back, ...[...plates].sort((a, b) => a.y - b.y)];
  return { plates: all, settlesAt: latest(all.map((p) => p.born)) + slateGrowMs };
}
