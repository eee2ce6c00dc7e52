import { Container, Graphics, GraphicsContext } from 'pixi.js';
import { sidedOval } from '../drawing/sidedOval';
import type { Stroke } from '../../model/Stroke';
import { mixColour } from '../drawing/mixColour';
import { appleLayout, applePose, type Apple, type ApplePose } from './appleLayout';
import { crownLimb, crownLobe, lobePlace, rampColour } from './treeDrawing';
import { shadow, taperedTrunk, topDown } from './treePaint';
import { growthAt } from './treeScheme';
import { TreeView, type CrownSprite } from './TreeView';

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

/** The radius px an apple's parts are traced at; each is scaled to its apple's radius. */
const tracedRadius = 4;
/** The stalk: 0.8 px wide, from 0.65 r above the centre to (0.12 r, 1.15 r) above it. */
const stalkAngle = Math.atan2(-0.5, 0.12);
const stalkLength = Math.hypot(0.12, 0.5);
const stalkWidth = 0.8;

/** The parts of one apple, traced once: tinted white where the colour follows its ripeness. */
interface ApplePiece {
  readonly root: Container;
  readonly side: Graphics;
  readonly body: Graphics;
  readonly shade: Graphics;
  readonly shine: Graphics;
  readonly stalk: Graphics;
  /** the parts whose size follows the apple's radius */
  readonly scaled: readonly Graphics[];
}

/** An n-sided oval round (x, y) of radii (rx, ry): an apple is a few px across, so a dozen sides show as round as the finest circle. */
function ring(g: GraphicsContext, x: number, y: number, rx: number, ry: number, n: number): GraphicsContext {
  return g.poly(sidedOval(x, y, rx, ry, n), true);
}

/** The traced shapes every apple of a view shares, at radius `tracedRadius`. */
class AppleShapes {
  readonly shadow = ring(new GraphicsContext(), 0.15 * tracedRadius, 0.2 * tracedRadius, 1.05 * tracedRadius, 1.05 * tracedRadius, 12).fill({ color: 0x2a2a20, alpha: 0.14 });
  readonly side = ring(
    ring(new GraphicsContext(), -0.28 * tracedRadius, 0, 0.78 * tracedRadius, 0.78 * tracedRadius, 12),
    0.28 * tracedRadius,
    0,
    0.78 * tracedRadius,
    0.78 * tracedRadius,
    12,
  ).fill(0xffffff);
  readonly body = ring(new GraphicsContext(), 0, 0.08 * tracedRadius, 0.8 * tracedRadius, 0.8 * tracedRadius, 12).fill(0xffffff);
  readonly shade = ring(new GraphicsContext(), 0.3 * tracedRadius, 0.3 * tracedRadius, 0.55 * tracedRadius, 0.55 * tracedRadius, 10).fill({ color: 0xffffff, alpha: 0.3 });
  readonly shine = ring(new GraphicsContext(), -0.35 * tracedRadius, -0.3 * tracedRadius, 0.28 * tracedRadius, 0.28 * tracedRadius, 8).fill({ color: 0xffffff, alpha: 0.75 });
  /** A unit of stalk along x, its square ends standing in for round caps. */
  readonly stalk = new GraphicsContext().rect(0, -stalkWidth / 2, 1, stalkWidth).fill(barkShade);
  readonly leaf = ring(new GraphicsContext(), 0.6 * tracedRadius, -0.95 * tracedRadius, 0.45 * tracedRadius, 0.22 * tracedRadius, 8).fill(light);

  piece(): ApplePiece {
    const root = new Container();
    const shadow = new Graphics(this.shadow);
    const side = new Graphics(this.side);
    const body = new Graphics(this.body);
    const shade = new Graphics(this.shade);
    const shine = new Graphics(this.shine);
    const stalk = new Graphics(this.stalk);
    const leaf = new Graphics(this.leaf);
    stalk.rotation = stalkAngle;
    root.addChild(shadow, side, body, shade, shine, stalk, leaf);
    return { root, side, body, shade, shine, stalk, scaled: [shadow, side, body, shade, shine, leaf] };
  }

  destroy(): void {
    for (const c of [this.shadow, this.side, this.body, this.shade, this.shine, this.stalk, this.leaf]) c.destroy();
  }
}

/** Places an apple's piece: the same picture as `apple` draws, by moving, scaling and tinting its parts. */
function placeApple(piece: ApplePiece, x: number, y: number, r: number, k: number, a: number): void {
  piece.root.visible = r > 0.2 && a > 0;
  if (!piece.root.visible) return;
  piece.root.position.set(x, y);
  piece.root.alpha = a;
  const s = r / tracedRadius;
  for (const g of piece.scaled) g.scale.set(s);
  const o = rampColour(ripeRamp, k);
  piece.side.tint = mixColour(o, 0x3a1a18, 0.12);
  piece.body.tint = o;
  piece.shade.tint = mixColour(o, 0x3a1a18, 0.3);
  piece.shine.tint = mixColour(o, 0xffffff, 0.6);
  const reach = stalkWidth / 2;
  piece.stalk.position.set(-reach * Math.cos(stalkAngle), -0.65 * r - reach * Math.sin(stalkAngle));
  piece.stalk.scale.x = stalkLength * r + 2 * reach;
}

/** Apple trees whose apples grow in, ripen from green to deep red, fall, bounce, roll and fade. */
export class AppleView extends TreeView<Apple> {
  /** The apples of every tree, above all trees: each traced once, then moved and tinted. */
  readonly fruit = new Container();
  private readonly pieces: ApplePiece[] = [];
  private readonly shapes = new AppleShapes();
  private readonly at: ApplePose = { stage: 'grow', dx: 0, drop: 0, lift: 0, rest: 1, size: 0, ripeness: 0, alpha: 0 };

  constructor(stroke: Stroke) {
    super(stroke, 'apple', appleLayout, false);
    this.container.addChild(this.fruit);
  }

  get apples(): readonly Apple[] {
    return this.layout.trees;
  }

  protected key(t: Apple): string {
    return `${t.x}|${t.h}|${t.lobes[0]!.u}`;
  }

  protected paint(sprite: CrownSprite, t: Apple): void {
    paintAppleTrunk(sprite.trunk.clear(), t);
    paintAppleCrown(sprite.art.clear(), t);
  }

  protected override drawLife(age: number, reduced: boolean): void {
    this.drawApples(age, reduced);
  }

  /** Every apple of the trees whose crowns are past 60% grown, where it hangs or lies. */
  drawApples(age: number, reduced: boolean): void {
    const trees = this.layout.trees;
    let n = 0;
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
        if (n === this.pieces.length) this.pieces.push(this.shapes.piece());
        const piece = this.pieces[n]!;
        if (piece.root.parent !== this.fruit) this.fruit.addChild(piece.root);
        placeApple(piece, hx + pose.dx, hy + (ground - hy) * pose.drop - pose.lift, r, pose.ripeness, pose.alpha);
        n += 1;
      }
    }
    for (let i = n; i < this.pieces.length; i += 1) this.pieces[i]!.root.visible = false;
    this.fruit.visible = n > 0;
  }

  override destroy(): void {
    super.destroy();
    this.shapes.destroy();
  }
}
