import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import { easeOutCubic, smoothstep } from '../drawing/easing';
import { HeldPictures, insideMask } from '../drawing/HeldPicture';
import { moistureAt, windAt } from '../plants/plantScheme';
import { LifeStamps } from './LifeStamps';
import { growthAt, swayAt, treeFamily, type TreeKind, type TreeLayout, type TreeRecord, type TreeRow } from './treeScheme';

/** What every tree shows: a root at its foot (sort key y) holding its trunk. */
export interface TreeSprite {
  readonly root: Container;
  readonly trunk: Graphics;
  /** the text that decides repainting */
  key: string;
  /** clamped moisture at the foot, 0..1 */
  lush: number;
}

/** A tree with a crown Container on its trunk, holding the `art` Graphics (and kind extras). */
export interface CrownSprite extends TreeSprite {
  readonly crown: Container;
  readonly art: Graphics;
}

/** What a tree's moving parts were last held at: the scale their holder was seen at (0: not held), whether inside an effect, how many. */
export interface PartsHeld {
  scale: number;
  inside: boolean;
  count: number;
}

/** Parts not yet held. */
export const partsUnheld = (): PartsHeld => ({ scale: 0, inside: false, count: 0 });

/** Where a tree stands in one frame. */
export interface TreePose {
  /** growth 0..1 */
  readonly s: number;
  /** the tree clock, s (0 under reduced motion) */
  readonly T: number;
  /** wind.x at the foot (0 under reduced motion or without surroundings) */
  readonly wind: number;
  readonly reduced: boolean;
}

/**
 * The shared tree view: sprites kept per tree index, repainted when their
 * key changes; each frame the trunk then the crown grow, the crown sways on
 * the stroke's own clock and leans in the wind; `drawLife` draws the extras.
 */
export abstract class TreeView<Tree extends TreeRecord, Sprite extends TreeSprite = CrownSprite> implements CreationView {
  readonly container = new Container();
  /** The trees, nearer ones (larger y) in front. */
  readonly trees = new Container({ sortableChildren: true });
  /** The moving extras above the trees; none for a kind without them. */
  readonly life: Container | undefined;
  /** The extras as one Graphics drawn again each frame, for a kind that draws them so. */
  protected readonly drawnLife: Graphics | undefined;
  /** The extras as stamps traced once and moved, for a kind that shows them so. */
  protected readonly stamps: LifeStamps | undefined;
  readonly sprites: Sprite[] = [];
  readonly reach: number;
  protected readonly row: TreeRow;
  protected layout: TreeLayout<Tree>;
  protected env: Environment | undefined;
  protected pointCount = -1;
  /** Stroke ms since the stroke began, at the last update. */
  protected age = 0;
  private stillFor: boolean | undefined;
  /** The pose handed to `pose`, refilled for each tree each frame. */
  private readonly posed: { -readonly [K in keyof TreePose]: TreePose[K] } = { s: 0, T: 0, wind: 0, reduced: false };
  /** The still art of the trees, each node kept as one texture once grown. */
  private readonly pictures = new HeldPictures(1);

  constructor(
    protected readonly stroke: Stroke,
    protected readonly kind: TreeKind,
    private readonly build: (stroke: Stroke) => TreeLayout<Tree>,
    withLife: boolean | 'stamped' = true,
  ) {
    this.row = treeFamily[kind];
    this.reach = this.row.reachPx;
    this.layout = { trees: [], phase: 0 };
    this.container.addChild(this.trees);
    if (withLife === 'stamped') {
      this.life = new Container();
      this.stamps = new LifeStamps(this.life);
      this.container.addChild(this.life);
    } else if (withLife) {
      this.life = this.drawnLife = new Graphics();
      this.container.addChild(this.life);
    }
  }

  /** The kind's text that decides repainting a tree. */
  protected abstract key(tree: Tree): string;

  /** Draws the static art of one tree. */
  protected abstract paint(sprite: Sprite, tree: Tree): void;

  /** Draws the moving extras for the grown trees: into `drawnLife` (cleared before), or as `stamps`. */
  protected drawLife(_age: number, _reduced: boolean): void {}

  /** A new tree's sprite: root holding trunk and crown, crown holding art. */
  protected makeSprite(_tree: Tree): Sprite {
    const root = new Container();
    const trunk = new Graphics();
    const crown = new Container();
    const art = new Graphics();
    crown.addChild(art);
    root.addChild(trunk, crown);
    return { root, trunk, crown, art, key: '', lush: 0 } as TreeSprite as Sprite;
  }

  /** Places a tree for one frame: trunk then crown growth, sway and wind. */
  protected pose(sprite: Sprite, tree: Tree & { readonly trunk?: number }, p: TreePose): void {
    const crowned = sprite as unknown as CrownSprite;
    const c = this.trunkGrowth(p.s);
    const l = this.crownGrowth(p.s);
    sprite.trunk.scale.set(1, c);
    crowned.crown.position.set(0, -(tree.trunk ?? 0) * c);
    crowned.crown.scale.set(l * (1 + this.row.lush * sprite.lush));
    crowned.crown.alpha = clamp(3 * l);
    crowned.crown.rotation = this.crownTurn(tree, p);
  }

  /** Trunk growth c = easeOutCubic(clamp(s / a1)). */
  protected trunkGrowth(s: number): number {
    return easeOutCubic(clamp(s / this.row.trunkShare));
  }

  /** Crown growth l = smoothstep(clamp((s - a2) / (1 - a2))). */
  protected crownGrowth(s: number): number {
    const a2 = this.row.crownFrom ?? 0;
    return smoothstep(clamp((s - a2) / (1 - a2)));
  }

  /** The crown's rotation: sway on the tree clock plus W x wind.x. */
  protected crownTurn(tree: Tree, p: TreePose): number {
    return p.reduced ? 0 : swayAt(this.kind, tree, p.T) + this.row.wind * p.wind;
  }

  /**
   * Keeps a grown tree's still art as one texture, so that its sway turns a
   * quad rather than every shape of the art; drawn directly while it grows.
   */
  protected holdArt(art: Container, still: boolean): void {
    this.pictures.hold(art, still);
  }

  /**
   * Keeps a tree's many moving parts (strands, fronds, tiers, layers) each as
   * one texture while `still`. Once held, they are only looked at again when
   * the scale their holder `on` is seen at, or whether it draws inside an
   * effect, changes: a settled tree's parts then only move.
   */
  protected holdParts(on: Container, parts: readonly Container[], still: boolean, memo: PartsHeld): void {
    if (!still) {
      if (memo.scale > 0) for (const part of parts) this.pictures.release(part);
      memo.scale = 0;
      return;
    }
    const m = on.worldTransform;
    const scale = Math.hypot(m.a, m.b);
    const inside = insideMask(on) || !!on.mask;
    // A turn moves the scale in its last digits only: within a hundredth it is the scale they were held at.
    if (Math.abs(scale - memo.scale) <= 0.01 * memo.scale && inside === memo.inside && memo.count === parts.length) return;
    memo.scale = scale;
    memo.inside = inside;
    memo.count = parts.length;
    for (const part of parts) this.pictures.hold(part, true);
  }

  /**
   * Whether the trunk is held as a texture once grown. A trunk of a few
   * shapes (a couple of hundred vertices) costs less drawn directly, in the
   * batch with the other plain shapes, than as a texture of its own: a batch
   * holds only a few textures.
   */
  protected holdsTrunk(): boolean {
    return true;
  }

  /** The trunk and crown art every tree has, held as textures once the tree has grown. */
  private holdStill(sprite: Sprite, grown: boolean): void {
    if (this.holdsTrunk()) this.holdArt(sprite.trunk, grown);
    const art = (sprite as Partial<CrownSprite>).art;
    if (art) this.holdArt(art, grown);
  }

  /** Before the art is painted again: drawn directly until it is held again. */
  protected releaseArt(art: Container): void {
    this.pictures.release(art);
  }

  /** Whether a tree has finished growing at stroke age (ms). */
  protected grown(tree: Tree, age: number): boolean {
    return age >= tree.bornAt + this.row.growMs;
  }

  environment(env: Environment): void {
    this.env = env;
    this.stillFor = undefined;
    this.moisten();
  }

  private moisten(): void {
    const trees = this.layout.trees;
    for (let i = 0; i < this.sprites.length; i += 1) this.sprites[i]!.lush = clamp(moistureAt(this.env, trees[i]!.x, trees[i]!.y));
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const age = strokeTime - this.stroke.startedAt;
    this.age = age;
    if (this.stroke.points.length !== this.pointCount) {
      this.relayout();
      this.stillFor = undefined;
    }
    // Under reduced motion every tree stands grown and still: one picture until something changes.
    if (reducedMotion && this.stillFor === true) return;
    const T = reducedMotion ? 0 : age / 1000;
    const trees = this.layout.trees;
    for (let i = 0; i < this.sprites.length; i += 1) {
      const tree = trees[i]!;
      const sprite = this.sprites[i]!;
      const s = growthAt(this.kind, tree, age, reducedMotion);
      sprite.root.visible = s > 0;
      if (s <= 0) continue;
      sprite.root.position.set(tree.x, tree.y);
      const p = this.posed;
      p.s = s;
      p.T = T;
      p.wind = windAt(this.env, tree.x, tree.y, worldTime, reducedMotion).x;
      p.reduced = reducedMotion;
      this.pose(sprite, tree, p);
      this.holdStill(sprite, s >= 1);
    }
    this.drawnLife?.clear();
    this.stamps?.begin();
    if (!reducedMotion || this.row.stillLife) this.drawLife(age, reducedMotion);
    if (this.drawnLife) this.drawnLife.visible = this.drawnLife.context.instructions.length > 0;
    if (this.stamps) {
      this.stamps.end();
      this.life!.visible = this.stamps.made;
    }
    this.stillFor = reducedMotion;
  }

  /** Under reduced motion the picture holds until the stroke or the surroundings change. */
  resting(): boolean {
    return this.stillFor === true;
  }

  private relayout(): void {
    this.layout = this.build(this.stroke);
    this.pointCount = this.stroke.points.length;
    const trees = this.layout.trees;
    while (this.sprites.length > trees.length) this.sprites.pop()!.root.destroy({ children: true });
    while (this.sprites.length < trees.length) {
      const sprite = this.makeSprite(trees[this.sprites.length]!);
      sprite.root.visible = false;
      this.trees.addChild(sprite.root);
      this.sprites.push(sprite);
    }
    for (let i = 0; i < trees.length; i += 1) {
      const tree = trees[i]!;
      const sprite = this.sprites[i]!;
      sprite.root.zIndex = tree.y;
      sprite.lush = clamp(moistureAt(this.env, tree.x, tree.y));
      const key = this.key(tree);
      if (key !== sprite.key) {
        sprite.key = key;
        this.holdStill(sprite, false);
        this.paint(sprite, tree);
      }
    }
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
