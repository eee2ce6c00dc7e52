import { Container, type Graphics } from 'pixi.js';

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
 * A render group holding one shape that is redrawn every frame. Redrawing a
 * shape makes the renderer pack its whole render group again, so in a group of
 * its own it leaves the shapes beside it alone, which then only move or fade;
 * hide the group, not the shape, while the shape is empty, so that it breaks
 * no batch.
 */
export function redrawnLayer(shape: Graphics): Container {
  const layer = new Container({ isRenderGroup: true });
  layer.addChild(shape);
  return layer;
}
