import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { fallerPose, mapleLayout, type FallerPose, type Maple } from './mapleLayout';
import { crownLimb, crownLobe, lobePlace, rampColour } from './treeDrawing';
import { shadow, taperedTrunk, topDown } from './treePaint';
import { TreeView, type CrownSprite } from './TreeView';

/** Yellow, orange, red, deep red. */
export const autumnRamp = [0xe8b84a, 0xe08a3c, 0xc74a3a, 0xa23c44] as const;
const bark = 0x7f6e5e;
const barkShade = 0x4f4236;

/** A five-pointed maple leaf of `size` at (x, y), turned by `angle` and squashed vertically. */
export function mapleLeaf(g: Graphics, x: number, y: number, size: number, angle: number, squash: number, colour: number, alpha: number): void {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const pts: number[] = [];
  for (let j = 0; j < 10; j += 1) {
    const a = -Math.PI / 2 + (j * Math.PI) / 5;
    const r = (j % 2 === 0 ? 1 : 0.5) * size;
    const lx = r * Math.cos(a);
    const ly = r * Math.sin(a) * squash;
    pts.push(x + lx * c - ly * s, y + lx * s + ly * c);
  }
  g.poly(pts, true)
    .fill({ color: colour, alpha })
    .stroke({ color: mixColour(colour, 0x4a2418, 0.5), width: 0.5, alpha: 0.45 * alpha });
  const a0 = -0.15 * size * squash;
  const a1 = 0.55 * size * squash;
  g.moveTo(x - a0 * s, y + a0 * c)
    .lineTo(x - a1 * s, y + a1 * c)
    .stroke({ color: mixColour(colour, 0x4a2418, 0.5), width: 0.5, alpha: 0.45 * alpha });
}

/** The maple's trunk Graphics: shadow, litter on the ground, the trunk. */
export function paintMapleTrunk(g: Graphics, t: Maple): void {
  shadow(g, 0.1 * t.w, 1.5, 0.36 * t.w, 4, 0.15);
  for (const l of t.litter) mapleLeaf(g, l.u, l.v, l.size, l.angle, 0.8, rampColour(autumnRamp, l.tone), 0.92);
  taperedTrunk(g, { foot: 1.25 * t.girth, top: 0.72 * t.girth, height: t.trunk, bark, shade: barkShade, outline: 1, rightAlpha: 0.32 });
}

/** The maple's crown art: limbs, base, lobes by heat, then the scattered leaves. */
export function paintMapleCrown(g: Graphics, t: Maple): void {
  const H = t.h - t.trunk;
  const D = t.w / 2;
  for (const l of t.limbs) crownLimb(g, l.angle, l.reach * t.h, l.bend, [{ colour: barkShade, width: 0.6 * t.girth }]);
  g.ellipse(0, -0.5 * H, 0.88 * D, 0.5 * H).fill(mixColour(rampColour(autumnRamp, 0.7), 0x5a2a28, 0.4));
  for (const l of topDown(t.lobes)) {
    const c = rampColour(autumnRamp, l.heat);
    const at = lobePlace(l.u, l.v, D, H);
    crownLobe(g, at.x, at.y, l.r * t.w, l.u, { ring: mixColour(c, 0x5a2a28, 0.22), centre: c, light: mixColour(c, 0xfff3c0, 0.4), lightAlpha: 0.4 });
  }
  for (const l of t.leaves) {
    const at = lobePlace(l.u, l.v, D, H);
    mapleLeaf(g, at.x, at.y, l.size, l.angle, 0.85, mixColour(rampColour(autumnRamp, l.tone), 0xfff0c0, 0.12), 0.95);
  }
}

const pose: FallerPose = { x: 0, y: 0, angle: 0, squash: 1, alpha: 0, landed: false };

/** Maples in autumn colours by heat, over their leaf litter; leaves fall, lie and fade. */
export class MapleView extends TreeView<Maple> {
  /** Each tree's falling leaves, drawn once and then only moved, turned, squashed and faded. */
  private readonly fallers = new Container();
  private readonly leaves: Graphics[][] = [];

  constructor(stroke: Stroke) {
    super(stroke, 'maple', mapleLayout, 'stamped');
    this.container.addChild(this.fallers);
  }

  get maples(): readonly Maple[] {
    return this.layout.trees;
  }

  protected key(t: Maple): string {
    return `${t.x}|${t.h}|${t.lobes[0]!.heat}`;
  }

  protected paint(sprite: CrownSprite, t: Maple): void {
    paintMapleTrunk(sprite.trunk.clear(), t);
    paintMapleCrown(sprite.art.clear(), t);
    const i = this.sprites.indexOf(sprite);
    const at = i < 0 ? this.sprites.length : i;
    for (const g of this.leaves[at] ?? []) g.destroy();
    this.leaves[at] = t.fallers.map((f) => {
      const g = new Graphics();
      mapleLeaf(g, 0, 0, 4, 0, 1, rampColour(autumnRamp, f.tone), 1);
      g.visible = false;
      return this.fallers.addChild(g);
    });
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    super.update(strokeTime, worldTime, reducedMotion);
    // Under reduced motion the leaves do not fall.
    this.fallers.visible = !reducedMotion;
  }

  protected override drawLife(age: number): void {
    const T = age / 1000;
    const trees = this.layout.trees;
    for (let i = 0; i < this.leaves.length; i += 1) {
      const t = trees[i];
      const leaves = this.leaves[i]!;
      const grown = t !== undefined && this.grown(t, age);
      for (let k = 0; k < leaves.length; k += 1) {
        const g = leaves[k]!;
        if (!grown) {
          g.visible = false;
          continue;
        }
        const f = t.fallers[k]!;
        const H = t.h - t.trunk;
        fallerPose(f, T, t.x + (f.u * t.w) / 2, t.y - t.trunk - H * f.v, t.y, pose);
        g.visible = pose.alpha > 0;
        g.position.set(pose.x, pose.y);
        g.rotation = pose.angle;
        g.scale.set(1, pose.squash);
        g.alpha = pose.alpha;
      }
    }
  }
}
