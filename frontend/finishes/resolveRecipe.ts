import type { LookRecipe } from './LookRecipe';
import { patternNumber } from './finishPatterns';

/** A recipe with every key given, as the "finish" program takes it. */
export interface ResolvedRecipe {
  readonly deep: number;
  readonly mid: number;
  readonly bright: number;
  readonly shine: number;
  /** 1 when the recipe has a ramp */
  readonly recolour: number;
  readonly kind: number;
  readonly scale: number;
  readonly stretch: readonly [number, number];
  /** radians */
  readonly angle: number;
  readonly directional: number;
  readonly relief: number;
  readonly tone: number;
  readonly ink: number;
  readonly inkAmount: number;
  readonly flow: readonly [number, number];
  readonly bend: number;
  readonly cut: number;
  readonly sparkle: number;
  readonly soft: number;
  readonly warp: number;
  readonly fringe: number;
  readonly rim: number;
  readonly glow: number;
  readonly flicker: number;
  readonly veil: number;
  readonly saturation: number;
  readonly gain: number;
  readonly shade: number;
  readonly glass: number;
  readonly bevel: number;
  readonly glint: number;
  readonly iridescence: number;
  readonly rainbow: number;
  readonly opacity: number;
}

/** Fills in the defaults: a grey ramp that recolours nothing, no pattern, and a 0.22 shade with a ramp. */
export function resolveRecipe(r: LookRecipe): ResolvedRecipe {
  const ramp = r.ramp;
  return {
    deep: ramp?.[0] ?? 0x000000,
    mid: ramp?.[1] ?? 0x808080,
    bright: ramp?.[2] ?? 0xffffff,
    shine: ramp?.[3] ?? 0xffffff,
    recolour: ramp ? 1 : 0,
    kind: patternNumber(r.pattern),
    scale: r.scale ?? 8,
    stretch: r.stretch ?? [1, 1],
    angle: ((r.angle ?? 0) * Math.PI) / 180,
    directional: r.directional ? 1 : 0,
    relief: r.relief ?? 0,
    tone: r.tone ?? 0,
    ink: r.ink ?? 0xffffff,
    inkAmount: r.inkAmount ?? 0,
    flow: r.flow ?? [0, 0],
    bend: r.bend ?? 0,
    cut: r.cut ?? 0,
    sparkle: r.sparkle ?? 0,
    soft: r.soft ?? 0,
    warp: r.warp ?? 0,
    fringe: r.fringe ?? 0,
    rim: r.rim ?? 0,
    glow: r.glow ?? 0,
    flicker: r.flicker ?? 0,
    veil: r.veil ?? 0,
    saturation: r.saturation ?? 1,
    gain: r.gain ?? 1,
    shade: r.shade ?? (ramp ? 0.22 : 0),
    glass: r.glass ?? 0,
    bevel: r.bevel ?? 0,
    glint: r.glint ?? 0,
    iridescence: r.iridescence ?? 0,
    rainbow: r.rainbow ?? 0,
    opacity: r.opacity ?? 1,
  };
}

/** The look's own padding, px: room for its soft edge, warp, fringe and rim or glass, plus 2. */
export function basePadding(r: ResolvedRecipe): number {
  return Math.ceil(2 * r.soft + 2 * r.warp + (r.fringe ? 6 : 0) + (r.rim || r.glass ? 4 : 0)) + 2;
}

/** Screen px per surface px, never below 0.05. */
export function clampDensity(density: number): number {
  return Number.isFinite(density) ? Math.max(0.05, density) : 1;
}

/** The filter's padding at a density. */
export function filterPadding(r: ResolvedRecipe, density: number): number {
  return Math.ceil(basePadding(r) * clampDensity(density));
}

/** Patterns whose shapes move by themselves ("flow" and "wisps"). */
const movingPatterns = [patternNumber('flow'), patternNumber('wisps')];

/**
 * Whether the look changes with time: drifting or moving patterns, warp,
 * iridescence, rainbow, glint, sparkle or flicker. A still look can rest
 * once drawn.
 */
export function animates(r: ResolvedRecipe): boolean {
  return (
    r.flow[0] !== 0 || r.flow[1] !== 0 || movingPatterns.includes(r.kind) || r.warp > 0 || r.sparkle > 0 || [r.iridescence, r.rainbow, r.glint, r.flicker].some((k) => k !== 0)
  );
}
