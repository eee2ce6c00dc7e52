import { Container } from 'pixi.js';

/**
 * The node a view puts its moving parts in: a render group of its own. The
 * renderer packs and uploads a render group's shapes together and rebuilds
 * them all when one of them changes its shapes or is shown or hidden; so the
 * parts that move each frame stay out of the canvas's layer, whose still
 * bodies of every stroke are then packed and uploaded once.
 */
export function movingLayer(): Container {
  return new Container({ isRenderGroup: true });
}

/**
 * The node that holds a view's body: a render group of its own while the body
 * grows, so its redrawing leaves the layer alone, and part of the layer once
 * it holds still, so that it batches with the other strokes' bodies.
 */
export function growingLayer(): Container {
  return new Container({ isRenderGroup: true });
}

/** Keeps a body's node in a render group of its own only while it grows. */
export function settleLayer(layer: Container, settled: boolean): void {
  layer.isRenderGroup = !settled;
}
