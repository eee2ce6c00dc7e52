import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { pieceFrame } from './groundShapes';
import type { GroundFrame } from './GroundView';
import { SettledTouchesView, type Touch } from './SettledTouchesView';
import { CrossTouch, wrap } from './touchShapes';

import { crystalGrowMs, quartzLayout, type Crystal, type QuartzLayout } from './quartzLayout';

/** (mid, light, dark) by tone. */
const tones = [
  [0xe9e6ee, 0xfbfaff, 0xb9b5c8],
  [0xd8e6ee, 0xf4fbff, 0x9fb8c8],
  [0xf0c4d0, 0xfde6ec, 0xcf93a6],
  [0xb5aaa2, 0xd9d0c8, 0x7b6f68],
] as const;
const lumpColours = [0x8a8279, 0x978e82, 0x7f8087];
const rainbow = [0xff9ec0, 0xffd27a, 0x9be7c4, 0x8fb4ff];
const across = [-1, -0.4, 0.4, 1];

/** The crystals are drawn once grown; each inner glow is a Graphics of its own that pulses by alpha. */
export class QuartzView extends SettledTouchesView<QuartzLayout> {
  private readonly glows = new Container();

  /** Each crystal's wetness, measured with its touches. */
  private wetness: number[] = [];

  constructor(stroke: Stroke) {
    super(stroke, quartzLayout);
    this.container.addChildAt(this.glows, 1);
    this.stillMoves = true;
  }

  private grown(c: Crystal, e: number) {
    const k = easeOutCubic(clamp((e - c.born) / crystalGrowMs));
    return { k, l: c.length * k, hw: (c.width * (0.55 + 0.45 * k)) / 2, tip: k >= 0.14 ? c.tip * k : 0 };
  }

  protected drawStill({ e }: GroundFrame): void {
    const g = this.still;
    for (const lump of this.layout.lumps) {
      if (e < lump.born) continue;
      const flat: number[] = [];
      lump.factors.forEach((f, i) => {
        const a = (i / 9) * Math.PI * 2;
        flat.push(lump.x + Math.cos(a) * lump.radius * f, lump.y + 0.55 * Math.sin(a) * lump.radius * f);
      });
      const colour = lumpColours[lump.tone]!;
      g.poly(flat, true)
        .fill({ color: colour, alpha: 0.97 })
        .stroke({ color: mixColour(colour, 0x000000, 0.35), width: 0.8, alpha: 0.6 });
      g.ellipse(lump.x - 0.25 * lump.radius, lump.y - 0.15 * lump.radius, 0.45 * lump.radius, 0.2 * lump.radius).fill({ color: 0xffffff, alpha: 0.2 });
    }
    const shown = this.layout.crystals.filter((c) => e >= c.born);
    while (this.glows.children.length < shown.length) this.glows.addChild(new Graphics());
    while (this.glows.children.length > shown.length) this.glows.removeChildAt(this.glows.children.length - 1).destroy();
    shown.forEach((c, i) => {
      const { l, hw } = this.grown(c, e);
      const f = pieceFrame(c.x, c.y, c.angle);
      (this.glows.children[i] as Graphics)
        .clear()
        .ellipse(...f(0.45 * l, 0), 0.25 * hw + 0.5, 0.25 * l)
        .fill({ color: tones[c.tone]![1], alpha: 1 });
    });
    for (const c of this.layout.crystals) {
      if (e < c.born) continue;
      const w = this.wet(c.x, c.y);
      const [mid, light, dark] = tones[c.tone]!;
      const { k, l, hw, tip } = this.grown(c, e);
      const f = pieceFrame(c.x, c.y, c.angle);
      const faceColours = [mixColour(mid, light, 0.6), mixColour(mid, light, 0.2 + 0.2 * w), mixColour(mid, dark, 0.6)];
      const body = l - tip;
      for (let i = 0; i < 3; i += 1) {
        const a = across[i]! * hw;
        const b = across[i + 1]! * hw;
        g.poly([...f(0, a), ...f(0, b), ...f(body, b), ...f(body, a)], true).fill({ color: faceColours[i]!, alpha: 0.92 });
        g.poly([...f(body, a), ...f(body, b), ...f(l, 0)], true).fill({ color: mixColour(faceColours[i]!, 0xffffff, 0.15), alpha: 0.92 });
      }
      g.moveTo(...f(0, -0.4 * hw))
        .lineTo(...f(body, -0.4 * hw))
        .lineTo(...f(l, 0))
        .stroke({ color: 0xffffff, width: 0.7, alpha: 0.7 });
      g.moveTo(...f(0, 0.4 * hw))
        .lineTo(...f(body, 0.4 * hw))
        .lineTo(...f(l, 0))
        .stroke({ color: dark, width: 0.7, alpha: 0.6 });
      g.poly([...f(0, -hw), ...f(body, -hw), ...f(l, 0), ...f(body, hw), ...f(0, hw)], true).stroke({ color: mixColour(dark, 0x000000, 0.3), width: 0.8, alpha: 0.7 });
      if (c.phantom > 0 && k >= 0.6) {
        const pl = l * c.phantom;
        g.poly([...f(0.1 * l, -0.5 * hw), ...f(pl - 0.5 * tip, -0.5 * hw), ...f(pl, 0), ...f(pl - 0.5 * tip, 0.5 * hw), ...f(0.1 * l, 0.5 * hw)], true).stroke({
          color: 0xffffff,
          width: 0.6,
          alpha: 0.45,
        });
      }
      if (k >= 0.8)
        g.moveTo(...f(0.45 * body, -0.8 * hw))
          .lineTo(...f(0.6 * body, 0.6 * hw))
          .stroke({ color: rainbow[(c.tone + Math.round(c.flash)) % 4]!, width: 1.4, alpha: 0.55 });
    }
  }

  /** The tip flash of each grown crystal, a cross built once. */
  protected buildSettledTouches(): Touch[] {
    this.wetness = this.layout.crystals.map((c) => this.wet(c.x, c.y));
    return this.layout.crystals.map((c) => {
      const cross = new CrossTouch(...pieceFrame(c.x, c.y, c.angle)(c.length, 0), 1);
      return {
        from: c.born + crystalGrowMs,
        node: cross.node,
        move(s, reduced) {
          const t = wrap(s + c.phase, c.flash) / c.flash;
          cross.node.visible = !reduced && t < 0.06;
          const u = Math.sin((Math.PI * t) / 0.06);
          cross.set(2 + 4 * u, 0.9 * u);
        },
      };
    });
  }

  /** The inner glows pulse by alpha alone. */
  protected override moveStill(e: number, s: number, reduced: boolean): void {
    const crystals = this.layout.crystals;
    let i = 0;
    for (let j = 0; j < crystals.length; j += 1) {
      const c = crystals[j]!;
      if (e < c.born) continue;
      const glow = this.glows.children[i];
      if (glow) glow.alpha = clamp((reduced ? 0.5 : 0.5 + 0.5 * Math.sin(0.8 * s + c.phase)) * 0.3 + 0.1 * (this.wetness[j] ?? 0));
      i += 1;
    }
  }
}
