import type { Container } from 'pixi.js';

/** World time, s, by layer; only the canvas sets it, once a frame before the views update. */
const clocks = new WeakMap<Container, number>();

/** Sets the world time (s) the part batches of `layer` draw at this frame. */
export function runLayerClock(layer: Container, seconds: number): void {
  clocks.set(layer, seconds);
}

/**
 * The world time (s) the canvas runs a layer's batches at; none for a layer
 * whose clock nobody runs, whose batches then move only while their views tick.
 */
export function layerClock(layer: Container): number | undefined {
  return clocks.get(layer);
}
