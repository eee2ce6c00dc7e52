import type { Container } from 'pixi.js';

/**
 * Shows a shape built once at (x, y) with an alpha and a scale. Such shapes
 * start hidden and are afterwards faded out by alpha, never hidden again: a
 * change of `visible` makes the renderer rebuild the batches of the whole layer.
 */
export function placeShape(shape: Container, x: number, y: number, alpha: number, scale = 1): void {
  shape.visible = true;
  shape.position.set(x, y);
  shape.scale.set(scale);
  shape.alpha = alpha;
}

/** Leaves a shape shown by `placeShape` where it is, transparent. */
export function fadeShape(shape: Container): void {
  shape.alpha = 0;
}
