import type { Container } from 'pixi.js';

/**
 * Poses an upright shape drawn at full height `height` with its base at its
 * origin: scaled by `across` sideways and `up` upwards, its tip moved `lean` px
 * sideways, as a skew, so that nothing is drawn again.
 */
export function poseFlame(shape: Container, height: number, across: number, up: number, lean: number): void {
  const skew = Math.atan2(lean, Math.max(1e-3, height * up));
  shape.skew.x = -skew;
  shape.scale.set(across, up / Math.cos(skew));
}

/** Destroys every child of each of the layers. */
export function emptyLayers(layers: readonly Container[]): void {
  for (const layer of layers) for (const child of layer.removeChildren()) child.destroy();
}
