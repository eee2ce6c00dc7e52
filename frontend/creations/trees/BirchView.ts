import { Container, Graphics, GraphicsContext, Sprite } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { DrawingLayer } from '../drawing/DrawingLayer';
import { mixColour } from '../drawing/mixColour';
import { birchLayout, type Birch } from './birchLayout';
import { leafAnchor, LeafTextures, leafTexturePx } from './LeafTextures';
import { polygon, shadow, wrap } from './treePaint';
import { TreeView, type CrownSprite, type TreePose } from './TreeView';

const bark = 0xf0ece2;
const barkOutline = mixColour(bark, 0x6a6458, 0.5);
const barkShade = 0xc4beb0;
const markColour = 0x3d3836;
const branchColour = mixColour(barkShade, 0x4a4036, 0.55);
const leafTones = [0xb4d36e, 0x9cc95e, 0xcfe68a, 0xa6cf72];
const leafOutlines = leafTones.map((t) => mixColour(t, 0x4a6a2a, 0.5));
const fallingLeaf = 0xe3d36a;
/** px, the half height of the falling leaf at its widest */
const fallingHalfHeight = 2.4;
/** The leaves' outline is drawn 0.5 px wide on a leaf of the mean size, px */
const meanLeafSize = 3.2;
/** The name the drawing layer keeps the leaf pictures of its birches under. */
const leafTexturesName = 'tree leaf pictures';

/** One leaf: its shape and its glint. */
interface LeafSprites {
  readonly leaf: Sprite;
  readonly glint: Sprite;
}

/** A birch: the crown holds its art and the quivering leaves, each a sprite of a leaf picture shared across the layer. */
export interface BirchSprite extends CrownSprite {
  readonly leaves: Container;
  readonly leafSprites: LeafSprites[];
}

/** Birches: white marked bark, a bowing upper trunk with thin branches, quivering leaves and a falling leaf. */
export class BirchView extends TreeView<Birch, BirchSprite> {
  constructor(stroke: Stroke) {
    super(stroke, 'birch', birchLayout, 'stamped');
  }

  /** The falling leaf, traced once at its widest. */
  private readonly falling = new GraphicsContext().ellipse(0, 0, 2.6, fallingHalfHeight).fill(fallingLeaf);
  /** The view's own leaf pictures, while it paints outside a drawing layer. */
  private ownLeaves: LeafTextures | undefined;

  /** The leaf pictures: those of the drawing layer the view hangs in, shared by its birches, or the view's own. */
  get leafTextures(): LeafTextures {
    const layer = DrawingLayer.of(this.container);
    if (layer && !layer.destroyed) return layer.batch(leafTexturesName, () => new LeafTextures());
    return (this.ownLeaves ??= new LeafTextures());
  }

  get birches(): readonly Birch[] {
    return this.layout.trees;
  }

  protected key(t: Birch): string {
    return `${t.x}|${t.h}|${t.bow}`;
  }

  protected override makeSprite(): BirchSprite {
    const root = new Container();
    const trunk = new Graphics();
    const crown = new Container();
    const art = new Graphics();
    const leaves = new Container();
    crown.addChild(art, leaves);
    root.addChild(trunk, crown);
    return { root, trunk, crown, art, leaves, leafSprites: [], key: '', lush: 0 };
  }

  /** One sprite per leaf (and one for its glint), made again when the tree is repainted. */
  private makeLeaves(sprite: BirchSprite, t: Birch): void {
    for (const old of sprite.leafSprites.splice(0)) {
      old.leaf.destroy();
      old.glint.destroy();
    }
    const textures = this.leafTextures;
    for (const leaf of t.leaves) {
      const tone = leafTones[leaf.tone]!;
      const l = new Sprite(textures.leaf(tone, 0.95, leafOutlines[leaf.tone]!, 0.4, 0.5 / meanLeafSize));
      l.anchor.set(leafAnchor.x, leafAnchor.y);
      const glint = new Sprite(textures.glint());
      glint.anchor.set(0.5);
      glint.scale.set((0.35 * leaf.size) / leafTexturePx);
      glint.alpha = 0;
      sprite.leaves.addChild(l, glint);
      sprite.leafSprites.push({ leaf: l, glint });
    }
  }

  protected paint(sprite: BirchSprite, t: Birch): void {
    this.makeLeaves(sprite, t);
    const g = sprite.trunk.clear();
    const S = t.trunk;
    const C = t.crownHeight;
    shadow(g, 0.12 * C, 1.5, 0.3 * C, 3);
    this.lowerTrunk(g, t);
    const a = sprite.art.clear();
    const n = S / t.h;
    const bowAt = (f: number) => t.bow * C * ((f - n) / (1 - n)) ** 2;
    const left: number[] = [];
    const right: number[] = [];
    for (let k = 0; k <= 6; k += 1) {
      const f = n + ((1 - n) * k) / 6;
      const hw = t.girth * (0.7 - (0.45 * k) / 6);
      left.push(bowAt(f) - hw, -(f * t.h - S));
      right.unshift(bowAt(f) + hw, -(f * t.h - S));
    }
    // `right` runs top down, so the outline goes up the left and down the right.
    polygon(a, [...left, ...right])
      .fill(bark)
      .stroke({ color: barkOutline, width: 0.7, alpha: 0.5, join: 'round' });
    for (const m of t.marks) {
      if (m.f * t.h < S) continue;
      const x = bowAt(m.f) + 0.4 * t.girth * m.side;
      const y = -(m.f * t.h - S);
      a.moveTo(x - 1.6, y)
        .lineTo(x + 1.6, y)
        .stroke({ color: markColour, width: 1, alpha: 0.75 });
    }
    for (const br of t.branches) {
      const sx = t.bow * C * br.f * br.f;
      const sy = -C * br.f;
      const cx = sx + 0.55 * (br.ex - sx);
      const cy = sy + 0.35 * (br.ey - sy) - 2;
      a.moveTo(sx, sy).quadraticCurveTo(cx, cy, br.ex, br.ey).stroke({ color: branchColour, width: 1.3, cap: 'round' });
      a.moveTo(sx, sy)
        .lineTo(sx + 0.35 * (cx - sx), sy + 0.35 * (cy - sy))
        .stroke({ color: bark, width: 1.2, cap: 'round' });
    }
  }

  /** The trunk below the crown with its dark marks. */
  private lowerTrunk(g: Graphics, t: Birch): void {
    const S = t.trunk;
    polygon(g, [-t.girth, 0, t.girth, 0, 0.86 * t.girth, -S, -0.86 * t.girth, -S])
      .fill(bark)
      .stroke({ color: barkOutline, width: 0.8, alpha: 0.5, join: 'round' });
    polygon(g, [0.25 * t.girth, 0, t.girth, 0, 0.86 * t.girth, -S, 0.2 * t.girth, -S]).fill({ color: barkShade, alpha: 0.55 });
    for (const m of t.marks) {
      if (m.f * t.h >= S) continue;
      const x = 0.55 * t.girth * m.side;
      const y = -m.f * t.h;
      const half = 0.5 * m.length * (m.side === 0 ? 1.2 : 0.7);
      g.moveTo(x - half, y)
        .quadraticCurveTo(x, y - 0.9, x + half, y + 0.3)
        .stroke({ color: markColour, width: 1.1, alpha: 0.8, cap: 'round' });
    }
  }

  protected override pose(sprite: BirchSprite, t: Birch, p: TreePose): void {
    super.pose(sprite, t, p);
    if (sprite.crown.alpha > 0) this.drawLeaves(sprite, t, p);
  }

  /** Every leaf flutters and turns on its stalk, catching a glint when it faces out. */
  private drawLeaves(sprite: BirchSprite, t: Birch, p: TreePose): void {
    const T = p.T;
    for (let i = 0; i < t.leaves.length; i += 1) {
      const leaf = t.leaves[i]!;
      const { leaf: l, glint } = sprite.leafSprites[i]!;
      const q = p.reduced ? 0 : Math.sin(T * leaf.quiver + leaf.phase);
      const face = p.reduced ? 1 : Math.abs(Math.cos(0.6 * T * leaf.quiver + leaf.phase));
      const x = leaf.x + 1.1 * q;
      const y = leaf.y + (p.reduced ? 0 : 0.6 * Math.cos(0.8 * T * leaf.quiver + leaf.phase));
      const turn = leaf.turn + 0.5 * q;
      const unit = leaf.size / leafTexturePx;
      l.position.set(x, y);
      l.rotation = turn;
      l.scale.set(unit, unit * (0.55 + 0.45 * face));
      // Faded out rather than hidden: a glint that showed and hid would rebuild the layer's drawing each frame.
      if (face <= 0.85) {
        glint.alpha = 0;
        continue;
      }
      const u = -0.2 * leaf.size;
      const v = -0.2 * leaf.size * (0.55 + 0.45 * face);
      const c = Math.cos(turn);
      const s = Math.sin(turn);
      glint.position.set(x + u * c - v * s, y + u * s + v * c);
      glint.alpha = 4 * (face - 0.85);
    }
  }

  protected override drawLife(age: number): void {
    const stamps = this.stamps!;
    const T = age / 1000;
    for (const t of this.layout.trees) {
      if (!this.grown(t, age)) continue;
      const a = wrap(T + 3 * t.phase, 6 + 6 * (t.phase % 1));
      if (a > 3.4) continue;
      const o = a / 3.4;
      const ry = 1 + 1.4 * Math.abs(Math.cos(14 * o));
      const x = t.x + 3 * (t.phase - 3) + 6 * Math.sin(8 * o + t.phase);
      stamps.put(this.falling, x, t.y - 0.7 * t.h + o * (0.7 * t.h + 1), 0, 1, ry / fallingHalfHeight, Math.sin(Math.PI * o) ** 0.5);
    }
  }

  override destroy(): void {
    super.destroy();
    this.falling.destroy();
    this.ownLeaves?.destroy();
  }
}
