import type { Container, Filter } from 'pixi.js';
import type { Stroke } from '../model/Stroke';
import type { Surface } from '../model/Surface';

/** The filter that paints a target's surface (finishes and erasure) onto its node. */
export interface PaintedSurfaceFilter {
  /** The filter the canvas sets as the node's only filter. */
  readonly filter: Filter;
  setSurface(surface: Surface): void;
  /** World seconds; 3 under reduced motion. */
  setTime(seconds: number): void;
  /** The node's global scale. */
  setDensity(density: number): void;
  destroy(): void;
}

/** A painted-surface filter for a node (and its stroke); none while finishes cannot be drawn. */
export function createPaintedSurfaceFilter(_node: Container, _stroke?: Stroke): PaintedSurfaceFilter | undefined {
  return undefined;
}
