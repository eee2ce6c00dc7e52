import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { crystalsLayout, shardGrowMs, type CrystalsLayout, type Shard } from './crystalsLayout';
import { drawCross } from './groundShapes';
import { GroundView, type GroundFrame } from './GroundView';

const fills = [0xa9c8e8, 0xc3b5e6, 0x9fd6d0];
const facets = [0xd6e7f6, 0xe3dcf4, 0xd3efeb];
const edge = 0x6f8fb8;

/** The softened cubic a shard grows by: it never passes 1. */
function shardGrowth(e: number, shard: Shard): number {
  const k = clamp((e - shard.born) / shardGrowMs);
  return 1 - (1 - k) ** 3 * (1 + 0.2 * Math.sin(Math.PI * k));
}

export class CrystalsView extends GroundView<CrystalsLayout> {
  private glints: { node: Container; across: Graphics; up: Graphics; shard: Shard }[] = [];

  constructor(stroke: Stroke) {
    super(stroke, crystalsLayout);
    // Crystals keep their growth under reduced motion; only the glints stop.
    this.finalWhenReduced = false;
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    for (const shard of this.layout.shards) {
      if (e < shard.born) continue;
      const o = shardGrowth(e, shard);
      const s = shard.length * o;
      const f = shard.width * (0.4 + 0.6 * o);
      const dx = Math.cos(shard.angle);
      const dy = Math.sin(shard.angle);
      const at = (along: number, across: number) => [shard.x + dx * along - dy * across, shard.y + dy * along + dx * across] as const;
      const [bx0, by0] = at(0, -f / 2);
      const [sx0, sy0] = at(0.72 * s, -0.45 * f);
      const [tx, ty] = at(s, 0);
      const [sx1, sy1] = at(0.72 * s, 0.45 * f);
      const [bx1, by1] = at(0, f / 2);
      g.poly([bx0, by0, sx0, sy0, tx, ty, sx1, sy1, bx1, by1], true);
      g.fill({ color: fills[shard.tone]!, alpha: 0.82 });
      g.stroke({ color: edge, width: 0.8, alpha: 0.8 });
      g.poly([bx0, by0, sx0, sy0, tx, ty, shard.x, shard.y], true);
      g.fill({ color: facets[shard.tone]!, alpha: 0.75 });
      g.moveTo(tx, ty).lineTo(shard.x, shard.y);
      g.stroke({ color: edge, width: 0.6, alpha: 0.5 });
    }
  }

  protected override drawLive({ e, s, reduced }: GroundFrame): void {
    if (reduced) return;
    for (const shard of this.layout.shards) {
      if (e < shard.born) continue;
      const v = Math.max(0, Math.sin(s * 1.6 + shard.phase));
      const o = shardGrowth(e, shard);
      if (v <= 0.7 || o <= 0.8) continue;
      const reach = shard.length * o;
      drawCross(this.live, shard.x + Math.cos(shard.angle) * reach, shard.y + Math.sin(shard.angle) * reach, 2 + 2.5 * v, 1, 2.5 * (v - 0.7));
    }
  }

  /** Each shard's glint, a white cross of two bars drawn once at its tip; it grows by the bars' lengths and fades by its alpha. */
  protected override buildTouches({ e }: GroundFrame): boolean {
    this.glints = this.layout.shards.map((shard) => {
      const node = new Container();
      // Bars of half-length 1 and width 1, stretched to the cross's half-size.
      const across = new Graphics().rect(-1, -0.5, 2, 1).fill({ color: 0xffffff });
      const up = new Graphics().rect(-0.5, -1, 1, 2).fill({ color: 0xffffff });
      node.addChild(across, up);
      const reach = shard.length * shardGrowth(e, shard);
      node.position.set(shard.x + Math.cos(shard.angle) * reach, shard.y + Math.sin(shard.angle) * reach);
      this.touches.addChild(node);
      return { node, across, up, shard };
    });
    return true;
  }

  protected override moveTouches({ s }: GroundFrame): void {
    for (const { node, across, up, shard } of this.glints) {
      const v = Math.max(0, Math.sin(s * 1.6 + shard.phase));
      node.visible = v > 0.7;
      if (!node.visible) continue;
      node.alpha = 2.5 * (v - 0.7);
      across.scale.x = 2 + 2.5 * v;
      up.scale.y = 2 + 2.5 * v;
    }
  }
}
