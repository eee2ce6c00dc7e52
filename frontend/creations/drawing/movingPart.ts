import type { GraphicsContext } from 'pixi.js';

/**
 * What a moving part looks like: a shape traced once into a Graphics context
 * (its colours and alphas are the context's own), or an outline the shader
 * draws itself so that its line keeps its width however the part is scaled.
 */
export type PartShape =
  | { readonly kind: 'traced'; readonly context: GraphicsContext }
  /** An ellipse outline of radii rx, ry px and line width px. */
  | { readonly kind: 'ring'; readonly rx: number; readonly ry: number; readonly width: number; readonly colour: number; readonly alpha: number }
  /** A cross of two bars `size` px from its centre to each end, width px, square ends. */
  | { readonly kind: 'cross'; readonly size: number; readonly width: number; readonly colour: number; readonly alpha: number };

/**
 * A wave over the stroke's animation time a (s): w = sin(rate x a + phase),
 * or max(0, w)^power when power is above 0; a part whose w falls below
 * `cutoff` is not drawn.
 */
export interface PartWave {
  readonly rate: number;
  /** radians */
  readonly phase: number;
  readonly power?: number;
  readonly cutoff?: number;
}

/**
 * How a part moves: a pure function of the stroke's animation time a (s), so
 * nothing is stepped per frame. Within a cycle of `period` s the time is
 * t = (a / period + phase) mod 1, and the part is shown while from <= t < to,
 * with k = (t - from) / (to - from) running 0 to 1 over that window (k is 0
 * when there is no period). Then:
 * - place = (x, y) + drift x k + sway x w (w the wave, 0 without one);
 * - scale = (scale0 + scale1 x curve(k)) x (1 + pulse x w), curve k ('line') or sin(πk) ('arch');
 * - alpha = part alpha x fade(k) x (alphaBase + alphaGain x w), fade 1, sin(πk) ('arch') or 1 - k ('out').
 */
export interface PartMotion {
  /** s; 0 or absent: no cycle */
  readonly period?: number;
  /** 0..1 */
  readonly phase?: number;
  readonly from?: number;
  readonly to?: number;
  readonly drift?: { readonly x: number; readonly y: number };
  readonly sway?: { readonly x: number; readonly y: number };
  readonly scale0?: number;
  readonly scale1?: number;
  readonly scaleCurve?: 'line' | 'arch';
  readonly pulse?: number;
  readonly fade?: 'none' | 'arch' | 'out';
  readonly wave?: PartWave;
  readonly alphaBase?: number;
  readonly alphaGain?: number;
}

/** One moving part of a view: its shape at (x, y) in the view's px, an alpha and its motion (none: it stands still). */
export interface MovingPart {
  readonly shape: PartShape;
  readonly x: number;
  readonly y: number;
  readonly alpha?: number;
  readonly motion?: PartMotion;
  /**
   * For a traced shape that bends rather than moves: how much of the sway
   * each point of the shape (px, round the place) takes, 0 to 1.
   */
  readonly bend?: (x: number, y: number) => number;
}
