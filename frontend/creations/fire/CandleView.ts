import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { PosedView } from '../drawing/PosedView';
import { easeOutCubic } from '../drawing/easing';
import { candleLayout, type CandleFlame } from './candleLayout';
import { emptyLayers, poseFlame } from './flameParts';
import { traceTeardrop } from './fireShapes';

const growMs = 450;
const reachPx = 90;
/** Each flame's three nested teardrops: share of height and width, share of the lean, colour, alpha. */
const drops = [
  [1, 1, 1, 0xe9902f, 0.8],
  [0.72, 0.62, 0.5, 0xf6c75a, 0.92],
  [0.38, 0.32, 0, 0xfff1c6, 0.95],
] as const;

/**
 * Candle flames: each flame's glow, wick, teardrops and blue base are shapes
 * built once per layout that flicker and lean by scale, skew and alpha.
 */
export class CandleView extends PosedView<readonly CandleFlame[], Environment> implements CreationView {
  private readonly glow = new Container();
  private readonly fire = new Container();

  constructor(stroke: Stroke) {
    super(stroke, candleLayout, reachPx);
    this.container.addChild(this.glow, this.fire);
  }

  protected build(layout: readonly CandleFlame[]): void {
    emptyLayers([this.glow, this.fire]);
    for (const flame of layout) {
      const base = flame.y - 3;
      const glow = new Graphics();
      for (let k = 0; k < 5; k += 1) glow.circle(0, -0.42 * flame.height, flame.height * (1.15 - 0.2 * k)).fill({ color: 0xf4bd6c, alpha: 0.022 });
      glow.position.set(flame.x, base);
      this.glow.addChild(glow);
      const wick = new Graphics()
        .moveTo(flame.x, flame.y + 2)
        .lineTo(flame.x, flame.y - 3)
        .stroke({ color: 0x4a3a2c, width: 1.2 });
      this.fire.addChild(wick);
      for (const [up, across, , colour, alpha] of drops) {
        const drop = new Graphics();
        const w = flame.width * across;
        traceTeardrop(drop, 0, 0, 0, up * flame.height, w);
        drop.fill({ color: colour, alpha });
        drop.position.set(flame.x, base);
        this.fire.addChild(drop);
      }
      const blue = new Graphics().ellipse(0, 0, 0.42 * flame.width, 0.3 * flame.width).fill({ color: 0x6f9bd1, alpha: 0.55 });
      blue.position.set(flame.x, flame.y - 4);
      this.fire.addChild(blue);
    }
  }

  protected pose(layout: readonly CandleFlame[], elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const t = reduced ? 0 : elapsed / 1000;
    const glows = this.glow.children;
    const parts = this.fire.children;
    for (let i = 0; i < layout.length; i += 1) {
      const flame = layout[i]!;
      const g = reduced ? 1 : easeOutCubic(clamp((elapsed - flame.bornAt) / growMs));
      const shown = g > 0;
      const glow = glows[i]!;
      glow.visible = shown;
      for (let p = 0; p < 5; p += 1) parts[5 * i + p]!.visible = shown;
      if (!shown) continue;
      const wind = env?.wind(flame.x, flame.y, worldTime);
      const windX = wind ? wind.x : 0;
      const windY = wind ? wind.y : 0;
      const flicker = 1 + 0.07 * Math.sin(t * flame.rate + flame.phase) + 0.04 * Math.sin(2.3 * t * flame.rate);
      const up = g * flicker * (1 - 0.2 * windY);
      const height = flame.height * up;
      const lean = flame.lean + 2.6 * Math.sin(0.7 * t * flame.rate + flame.phase) + 0.9 * height * windX;
      glow.scale.set(up);
      glow.alpha = g;
      parts[5 * i]!.alpha = g;
      for (let d = 0; d < drops.length; d += 1) {
        const [share, , leanShare] = drops[d]!;
        const drop = parts[5 * i + 1 + d]!;
        poseFlame(drop, share * flame.height, g, up, leanShare * lean);
        drop.alpha = g;
      }
      const blue = parts[5 * i + 4]!;
      blue.scale.set(g);
      blue.alpha = g;
    }
    return reduced;
  }
}
