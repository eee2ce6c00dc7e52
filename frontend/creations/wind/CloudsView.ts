import { Container, Sprite, type Texture } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { discTexturePx, DiscTextures } from '../drawing/DiscTextures';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { PosedView } from '../drawing/PosedView';
import { easeOutCubic } from '../drawing/easing';
import { cloudsLayout, type CloudPuff } from './cloudsLayout';

const growMs = 700;
/** Lumps rise this far as they grow, px. */
const risePx = 6;
const reachPx = 220;
/** The shade under the puffs, their body and their light top, bottom first: lowered by a share of each lump's radius, its size, colour, alpha. */
const shades = [
  [0.22, 1, 0xa9b8c8, 0.3],
  [0, 1, 0xe4eaf1, 0.62],
  [-0.25, 0.55, 0xffffff, 0.5],
] as const;

/** One shade of a puff's lumps at full size, round the puff's centre: a disc sprite a lump, so every cloud batches with every other. */
function puffShape(puff: CloudPuff, [lower, share, colour, alpha]: (typeof shades)[number], disc: Texture): Container {
  const shape = new Container();
  for (const lump of puff.lumps) {
    const r = lump.radius;
    const sprite = new Sprite({ texture: disc, anchor: 0.5, tint: colour, alpha });
    sprite.position.set(lump.dx - (share < 1 ? 0.25 * r : 0), lump.dy + lower * r);
    sprite.scale.set((2 * r * share) / discTexturePx);
    shape.addChild(sprite);
  }
  return shape;
}

/**
 * Clouds: each puff's three shades are shapes built once per layout that
 * grow by scale and alpha and drift with the air and the wind by position.
 */
export class CloudsView extends PosedView<readonly CloudPuff[], Environment> implements CreationView {
  private readonly layers = shades.map(() => new Container());
  private own: DiscTextures | undefined;

  constructor(stroke: Stroke) {
    super(stroke, cloudsLayout, reachPx);
    this.container.addChild(...this.layers);
  }

  protected build(layout: readonly CloudPuff[]): void {
    const layer = DrawingLayer.of(this.container);
    const disc = (layer ? layer.discs : (this.own ??= new DiscTextures())).texture('dot');
    shades.forEach((shade, i) => {
      const shapes = this.layers[i]!;
      for (const child of shapes.removeChildren()) child.destroy({ children: true });
      for (const puff of layout) shapes.addChild(puffShape(puff, shade, disc));
    });
  }

  protected pose(layout: readonly CloudPuff[], elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const t = reduced ? 0 : elapsed / 1000;
    let grown = true;
    for (let i = 0; i < layout.length; i += 1) {
      const puff = layout[i]!;
      const k = easeOutCubic(clamp((elapsed - puff.bornAt) / growMs));
      if (elapsed < puff.bornAt + growMs) grown = false;
      const wind = k > 0 ? env?.wind(puff.x, puff.y, worldTime) : undefined;
      const x = puff.x + (reduced ? 0 : Math.sin(0.35 * t + puff.phase) * puff.drift) + 55 * (wind ? wind.x : 0);
      const y = puff.y - risePx * k + (reduced ? 0 : 2 * Math.sin(0.5 * t + 2 * puff.phase)) + 35 * (wind ? wind.y : 0);
      for (let s = 0; s < shades.length; s += 1) {
        const shape = this.layers[s]!.children[i]!;
        shape.visible = k > 0;
        if (k <= 0) continue;
        shape.position.set(x, y);
        shape.scale.set(k);
        shape.alpha = Math.min(1, 1.5 * k);
      }
    }
    return reduced && grown;
  }

  override destroy(): void {
    super.destroy();
    this.own?.destroy();
  }
}
