import { Matrix, type Container, type FilterSystem, type Sprite } from 'pixi.js';

/** Stands in for a sprite over a node's local frame, for the filter system's sprite matrix. */
export class NodePlacement {
  private readonly placement = {
    worldTransform: new Matrix(),
    renderGroup: null as Container['renderGroup'] | null,
    parentRenderGroup: null as Container['parentRenderGroup'] | null,
    texture: { orig: { width: 1, height: 1 } },
    anchor: { x: 0, y: 0 },
  };

  /** Writes into `out` the map from filter coordinates to the node's local coordinates. */
  toLocal(filterManager: FilterSystem, node: Container, out: Matrix): Matrix {
    const p = this.placement;
    p.worldTransform.copyFrom(node.worldTransform);
    p.renderGroup = node.renderGroup;
    p.parentRenderGroup = node.parentRenderGroup;
    return filterManager.calculateSpriteMatrix(out, p as unknown as Sprite);
  }
}
