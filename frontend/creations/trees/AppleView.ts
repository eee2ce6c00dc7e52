import { Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../contract/mixColour';
import { appleLayout, applePose, type Apple, type ApplePose } from './appleLayout';
import { crownLimb, crownLobe, lobePlace, rampColour } from './treeDrawing';
import { shadow, taperedTrunk, topDown } from './treePaint';
import { growthAt } from './treeScheme';
import { holdArt, releaseArt } from './heldArt';
import { redrawnGroup } from './redrawnGroup';
import { TreeView, type CrownSprite, type TreePose } from './TreeView';

const main = 0x6aa850;
const dark = 0x44783f;
const light = 0x96cc70;
/** Green, yellow, red, deep red. */
export const ripeRamp = [0x9fcf6a, 0xe6d65a, 0xd8453a, 0xb83030] as const;
const bark = 0x806448;
const barkShade = 0x50402e;

export function paintAppleTrunk(g: Graphics, t: Apple): void {
  shadow(g, 0.12 * t.w, 1.5, 0.36 * t.w, 4);
  taperedTrunk(g, { foot: 1.3 * t.girth, top: 0.8 * t.girth, height: t.trunk, bark, shade: barkShade, outline: 1, rightAlpha: 0.32 });
}

export function paintAppleCrown(g: Graphics, t: Apple): void {
  const H = t.h - t.trunk;
  const D = t.w / 2;
  for (const l of t.limbs) {
    crownLimb(g, l.angle, l.reach * t.h, l.bend, [
      { colour: barkShade, width: 0.65 * t.girth },
      { colour: bark, width: 0.48 * t.girth },
    ]);
  }
  g.ellipse(0, -0.5 * H, 0.9 * D, 0.5 * H).fill(dark);
  for (const l of topDown(t.lobes)) {
    const c = mixColour(dark, main, Math.min(1, 1.2 * l.shade));
    const at = lobePlace(l.u, l.v, D, H);
    crownLobe(g, at.x, at.y, l.r * t.w, l.u, { ring: mixColour(dark, c, 0.55), centre: c, light, lightAlpha: 0.22 + 0.4 * l.shade });
  }
  g.ellipse(0.05 * D, -0.1 * H, 0.78 * D, 0.13 * H).fill({ color: 0x1f3a28, alpha: 0.2 });
}

/**
 * An apple of radius r, ripeness k and alpha a at (x, y): shadow, two side
 * lobes, body, shade, highlight, stalk and leaf. Nothing when too small or clear.
 */
export function apple(g: Graphics, x: number, y: number, r: number, k: number, a: number): void {
  if (r <= 0.2 || a <= 0) return;
  const o = rampColour(ripeRamp, k);
  g.circle(x + 0.15 * r, y + 0.2 * r, 1.05 * r).fill({ color: 0x2a2a20, alpha: 0.14 * a });
  const side = mixColour(o, 0x3a1a18, 0.12);
  g.circle(x - 0.28 * r, y, 0.78 * r)
    .circle(x + 0.28 * r, y, 0.78 * r)
    .fill({ color: side, alpha: a });
  g.circle(x, y + 0.08 * r, 0.8 * r).fill({ color: o, alpha: a });
  g.circle(x + 0.3 * r, y + 0.3 * r, 0.55 * r).fill({ color: mixColour(o, 0x3a1a18, 0.3), alpha: 0.3 * a });
  g.circle(x - 0.35 * r, y - 0.3 * r, 0.28 * r).fill({ color: mixColour(o, 0xffffff, 0.6), alpha: 0.75 * a });
  g.moveTo(x, y - 0.65 * r)
    .lineTo(x + 0.12 * r, y - 1.15 * r)
    .stroke({ color: barkShade, width: 0.8, alpha: a });
  g.ellipse(x + 0.6 * r, y - 0.95 * r, 0.45 * r, 0.22 * r).fill({ color: light, alpha: a });
}

/** Apple trees whose apples grow in, ripen from green to deep red, fall, bounce, roll and fade. */
export class AppleView extends TreeView<Apple> {
  /** The apples of every tree, above all trees; redrawn every frame. */
  readonly fruit = new Graphics();
  private readonly at: ApplePose = { stage: 'grow', dx: 0, drop: 0, lift: 0, rest: 1, size: 0, ripeness: 0, alpha: 0 };

  constructor(stroke: Stroke) {
    super(stroke, 'apple', appleLayout, false);
    redrawnGroup(this.container, this.fruit);
  }

  get apples(): readonly Apple[] {
    return this.layout.trees;
  }

  protected key(t: Apple): string {
    return `${t.x}|${t.h}|${t.lobes[0]!.u}`;
  }

  protected override pose(sprite: CrownSprite, t: Apple, p: TreePose): void {
    super.pose(sprite, t, p);
    holdArt(sprite.art, p.s >= 1);
  }

  protected paint(sprite: CrownSprite, t: Apple): void {
    releaseArt(sprite.art);
    paintAppleTrunk(sprite.trunk.clear(), t);
    paintAppleCrown(sprite.art.clear(), t);
  }

  protected override drawLife(age: number, reduced: boolean): void {
    this.drawApples(age, reduced);
  }

  /** Every apple of the trees whose crowns are past 60% grown, where it hangs or lies. */
  drawApples(age: number, reduced: boolean): void {
    const g = this.fruit.clear();
    const trees = this.layout.trees;
    for (let i = 0; i < trees.length; i += 1) {
      const t = trees[i]!;
      const s = growthAt('apple', t, age, reduced);
      const l = this.crownGrowth(s);
      if (l <= 0.6) continue;
      const c = this.trunkGrowth(s);
      const d = l * (1 + this.row.lush * (this.sprites[i]?.lush ?? 0));
      const H = t.h - t.trunk;
      const D = t.w / 2;
      const tau = (age - t.bornAt - this.row.growMs) / 1000;
      for (const a of t.apples) {
        const pose = applePose(a, tau, reduced, this.at);
        const r = a.r * d * pose.size;
        const hx = t.x + a.u * D * d;
        const hy = t.y - t.trunk * c - (0.95 * a.v * H - 0.06 * H) * d;
        const ground = t.y - pose.rest * r;
        apple(g, hx + pose.dx, hy + (ground - hy) * pose.drop - pose.lift, r, pose.ripeness, pose.alpha);
      }
    }
    this.fruit.visible = g.context.instructions.length > 0;
  }
}
