import type { finishPatterns } from './finishPatterns';

export type FinishPattern = (typeof finishPatterns)[number];

/** Four 24-bit colours: deep, mid, bright and shine. */
export type Ramp = readonly [number, number, number, number];

/**
 * What the "finish" shader program draws for one finish; an absent key takes
 * its default (see `resolveRecipe`). Lengths are surface pixels, colours 24-bit.
 */
export interface LookRecipe {
  /** the creation recoloured by its own brightness through deep, mid, bright; shine for glints and rims */
  readonly ramp?: Ramp;
  readonly pattern?: FinishPattern;
  /** one pattern cell */
  readonly scale?: number;
  readonly stretch?: readonly [number, number];
  /** degrees */
  readonly angle?: number;
  /** the pattern follows the stroke: (across, along) */
  readonly directional?: boolean;
  readonly relief?: number;
  readonly tone?: number;
  readonly ink?: number;
  readonly inkAmount?: number;
  /** pattern drift, surface px a second */
  readonly flow?: readonly [number, number];
  readonly bend?: number;
  readonly cut?: number;
  readonly sparkle?: number;
  /** edge softening radius */
  readonly soft?: number;
  /** rippling refraction */
  readonly warp?: number;
  readonly fringe?: number;
  /** positive: a shine rim light; negative: a darkened edge */
  readonly rim?: number;
  readonly glow?: number;
  readonly flicker?: number;
  readonly veil?: number;
  /** 1 keeps saturation, 0 is grey */
  readonly saturation?: number;
  readonly gain?: number;
  /** darkening toward the bottom of the shape */
  readonly shade?: number;
  readonly glass?: number;
  readonly bevel?: number;
  readonly glint?: number;
  readonly iridescence?: number;
  readonly rainbow?: number;
  /** 0 hides */
  readonly opacity?: number;
}

/** A finish's swatch colour (palette swatch, brush tip glow) and its recipe. */
export interface FinishLook {
  readonly colour: number;
  readonly look: LookRecipe;
}

export function defineLook(colour: number, look: LookRecipe): FinishLook {
  return { colour, look };
}
