import type { SceneBehaviourName, WakeKind } from './sceneBehaviourNames';

// Measures: item x is a fraction of the world width, y (and band, ridge and
// scatter heights) of the world height; shape coordinates, radii, widths,
// light radii, life lengths and wake reach are scene units of
// min(world height, 0.75 x world width) / 100 px; angles are radians.

/** [x, y] in scene units, each -1000 to 1000. */
export type ScenePoint = readonly [number, number];
/** [from, to]. */
export type SceneRange = readonly [number, number];

/** A world's own backdrop. Read only through `readScene`. */
export interface Scene {
  /** 0 to 4294967295, seeds the phases and drift starts of groups and lights */
  readonly seed: number;
  readonly sky: Sky;
  /** at most 400, behind the creations */
  readonly items: readonly SceneItem[];
  /** at most 400, in front of the creations; absent when empty */
  readonly front?: readonly SceneItem[];
}

export interface Sky {
  /** "#rrggbb", either case */
  readonly base: string;
  /** at most 16 [position 0 to 1, colour text], top to bottom */
  readonly gradient?: readonly (readonly [number, string])[];
  /** at most 8 */
  readonly glows?: readonly SceneGlow[];
}

export interface SceneGlow {
  /** -2 to 3, fractions of the sky picture */
  readonly x: number;
  readonly y: number;
  /** light text "r,g,b" */
  readonly color: string;
  /** 0 to 1 at the centre */
  readonly alpha: number;
  /** 0 to 2, fraction of the radius where the glow has faded */
  readonly reach: number;
}

/** How an item brightens when strokes of some kinds are painted near it. */
export interface Wake {
  /** 1 to 5 kinds, without repeats */
  readonly kinds: readonly WakeKind[];
  /** 1 to 1000 scene units */
  readonly reach: number;
  /** 0 to 1, opacity with no stroke near */
  readonly base: number;
  /** 0 to 4 */
  readonly gain: number;
  readonly quiet?: true;
}

/** The motions of a group, light or scatter. */
export interface Life {
  readonly sway?: { readonly amp: number; readonly rate: number; readonly wind?: number };
  readonly twinkle?: { readonly rate: number; readonly phase?: number };
  readonly drift?: {
    readonly speed: number;
    readonly start?: number;
    readonly at?: number;
    readonly span?: number;
    readonly margin?: number;
    readonly air?: false;
  };
  readonly rise?: { readonly height: number; readonly rate: number; readonly phase?: number };
  readonly wander?: { readonly rx: number; readonly ry: number; readonly rate: number; readonly phase?: number };
  readonly orbit?: {
    readonly rx: number;
    readonly ry: number;
    readonly rate: number;
    readonly phase?: number;
    readonly lean?: number;
  };
  readonly spin?: { readonly rate: number };
}

interface ItemBase {
  /** 1 to 64 characters; keys finishes of the whole item */
  readonly id?: string;
}

export interface SceneBand extends ItemBase {
  readonly t: 'band';
  readonly y0: number;
  readonly y1: number;
  /** 1 to 16 [position 0 to 1, colour text, alpha? 0 to 1] */
  readonly stops: readonly (readonly [number, string] | readonly [number, string, number])[];
  readonly a?: number;
}

export interface SceneRidge extends ItemBase {
  readonly t: 'ridge';
  /** 1 to 64 characters; the name scatters stand on */
  readonly ref?: string;
  readonly base: number;
  /** 0 to 1 */
  readonly amp: number;
  /** -2 to 2 */
  readonly rise: number;
  readonly dip?: number;
  readonly tilt?: number;
  /** 0 to 4294967295; its integer part is used */
  readonly seed: number;
  readonly c: string;
  readonly a?: number;
  readonly crest?: string;
}

export interface SceneBehaviour extends ItemBase {
  readonly t: 'behaviour';
  readonly name: SceneBehaviourName;
  /** at most 16 numbers, keys a lower-case letter and up to 23 letters or digits */
  readonly options?: Readonly<Record<string, number>>;
}

export interface SceneGroup extends ItemBase {
  readonly t: 'group';
  readonly x: number;
  readonly y: number;
  /** 0 to 100, default 1 */
  readonly s?: number;
  /** -7 to 7 */
  readonly r?: number;
  readonly items: readonly SceneShape[];
  readonly lit?: readonly SceneShape[];
  readonly wake?: Wake;
  readonly life?: Life;
}

export interface SceneLight extends ItemBase {
  readonly t: 'light';
  readonly x: number;
  readonly y: number;
  /** 0 to 1000 scene units */
  readonly rx: number;
  readonly ry: number;
  /** light text */
  readonly rgb: string;
  /** 0 to 1 */
  readonly a: number;
  /** 0 to 10 */
  readonly pulse?: number;
  readonly wake?: Wake;
  readonly life?: Life;
}

export interface SceneScatter extends ItemBase {
  readonly t: 'scatter';
  /** 1 to 600 copies */
  readonly n: number;
  readonly seed: number;
  readonly x: SceneRange;
  readonly y: SceneRange;
  /** the `ref` of an earlier ridge */
  readonly ridge?: string;
  /** -2 to 2 */
  readonly dy?: number;
  /** scales, each 0 to 100 */
  readonly s: SceneRange;
  readonly depth?: true;
  readonly flip?: true;
  /** 0 to 1 */
  readonly tone?: number;
  readonly items: readonly SceneShape[];
  readonly lit?: readonly SceneShape[];
  readonly wake?: Wake;
  readonly life?: Life;
}

export type SceneItem = SceneBand | SceneRidge | SceneBehaviour | SceneGroup | SceneLight | SceneScatter;

export type SceneShape =
  | { readonly k: 'poly'; readonly pts: readonly ScenePoint[]; readonly c: string; readonly a?: number }
  | { readonly k: 'path'; readonly pts: readonly ScenePoint[]; readonly c: string; readonly a?: number }
  | {
      readonly k: 'ell';
      readonly x: number;
      readonly y: number;
      readonly rx: number;
      readonly ry: number;
      readonly c: string;
      readonly a?: number;
      readonly r?: number;
    }
  | {
      readonly k: 'line';
      readonly pts: readonly ScenePoint[];
      readonly c: string;
      readonly w: number;
      readonly a?: number;
      readonly curve?: true;
    }
  | {
      readonly k: 'ring';
      readonly x: number;
      readonly y: number;
      readonly rx: number;
      readonly ry: number;
      readonly c: string;
      readonly w: number;
      readonly a?: number;
    }
  | {
      readonly k: 'glow';
      readonly x: number;
      readonly y: number;
      readonly rx: number;
      readonly ry: number;
      readonly rgb: string;
      readonly a?: number;
    };
