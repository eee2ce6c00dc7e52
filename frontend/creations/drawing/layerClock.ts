import type { Container } from 'pixi.js';
import { DrawingLayer } from './DrawingLayer';

/**
 * The world time (s) the canvas runs a layer's batches at; none for a layer
 * whose clock nobody runs, whose batches then move only while their views tick.
 */
export function layerClock(layer: Container): number | undefined {
  return DrawingLayer.on(layer)?.clock;
}
