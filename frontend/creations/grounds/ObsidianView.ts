import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { pieceFrame } from './groundShapes';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { Container, Graphics } from 'pixi.js';
import { CrossTouch, wrap } from './touchShapes';

import { obsidianLayout, shardGrowMs, type ObsidianLayout, type Shard } from './obsidianLayout';

/** (body, lit, dark) by tone. */
const tones = [
  [0x3a3c54, 0x5f6288, 0x25273a],
  [0x40384f, 0x6a5f86, 0x282236],
  [0x333f4e, 0x56688a, 0x1f2a38],
] as const;

function reach(k: number): number {
  return 1 + 2.4 * (k - 1) ** 3 + 1.4 * (k - 1) ** 2;
}

export class ObsidianView extends SettledTouchesView<ObsidianLayout> {
  constructor(stroke: Stroke) {
    super(stroke, obsidianLayout);
  }

  /** The shard's outline points at grown length l: base left, widest left, tip, widest right, base right, and its ridge. */
  private shape(sh: Shard, l: number) {
    const f = pieceFrame(sh.x, sh.y, sh.angle);
    const w = sh.width * sh.length * 0.5 * Math.min(1, l / sh.length + 0.2);
    const mid = sh.widest * l;
    const bend = (sh.bend * l) / sh.length;
    return {
      f,
      left: [...f(0, -0.55 * w), ...f(mid, -w + bend)],
      tip: f(l, 0.3 * bend),
      right: [...f(mid, w + bend), ...f(0, 0.55 * w)],
      ridge: f(mid, sh.ridge * w + bend),
      w,
      mid,
      bend,
    };
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    for (const sp of this.layout.splinters) {
      if (e < sp.born) continue;
      const f = pieceFrame(sp.x, sp.y, sp.angle);
      g.poly([...f(sp.size, 0), ...f(-0.6 * sp.size, 0.7 * sp.size), ...f(-0.4 * sp.size, -0.6 * sp.size)], true).fill({ color: 0x1d1e2c, alpha: 0.9 });
    }
    for (const sh of this.layout.shards) {
      if (e < sh.born) continue;
      const k = clamp((e - sh.born) / shardGrowMs);
      const l = Math.max(1, sh.length * reach(k));
      const w = this.wet(sh.x, sh.y);
      const [body, lit, dark] = tones[sh.tone]!;
      const { f, left, tip, right, ridge, w: hw, mid } = this.shape(sh, l);
      g.ellipse(sh.x + 2, sh.y + 1, 0.7 * sh.width * sh.length, 2.5).fill({ color: 0x14141f, alpha: 0.25 });
      const outline = [...left, ...tip, ...right];
      g.poly(outline, true).stroke({ color: 0xd8d9f6, width: 2.2, alpha: 0.35 }).fill({ color: body, alpha: 1 });
      g.poly([...left, ...tip, ...ridge, ...f(0, 0)], true).fill({ color: mixColour(lit, 0xffffff, 0.15 * w), alpha: 0.95 });
      g.poly([...ridge, ...tip, ...right, ...f(0, 0)], true).fill({ color: dark, alpha: 0.95 });
      g.poly([...f(0.82 * l, -0.35 * hw), ...tip, ...f(0.82 * l, 0.3 * hw)], true).fill({ color: mixColour(lit, 0xffffff, 0.3), alpha: 0.6 });
      g.moveTo(...f(0, 0))
        .lineTo(...ridge)
        .lineTo(...tip)
        .stroke({ color: mixColour(lit, 0xffffff, 0.35), width: 0.8, alpha: 0.7 });
      for (const at of [0.3, 0.55]) {
        g.moveTo(...f(at * mid, -0.75 * hw))
          .quadraticCurveTo(...f(at * mid + 0.12 * l, -0.3 * hw), ...f(at * mid + 0.04 * l, 0))
          .stroke({ color: 0xd8d9f6, width: 0.6, alpha: 0.35 });
      }
      g.moveTo(left[0]!, left[1]!)
        .lineTo(left[2]!, left[3]!)
        .lineTo(...tip)
        .stroke({ color: 0xe2e2fa, width: 1, alpha: 0.8 + 0.15 * w });
      g.moveTo(...tip)
        .lineTo(right[0]!, right[1]!)
        .lineTo(right[2]!, right[3]!)
        .stroke({ color: 0x14141f, width: 1, alpha: 0.9 });
      if (k < 1) g.circle(sh.x, sh.y, 3 + 6 * k).fill({ color: 0xcfc6ff, alpha: 0.5 * (1 - k) });
    }
  }

  /**
   * The flash that runs along each shard and the glint at its tip, built
   * once: the flash is traced in the shard's frame a unit wide and set at its
   * place along the shard, scaled across to the shard's width there.
   */
  protected buildSettledTouches(): Touch[] {
    return this.layout.shards.map((sh) => {
      const w = this.wet(sh.x, sh.y);
      const { w: hw, mid, tip } = this.shape(sh, sh.length);
      const l = sh.length;
      const colour = (sh.tone + sh.index) % 2 === 0 ? 0x9b7fe0 : 0x58c4c0;
      const flash = new Graphics()
        .poly([-0.08 * l, -0.9, 0.08 * l, -0.9, 0.05 * l, -0.1, -0.05 * l, -0.1], true)
        .fill({ color: colour })
        .poly([-0.03 * l, -0.7, 0.03 * l, -0.7, 0.02 * l, -0.2], true)
        .fill({ color: mixColour(colour, 0xffffff, 0.6) });
      flash.rotation = sh.angle;
      const glint = new CrossTouch(tip[0], tip[1], 1);
      const node = new Container();
      node.addChild(flash, glint.node);
      const c = Math.cos(sh.angle);
      const sn = Math.sin(sh.angle);
      const long = 1.7 * sh.flash;
      return {
        from: sh.born + shardGrowMs,
        node,
        move(s, reduced) {
          const t = reduced ? 0.2 : wrap(s + sh.index * 0.37, sh.flash) / sh.flash;
          flash.visible = t < 0.4;
          if (flash.visible) {
            const progress = t / 0.4;
            const at = progress * l * 0.85;
            flash.position.set(sh.x + at * c, sh.y + at * sn);
            flash.scale.y = at < mid ? (hw * at) / mid : hw * (1 - (at - mid) / (l - mid));
            flash.alpha = 0.6 * Math.sin(Math.PI * progress) * (0.5 + 0.3 * w);
          }
          const g = wrap(s + sh.index * 0.61, long) / long;
          glint.node.visible = !reduced && g < 0.05;
          const u = Math.sin((Math.PI * g) / 0.05);
          glint.set(2 + 4 * u, 0.9 * u);
        },
      };
    });
  }
}
