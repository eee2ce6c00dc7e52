import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { clamp } from '../../model/clamp';
import type { CreationView, Environment } from '../contract/CreationView';
import { PosedView } from '../drawing/PosedView';
import { mixColour } from '../drawing/mixColour';
import { emptyLayers } from './flameParts';
import { sparksLayout, stillSparkCap, type SparksLayout } from './sparksLayout';

const gravityPxS2 = 48;
const flashMs = 360;
/** Under reduced motion every spark is held at this share of its flight. */
const stillFlight = 0.38;
/** Specks settle to 60% brightness with this time constant, s. */
const speckSettleSeconds = 9;
const reachPx = 260;
/** Parts of one flying spark in the fire layer: its tail, head and white core. */
const sparkParts = 3;

/** The colour of a spark at flight fraction f: white-hot to deep red. */
function heat(f: number): number {
  if (f < 0.25) return mixColour(0xfff3cf, 0xffcb55, f / 0.25);
  if (f < 0.6) return mixColour(0xffcb55, 0xf58a2a, (f - 0.25) / 0.35);
  return mixColour(0xf58a2a, 0xd64e30, (f - 0.6) / 0.4);
}

/**
 * Thrown sparks: every speck, flash and spark is a shape built once per
 * layout, drawn white where its colour cools as it flies, and moved, turned,
 * stretched, tinted and faded each frame; the ground specks pulse by alpha.
 */
export class SparksView extends PosedView<SparksLayout, Environment> implements CreationView {
  private readonly glow = new Container();
  private readonly fire = new Container();

  constructor(stroke: Stroke) {
    super(stroke, sparksLayout, reachPx);
    this.container.addChild(this.glow, this.fire);
  }

  protected build(layout: SparksLayout): void {
    emptyLayers([this.glow, this.fire]);
    for (const speck of layout.specks) {
      const glow = new Graphics().circle(speck.x, speck.y, 3 * speck.size).fill({ color: 0xf58a2a, alpha: 0.15 });
      const dot = new Graphics().circle(speck.x, speck.y, speck.size).fill({ color: 0xffcb55 });
      this.glow.addChild(glow);
      this.fire.addChild(dot);
    }
    for (const flash of layout.flashes) {
      const s = flash.strength;
      const glow = new Graphics()
        .circle(flash.x, flash.y, 14)
        .fill({ color: 0xffcb55, alpha: Math.min(1, 0.12 * s) })
        .circle(flash.x, flash.y, 7)
        .fill({ color: 0xffe3a2, alpha: Math.min(1, 0.25 * s) });
      const dot = new Graphics().circle(flash.x, flash.y, 2.5).fill({ color: 0xffffff, alpha: Math.min(1, 0.6 * s) });
      this.glow.addChild(glow);
      this.fire.addChild(dot);
    }
    for (const spark of layout.sparks) {
      const r = spark.radius;
      const glow = new Graphics();
      for (const [k, share] of [4, 2.6, 1.6].entries()) glow.circle(0, 0, r * share).fill({ color: 0xffffff, alpha: 0.05 + 0.04 * k });
      this.glow.addChild(glow);
      // A small spark's tail points back along its flight from its head, one px long before it is stretched.
      const tail = spark.big ? new Graphics() : new Graphics().poly([0, 0.7 * r, -1, 0, 0, -0.7 * r], true).fill({ color: 0xffffff, alpha: 0.7 });
      const head = spark.big
        ? new Graphics()
            .moveTo(-2.2 * r, 0)
            .lineTo(2.2 * r, 0)
            .stroke({ color: 0xffffff, width: r * 0.8, cap: 'round' })
        : new Graphics().circle(0, 0, r).fill({ color: 0xffffff });
      const core = new Graphics().circle(0, 0, r * 0.45).fill({ color: 0xffffff });
      this.fire.addChild(tail, head, core);
    }
  }

  protected pose(layout: SparksLayout, elapsed: number, worldTime: number, reduced: boolean, env: Environment | undefined): boolean {
    const glows = this.glow.children;
    const parts = this.fire.children;
    const specks = layout.specks;
    for (let i = 0; i < specks.length; i += 1) {
      const speck = specks[i]!;
      const a = reduced ? Infinity : elapsed - speck.bornAt;
      const shown = a > 0;
      glows[i]!.visible = shown;
      parts[i]!.visible = shown;
      if (!shown) continue;
      const s = a / 1000;
      const pulse = reduced ? 0.6 : (0.5 + 0.5 * Math.sin(2.2 * s + speck.phase)) ** 2;
      const bright = reduced ? 0.6 : (0.6 + 0.4 * Math.exp(-s / speckSettleSeconds)) * clamp(a / 300);
      glows[i]!.alpha = bright;
      parts[i]!.alpha = (0.45 + 0.45 * pulse) * bright;
    }
    let n = specks.length;
    for (const flash of layout.flashes) {
      const a = elapsed - flash.bornAt;
      const shown = !reduced && a > 0 && a < flashMs;
      glows[n]!.visible = shown;
      parts[n]!.visible = shown;
      if (shown) {
        glows[n]!.alpha = (1 - a / flashMs) ** 2;
        parts[n]!.alpha = glows[n]!.alpha;
      }
      n += 1;
    }
    const first = n;
    for (let i = 0; i < layout.sparks.length; i += 1) {
      const spark = layout.sparks[i]!;
      const glow = glows[first + i]!;
      const tail = parts[first + sparkParts * i]!;
      const head = parts[first + sparkParts * i + 1]!;
      const core = parts[first + sparkParts * i + 2]!;
      const f = reduced ? (i < stillSparkCap ? stillFlight : 0) : (elapsed - spark.bornAt) / spark.life;
      const s = (f * spark.life) / 1000;
      const twinkle = reduced ? 1 : 0.78 + 0.22 * Math.sin(40 * s + spark.spin * 3);
      const alpha = clamp(16 * s) * Math.min(1, 2.2 * (1 - f)) * twinkle;
      const shown = f > 0 && f < 1 && alpha > 0.01;
      glow.visible = shown && f < 0.6;
      tail.visible = shown;
      head.visible = shown;
      core.visible = shown && f < 0.6;
      if (!shown) continue;
      const lifeS = spark.life / 1000;
      const travel = (spark.speed * lifeS * (1 - (1 - f) ** 3)) / 3;
      const dx = Math.cos(spark.angle);
      const dy = Math.sin(spark.angle);
      const wind = env?.wind(spark.x, spark.y, worldTime);
      const x = spark.x + dx * travel + 30 * s * s * (wind ? wind.x : 0);
      const y = spark.y + dy * travel + 0.5 * gravityPxS2 * s * s + 20 * s * s * (wind ? wind.y : 0);
      const colour = heat(f);
      const vx = dx * spark.speed * (1 - f) ** 2;
      const vy = dy * spark.speed * (1 - f) ** 2 + gravityPxS2 * s;
      const v = Math.hypot(vx, vy) || 1;
      glow.position.set(x, y);
      glow.tint = colour;
      glow.alpha = alpha;
      head.position.set(x, y);
      head.tint = colour;
      head.alpha = alpha;
      if (spark.big) head.rotation = spark.angle + spark.spin * s;
      else {
        tail.position.set(x, y);
        tail.rotation = Math.atan2(vy, vx);
        tail.scale.set(spark.tail * clamp(v / 180, 0.3, 1), 1);
        tail.tint = colour;
        tail.alpha = alpha;
      }
      core.position.set(x, y);
      core.alpha = alpha;
    }
    return reduced;
  }
}
