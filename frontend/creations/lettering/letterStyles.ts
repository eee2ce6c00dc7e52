import type { LetterMaterialId } from '../../model/letterMaterials';

/**
 * A lettering style: how a letter's skeleton becomes its clean shape. Lengths
 * are in the skeleton's unit box (height 1); every key is optional.
 */
export interface LetterStyle {
  /** 5 by 7 dot letters, or rune strokes, instead of shaping the skeleton. */
  readonly kind?: 'bitmap' | 'rune';
  /** Rounds of corner-cutting smoothing. */
  readonly smooth?: number;
  /** Smooth sharp corners too. */
  readonly soft?: boolean;
  /** Straighten into straight segments with this tolerance. */
  readonly flat?: number;
  /** Snap to a grid and draw only horizontal, vertical and 45-degree runs. */
  readonly square?: { readonly columns: number; readonly rows: number; readonly bevel: number };
  /** Cut every corner by this length. */
  readonly bevel?: number;
  /** A zigzag of this amplitude every `step`. */
  readonly jag?: { readonly amount: number; readonly step: number };
  /** A sideways wave of this amplitude and wavelength. */
  readonly wave?: { readonly amount: number; readonly every: number };
  /** Hand tremor amplitude. */
  readonly wobble?: number;
  /** Curled ends of this size. */
  readonly curls?: number;
  /** Cut into dashes. */
  readonly pieces?: { readonly length: number; readonly gap: number };
  /** Italic slant: x shift per unit of height above the middle. */
  readonly slant?: number;
  /** Width multiplier. */
  readonly wide?: number;
}

/** Every lettering brush's style. */
export const letterStyles: Readonly<Record<LetterMaterialId, LetterStyle>> = {
  'text-a': { smooth: 3, slant: 0.3, wide: 0.95 },
  'text-b': { smooth: 4, soft: true, wide: 1.2 },
  'text-c': { square: { columns: 4, rows: 6, bevel: 0.07 }, wide: 0.95 },
  'text-d': { kind: 'bitmap' },
  'text-e': { smooth: 2, wave: { amount: 0.018, every: 0.22 }, wide: 0.85 },
  'text-f': { flat: 0.075, slant: 0.1, wide: 0.9 },
  'text-g': { flat: 0.05, wide: 0.8 },
  'text-h': { flat: 0.1, bevel: 0.09, wide: 1.25 },
  'text-i': { smooth: 3, wobble: 0.035 },
  'text-j': { smooth: 3, soft: true, wide: 1.25 },
  'text-k': { flat: 0.06, pieces: { length: 0.42, gap: 0.055 }, wide: 1.05 },
  'text-l': { flat: 0.1, jag: { amount: 0.03, step: 0.14 }, wide: 0.95 },
  'text-m': { smooth: 3, wide: 1.1, wobble: 0.01 },
  'text-n': { smooth: 2, soft: true },
  'text-o': { smooth: 4, wide: 1.05 },
  'text-p': { smooth: 3, wide: 1.05, wobble: 0.015 },
  'text-q': { smooth: 3, soft: true, wide: 1.1 },
  'text-r': { kind: 'rune' },
  'text-s': { flat: 0.11, wide: 0.9 },
  'text-t': { smooth: 3, wave: { amount: 0.03, every: 0.28 } },
  'text-u': { smooth: 1, pieces: { length: 0.55, gap: 0.07 }, wide: 1.1 },
  'text-v': { smooth: 3, curls: 0.11, wide: 0.9 },
  'text-w': { smooth: 3, wide: 0.95 },
  'text-x': { flat: 0.05, wide: 1.1 },
  'text-y': { smooth: 3, wide: 1.1, wobble: 0.022 },
  'text-z': { smooth: 2, slant: 0.14, wide: 0.95 },
};

/** Width over height of each capital, used for every case of the letter. */
const widths: Readonly<Record<string, number>> = {
  A: 0.78,
  B: 0.66,
  C: 0.7,
  D: 0.72,
  E: 0.6,
  F: 0.58,
  G: 0.74,
  H: 0.72,
  I: 0.32,
  J: 0.55,
  K: 0.7,
  L: 0.56,
  M: 0.92,
  N: 0.74,
  O: 0.8,
  P: 0.64,
  Q: 0.8,
  R: 0.68,
  S: 0.64,
  T: 0.7,
  U: 0.72,
  V: 0.76,
  W: 1,
  X: 0.74,
  Y: 0.74,
  Z: 0.66,
};

/** The letter's width over its height; 0.7 for any other character. */
export function letterWidth(letter: string): number {
  return widths[letter.toUpperCase()] ?? 0.7;
}
