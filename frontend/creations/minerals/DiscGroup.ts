import { Container, Sprite } from 'pixi.js';
import { discTexturePx, DiscTextures } from '../drawing/DiscTextures';
import { DrawingLayer } from '../drawing/DrawingLayer';

/**
 * Discs built once as sprites of one finely sampled white disc texture, so
 * that a glow of many discs draws as quads in one batch instead of as traced
 * circles. The texture is the drawing layer's the group hangs in; a group in
 * no layer makes its own and frees it with itself.
 */
export class DiscGroup {
  readonly node = new Container();
  private own: DiscTextures | undefined;

  /** Adds a disc of radii (rx, ry) at (x, y); call once the group hangs where it shows. */
  disc(x: number, y: number, rx: number, ry: number, tint: number, alpha: number): Sprite {
    const layer = DrawingLayer.of(this.node);
    const textures = layer && !layer.discs.destroyed ? layer.discs : (this.own ??= new DiscTextures());
    const sprite = new Sprite({ texture: textures.texture('dot'), anchor: 0.5 });
    sprite.position.set(x, y);
    sprite.scale.set((2 * rx) / discTexturePx, (2 * ry) / discTexturePx);
    sprite.tint = tint;
    sprite.alpha = alpha;
    this.node.addChild(sprite);
    return sprite;
  }

  destroy(): void {
    if (!this.node.destroyed) this.node.destroy({ children: true });
    this.own?.destroy();
    this.own = undefined;
  }
}
