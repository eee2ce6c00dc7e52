import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { SegmentTouch, wrap } from './touchShapes';

import { jadeGrowMs, jadeLayout, type JadeLayout, type JadeStone } from './jadeLayout';

/** (deep, mid, pale) by tone. */
const tones = [
  [0x3f8a6c, 0x6bb596, 0xbfe8d2],
  [0x6aa85a, 0x9ccf7e, 0xdcf2bc],
  [0x8a74b8, 0xb49ddb, 0xe2d6f6],
  [0xb9c9b0, 0xdde8d4, 0xf7fbf2],
] as const;
const stripeCycleS = 9;

/**
 * The stones are drawn once they have grown; their pulsing inner layers are
 * each a Graphics of their own whose alpha follows the glow, and the sweeping
 * stripe is the living layer.
 */
export class JadeView extends SettledTouchesView<JadeLayout> {
  private readonly glows = new Container();
  private readonly top = new Graphics();

  constructor(stroke: Stroke) {
    super(stroke, jadeLayout);
    this.container.addChildAt(this.glows, 1);
    this.container.addChildAt(this.top, 2);
    this.holdWhenSettled(this.top);
    this.stillMoves = true;
  }

  /** The stone's outline at scale k, in world px, shifted toward the upper right by (dx, dy) radii. */
  private outline(st: JadeStone, k: number, f = 1, dx = 0, dy = 0): number[] {
    const squash = st.kind === 1 ? 0.78 : 0.86;
    return st.factors.flatMap((r, i) => {
      const a = (i / 10) * Math.PI * 2;
      return [st.x + (dx + Math.cos(a) * r * f) * st.radius * k, st.y + (dy + Math.sin(a) * r * f) * st.radius * k * squash];
    });
  }

  private cut(g: Graphics, st: JadeStone, k: number): void {
    if (st.kind === 1) g.ellipse(st.x, st.y, st.hole * st.radius * k, st.hole * st.radius * k * 0.78).cut();
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    const top = this.top.clear();
    const shown = this.layout.stones.filter((st) => e >= st.born);
    while (this.glows.children.length < shown.length) this.glows.addChild(new Graphics());
    while (this.glows.children.length > shown.length) this.glows.removeChildAt(this.glows.children.length - 1).destroy();
    shown.forEach((st, i) => {
      const t = clamp((e - st.born) / jadeGrowMs);
      const k = 0.5 + 0.5 * easeOutBack(t);
      const w = this.wet(st.x, st.y);
      const [deep, mid, pale] = tones[st.tone]!;
      const squash = st.kind === 1 ? 0.78 : 0.86;
      g.ellipse(st.x + 0.15 * st.radius, st.y + 0.6 * st.radius * squash, st.radius * k, 0.3 * st.radius * k).fill({ color: 0x1f3a30, alpha: 0.22 });
      if (st.kind === 1) g.ellipse(st.x + 0.15 * st.radius, st.y + 0.6 * st.radius * squash, st.hole * st.radius * k, 0.12 * st.radius * k).cut();
      g.poly(this.outline(st, k), true).fill({ color: mixColour(deep, 0x1f3a30, 0.3 * w), alpha: 0.96 });
      this.cut(g, st, k);
      g.poly(this.outline(st, k, 0.8, 0.06, -0.06), true).fill({ color: mid, alpha: 0.7 });
      this.cut(g, st, k);
      const glow = this.glows.children[i] as Graphics;
      glow.clear();
      glow.poly(this.outline(st, k, 0.55, 0.14, -0.14), true).fill({ color: pale, alpha: 0.75 });
      this.cut(glow, st, k);
      glow.poly(this.outline(st, k, 0.3, 0.2, -0.2), true).fill({ color: mixColour(pale, 0xffffff, 0.4), alpha: 0.6 });
      this.cut(glow, st, k);
      if (st.kind === 1)
        top.ellipse(st.x, st.y, st.hole * st.radius * k + 0.6, (st.hole * st.radius * k + 0.6) * 0.78).stroke({ color: mixColour(deep, 0x000000, 0.25), width: 1.2, alpha: 0.8 });
      for (const [ix, iy, ir] of st.inclusions)
        top.ellipse(st.x + ix * st.radius * k * 0.8, st.y + iy * st.radius * k * 0.7, ir * st.radius * k, 0.6 * ir * st.radius * k).fill({ color: pale, alpha: 0.3 });
      for (const [fx, fy] of st.flecks)
        top.circle(st.x + fx * st.radius * k * 0.75, st.y + fy * st.radius * k * 0.6, 0.7).fill({ color: mixColour(deep, 0x000000, 0.5), alpha: 0.7 });
      const r = st.radius * k;
      top
        .moveTo(st.x - 0.62 * r, st.y - 0.05 * r)
        .quadraticCurveTo(st.x - 0.55 * r, st.y - 0.55 * r * squash, st.x - 0.1 * r, st.y - 0.68 * r * squash)
        .stroke({ color: 0xffffff, width: 1.2, alpha: 0.55 + 0.25 * w, cap: 'round' });
      top.circle(st.x - 0.42 * r, st.y - 0.42 * r * squash, 0.09 * r + 0.5).fill({ color: 0xffffff, alpha: 0.85 });
      if (t < 1) top.circle(st.x, st.y, r * (0.8 + 0.6 * t)).fill({ color: 0xf2fff6, alpha: 0.5 * (1 - t) });
    });
  }

  /** The stripe that sweeps across each grown stone now and then, a bar built once. */
  protected buildSettledTouches(): Touch[] {
    return this.layout.stones.map((st) => {
      const stripe = new SegmentTouch(2, 0xffffff);
      const squash = st.kind === 1 ? 0.78 : 0.86;
      return {
        from: st.born + jadeGrowMs,
        node: stripe.node,
        move(s, reduced) {
          const u = wrap((s - 0.004 * st.along) / stripeCycleS, 1) / 0.14;
          stripe.node.visible = !reduced && u < 1;
          if (!stripe.node.visible) return;
          const x = st.x + (u * 2 - 1) * 0.8 * st.radius;
          const half = Math.sqrt(Math.max(0, 1 - ((x - st.x) / st.radius) ** 2)) * st.radius * squash * 0.85;
          stripe.set(x - 0.2 * half, st.y + half, x + 0.2 * half, st.y - half, 0.5 * Math.sin(Math.PI * u));
        },
      };
    });
  }

  /** The inner layers pulse by alpha alone. */
  protected override moveStill(e: number, s: number, reduced: boolean): void {
    const stones = this.layout.stones;
    let i = 0;
    for (let j = 0; j < stones.length; j += 1) {
      const st = stones[j]!;
      if (e < st.born) continue;
      const glow = this.glows.children[i];
      if (glow) glow.alpha = reduced ? 0.75 : 0.5 + 0.5 * Math.sin((2 * Math.PI * s) / st.glow + st.phase);
      i += 1;
    }
  }
}
