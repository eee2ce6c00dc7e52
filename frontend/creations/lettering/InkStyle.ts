import type { Graphics } from 'pixi.js';
import type { TraceMemo } from './TraceMemo';

/** One dot of a trace, world px. */
export interface TraceDot {
  readonly x: number;
  readonly y: number;
  /** Unit tangent. */
  readonly tx: number;
  readonly ty: number;
  /** Unit normal, (-ty, tx). */
  readonly nx: number;
  readonly ny: number;
  /** Distance from the trace's start, px. */
  readonly s: number;
  /** Stroke time the dot was drawn at, ms. */
  readonly at: number;
  /** 0 to 1. */
  readonly pressure: number;
  /** On the first dot of every polyline after the first. */
  readonly lift?: boolean;
}

/** The dots along a drawn or glyph path at equal spacing, and its length in px. */
export interface Trace {
  readonly dots: readonly TraceDot[];
  readonly length: number;
}

/** A letter's bounds: centre, width, height and half the diagonal, world px. */
export interface LetterBounds {
  readonly cx: number;
  readonly cy: number;
  readonly w: number;
  readonly h: number;
  readonly r: number;
}

/** A lit dot-letter cell's centre, world px. */
export interface LetterCell {
  readonly x: number;
  readonly y: number;
}

/** The sprite textures, each a 64 px square drawn once. */
export type SpriteKind = 'glow' | 'dot' | 'star' | 'ring' | 'petal' | 'leaf' | 'bubble' | 'drop' | 'flake' | 'shard' | 'chip';

/** Where inks put their sprites; at most 260 a layer a frame, the rest dropped. */
export interface SpritePoolLike {
  /**
   * A sprite centred at (x, y), world px; `tint` 24-bit; `rotation` rad; `light`
   * puts it on the additive layer.
   */
  put(kind: SpriteKind, x: number, y: number, width: number, height: number, alpha: number, tint: number, rotation?: number, light?: boolean): void;
}

/** What an ink paints with, built by the letter view for each paint. */
export interface InkContext {
  /** The Graphics the path is painted into. */
  readonly ink: Graphics;
  /** Lines drawn over the ink, cleared every frame. */
  readonly g: Graphics;
  readonly fx: SpritePoolLike;
  /** The hand trace, or the glyph trace cut at its progress. */
  readonly trace: Trace;
  /** What the view keeps worked out from its traces. */
  readonly memo: TraceMemo;
  /** The lit dot cells shown so far (bitmap style while tracing the clean letter), else undefined. */
  readonly cells: readonly LetterCell[] | undefined;
  /** The cells' spacing, px; 0 without cells. */
  readonly pitch: number;
  readonly seed: number;
  /** The stroke clock, ms. */
  readonly now: number;
  /** World time, s; 0 under reduced motion. */
  readonly time: number;
  /** Pen width, px. */
  readonly w: number;
  readonly reduced: boolean;
  /** While the hand stroke is being drawn or the clean letter traced. */
  readonly live: boolean;
  /** The last dot while `live`. */
  readonly head: TraceDot | undefined;
  /** No recognised letter, or its letter's first stroke. */
  readonly lead: boolean;
  readonly letter: LetterBounds;
  /** Painting the clean letter. */
  readonly lettered: boolean;
  /** The recognition confidence, 0 without a letter. */
  readonly power: number;
  /** Seconds since the clean letter finished tracing; negative before. */
  readonly since: number;
  /** exp(-1.5 since) x (0.35 + 0.65 confidence) after tracing, else 0. */
  readonly burst: number;
  /** ms since the dot was drawn; 10^9 under reduced motion. */
  age(dot: TraceDot): number;
  /** The stable hash of the seed, i and k, 0 to 1. */
  rand(i: number, k?: number): number;
  /** fn(dot, index) for the first dot in every `spacing` px of the trace. */
  each(spacing: number, fn: (dot: TraceDot, index: number) => void): void;
  /** The trace point at distance s, px. */
  at(s: number): TraceDot;
}

/** One lettering brush's ink. */
export interface InkStyle {
  /** The style's main colour, 24-bit, used for glows and sparkles. */
  readonly colour: number;
  /** Repainted every frame (except under reduced motion); else once per change of its trace. */
  readonly moving: boolean;
  /** Paints the trace into `ink`. */
  ink(c: InkContext): void;
  /** Sprites through `fx` and lines into `g`; runs every frame. */
  fx(c: InkContext): void;
}
