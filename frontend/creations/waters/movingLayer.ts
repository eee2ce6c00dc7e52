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
