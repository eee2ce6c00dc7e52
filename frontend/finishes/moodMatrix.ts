import type { MoodId } from '../model/moodIds';
import { moodPresets, type MoodPreset } from './moodPresets';

/** A 4 by 5 colour matrix, rows r, g, b, a over (r, g, b, a, 1), row by row. */
export type ColourMatrix = number[];

const identity = (): ColourMatrix => [1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0];

/** A colour matrix from its three colour rows; alpha passes through. */
function colourRows(r: readonly number[], g: readonly number[], b: readonly number[]): ColourMatrix {
  const row = (v: readonly number[]) => [v[0]!, v[1]!, v[2]!, 0, v[3] ?? 0];
  return [...row(r), ...row(g), ...row(b), 0, 0, 0, 1, 0];
}

/** a x b: on a colour, b acts first. */
function multiply(a: ColourMatrix, b: ColourMatrix): ColourMatrix {
  const out = new Array<number>(20);
  for (let i = 0; i < 4; i += 1) {
    for (let j = 0; j < 5; j += 1) {
      let sum = j === 4 ? a[i * 5 + 4]! : 0;
      for (let k = 0; k < 4; k += 1) sum += a[i * 5 + k]! * b[k * 5 + j]!;
      out[i * 5 + j] = sum;
    }
  }
  return out;
}

const blackAndWhite = () => colourRows([0.3, 0.6, 0.1], [0.3, 0.6, 0.1], [0.3, 0.6, 0.1]);

const sepia = () => colourRows([0.393, 0.7689999, 0.18899999], [0.349, 0.6859999, 0.16799999], [0.272, 0.5339999, 0.13099999]);

function saturation(s: number): ColourMatrix {
  const x = (s * 2) / 3 + 1;
  const y = (x - 1) * -0.5;
  return colourRows([x, y, y], [y, x, y], [y, y, x]);
}

function hue(degrees: number): ColourMatrix {
  const a = (degrees / 180) * Math.PI;
  const c = Math.cos(a);
  const s = Math.sin(a);
  const w = 1 / 3;
  const q = Math.sqrt(w);
  const d = c + (1 - c) * w;
  const p = w * (1 - c) - q * s;
  const n = w * (1 - c) + q * s;
  return colourRows([d, p, n], [n, d, p], [p, n, d]);
}

function contrast(k: number): ColourMatrix {
  const v = k + 1;
  const o = -0.5 * (v - 1);
  return colourRows([v, 0, 0, o], [0, v, 0, o], [0, 0, v, o]);
}

const brightness = (b: number) => colourRows([b, 0, 0], [0, b, 0], [0, 0, b]);

function tint(colour: number): ColourMatrix {
  const r = ((colour >> 16) & 0xff) / 255;
  const g = ((colour >> 8) & 0xff) / 255;
  const b = (colour & 0xff) / 255;
  return colourRows([r, 0, 0], [0, g, 0], [0, 0, b]);
}

/** The grade of a preset: its steps multiplied in list order, then its lift added to the offsets. */
export function presetMatrix(preset: MoodPreset): ColourMatrix {
  let m = identity();
  if (preset.mono) m = multiply(m, blackAndWhite());
  if (preset.sepia) m = multiply(m, sepia());
  if (preset.saturation !== undefined && preset.saturation !== 0) m = multiply(m, saturation(preset.saturation));
  if (preset.hue !== undefined && preset.hue !== 0) m = multiply(m, hue(preset.hue));
  if (preset.contrast !== undefined && preset.contrast !== 0) m = multiply(m, contrast(preset.contrast));
  if (preset.brightness !== undefined) m = multiply(m, brightness(preset.brightness));
  if (preset.tint !== undefined) m = multiply(m, tint(preset.tint));
  if (preset.lift) {
    m[4] = m[4]! + preset.lift[0];
    m[9] = m[9]! + preset.lift[1];
    m[14] = m[14]! + preset.lift[2];
  }
  return m;
}

/** The grade of a mood; the identity for "natural", none or an unknown mood. */
export function moodMatrix(mood: MoodId | string | undefined): ColourMatrix {
  const preset = mood !== undefined && Object.hasOwn(moodPresets, mood) ? moodPresets[mood as keyof typeof moodPresets] : undefined;
  return preset ? presetMatrix(preset) : identity();
}
