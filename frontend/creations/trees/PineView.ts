import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import { easeOutBack, easeOutCubic } from '../drawing/easing';
import { mixColour } from '../drawing/mixColour';
import { pineLayout, tierPlace, type Pine } from './pineLayout';
import { polygon, shadow, wrap, type CrownPalette } from './treePaint';
import { partsUnheld, TreeView, type PartsHeld, type TreePose, type TreeSprite } from './TreeView';

const palettes: readonly CrownPalette[] = [
  { main: 0x4f8f6c, dark: 0x2f6a52, light: 0x7fb894 },
  { main: 0x5a9a6a, dark: 0x376f55, light: 0x86c196 },
  { main: 0x467f66, dark: 0x2c5f4c, light: 0x74ae8c },
];
const trunkColour = 0x7a5a42;
const trunkShade = mixColour(trunkColour, 0x2f2218, 0.5);
const coneColour = 0x9a6e44;
const coneLine = mixColour(coneColour, 0x3f2a1c, 0.5);
const tierShade = 0x1a3a2a;
const needleColour = 0x4f8f6c;
/** px, a falling needle's length */
const needlePx = 2.4;

/** A pine: its trunk, one Graphics per tier (apex at its origin) and the top piece. */
export interface PineSprite extends TreeSprite {
  tiers: Graphics[];
  readonly top: Graphics;
  /** How the tiers were last held (the top piece, one triangle, is drawn directly). */
  readonly partsHeld: PartsHeld;
}

/** Pines: tiers that pop in from the bottom up and sway, lower ones more; cones and falling needles. */
export class PineView extends TreeView<Pine, PineSprite> {
  constructor(stroke: Stroke) {
    super(stroke, 'pine', pineLayout, 'stamped');
  }

  /** Its trunk is two quads and a shadow: drawn directly. */
  protected override holdsTrunk(): boolean {
    return false;
  }

  /** A falling needle, traced once along +x from its start. */
  private readonly needle = new GraphicsContext().moveTo(0, 0).lineTo(needlePx, 0).stroke({ color: needleColour, width: 0.9, cap: 'butt' });

  get pines(): readonly Pine[] {
    return this.layout.trees;
  }

  protected key(t: Pine): string {
    return `${t.x}|${t.h}|${t.tone}|${t.tiers.length}`;
  }

  protected override makeSprite(): PineSprite {
    const sprite: PineSprite = { root: new Container(), trunk: new Graphics(), tiers: [], top: new Graphics(), partsHeld: partsUnheld(), key: '', lush: 0 };
    sprite.root.addChild(sprite.trunk, sprite.top);
    return sprite;
  }

  protected paint(sprite: PineSprite, t: Pine): void {
    const g = sprite.trunk.clear();
    shadow(g, 0.12 * t.w, 1.5, 0.3 * t.w, 3.4);
    polygon(g, [-2.6, 0, 2.6, 0, 1.4, -0.9 * t.h, -1.4, -0.9 * t.h]).fill(trunkColour);
    polygon(g, [0.5, 0, 2.6, 0, 1.4, -0.9 * t.h, 0.3, -0.9 * t.h]).fill({ color: trunkShade, alpha: 0.4 });
    this.holdParts(sprite.root, sprite.tiers, false, sprite.partsHeld);
    for (const old of sprite.tiers) old.destroy();
    const pal = palettes[t.tone]!;
    const n = t.tiers.length;
    sprite.tiers = t.tiers.map((tier, i) => {
      const tg = new Graphics();
      const { height: F } = tierPlace(t, i);
      const u = i / (n - 1);
      const D = t.w * tier.width;
      const m = tier.lean * D;
      const edge: number[] = [];
      const across = 2 * tier.points + 1;
      for (let j = across - 1; j >= 0; j -= 1) {
        const q = j / (across - 1);
        edge.push(-D / 2 + m + D * q, F - 0.25 * F * Math.abs(q - 0.5) + (j % 2 === 1 ? 1 + 3.2 * tier.droop : 0));
      }
      polygon(tg, [0.4 * m, 0, ...edge])
        .fill(mixColour(pal.dark, pal.main, 0.5 * tier.shade + 0.15 * (1 - u)))
        .stroke({ color: mixColour(pal.dark, tierShade, 0.45), width: 0.8, alpha: 0.5, join: 'round' });
      polygon(tg, [0.4 * m, 0, -D / 2 + m, 0.88 * F, -0.06 * D + m, F + 1.5]).fill({ color: pal.light, alpha: 0.34 });
      polygon(tg, [0.4 * m, 0, D / 2 + m, 0.88 * F, 0.06 * D + m, F + 1.5]).fill({ color: tierShade, alpha: 0.2 });
      for (let j = -2; j <= 2; j += 1) {
        tg.moveTo(0.4 * m + 1.2 * j, 2)
          .lineTo(0.4 * m + 0.22 * D * j, 0.9 * F)
          .stroke({ color: mixColour(pal.dark, 0x0f2a1c, 0.4), width: 0.7, alpha: 0.22 });
      }
      for (const cone of t.cones) {
        if (cone.tier !== i) continue;
        const cx = 0.38 * D * cone.side + m;
        const cy = 0.78 * F;
        tg.ellipse(cx, cy, 0.55 * cone.size, cone.size)
          .fill(coneColour)
          .stroke({ color: coneLine, width: 0.6 });
        for (const k of [-0.4, 0, 0.4]) {
          tg.moveTo(cx - 0.45 * cone.size, cy + k * cone.size)
            .lineTo(cx + 0.45 * cone.size, cy + k * cone.size + 0.3)
            .stroke({ color: coneLine, width: 0.5 });
        }
      }
      return tg;
    });
    // Tiers stand in front of the trunk, the lowest at the back, the top piece last.
    sprite.root.addChildAt(sprite.tiers[0]!, 1);
    for (let i = 1; i < n; i += 1) sprite.root.addChildAt(sprite.tiers[i]!, 1 + i);
    sprite.top.clear();
    polygon(sprite.top, [0, -5, -2.4, 6, 2.4, 6]).fill(mixColour(pal.dark, pal.main, 0.5));
  }

  protected override pose(sprite: PineSprite, t: Pine, p: TreePose): void {
    sprite.root.rotation = t.lean;
    sprite.trunk.scale.set(1, easeOutCubic(clamp(p.s / 0.3)));
    const n = t.tiers.length;
    const swell = 1 + this.row.lush * sprite.lush;
    let d = 0;
    for (let i = 0; i < n; i += 1) {
      const g = sprite.tiers[i]!;
      const tier = t.tiers[i]!;
      const start = 0.18 + (0.62 * i) / (n + 1);
      d = p.reduced ? 1 : clamp((p.s - start) / 0.2);
      g.visible = d > 0;
      if (d <= 0) continue;
      const { height, bottom } = tierPlace(t, i);
      g.position.set(0, -(bottom + height));
      g.alpha = clamp(3 * d);
      g.scale.set(easeOutBack(d, 2, 1) * swell);
      // A tier turns about its apex, so it turns against the wind's sign for its skirt to swing downwind.
      g.rotation = p.reduced ? 0 : (0.01 + 0.016 * (1 - i / (n - 1))) * Math.sin(1.1 * p.T * t.sway + tier.phase) + 0.004 * Math.sin(0.37 * p.T + t.phase) - this.row.wind * p.wind;
    }
    sprite.top.visible = d > 0;
    sprite.top.position.set(0, -t.h);
    sprite.top.scale.set(easeOutCubic(d));
    this.holdParts(sprite.root, sprite.tiers, p.s >= 1, sprite.partsHeld);
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const T = age / 1000;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      const f = t.phase % 1;
      for (let j = 0; j < 2; j += 1) {
        const a = wrap(T + t.phase * (j + 2), 5 + 2.5 * j + 3 * f);
        if (a > 2.6) continue;
        const o = a / 2.6;
        const from = t.h * (0.28 + 0.2 * j);
        const x = t.x + (j === 0 ? -1 : 1) * t.w * (0.18 + 0.12 * f) + 3 * Math.sin(4 * o + t.phase);
        const y = t.y - from + o * (from + 2);
        stamps.put(this.needle, x, y, 5 * o + t.phase, 1, 1, Math.sin(Math.PI * o));
      }
    }
  }

  override destroy(): void {
    super.destroy();
    this.needle.destroy();
  }
}
