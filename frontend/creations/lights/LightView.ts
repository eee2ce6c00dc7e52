import { Container, Graphics, Sprite } from 'pixi.js';
import { HeldPictures, insideMask } from '../drawing/HeldPicture';
import type { Stroke } from '../../model/Stroke';
import { CreationLayout } from '../drawing/CreationLayout';
import type { CreationView } from '../contract/CreationView';
import { additiveLayer, lightBlend } from './additiveLayer';
import { discTexturePx } from '../drawing/DiscTextures';
import { GlowSprites } from './GlowSprites';
import { fixtureClock, growthOf, lightOf, lightReach, lightTable, type LightFixture, type LightKind, type LightRow, type PolylinePoint } from './lightScheme';

/** Whether a Graphics holds any shape; an empty one is hidden so the view's bounds never reach the origin. */
function drawn(g: Graphics): boolean {
  const box = g.context.bounds;
  return box.width > 0 || box.height > 0;
}

/** Whether a Graphics is compact enough to keep as a texture: a band along a long stroke costs more pixels as one than drawn. */
function compact(g: Graphics): boolean {
  const box = g.context.bounds;
  return box.width <= heldMostPx && box.height <= heldMostPx;
}

/** Fixtures settled within this many px of a stretch's first share its still Graphics, and so its held texture. */
const stretchPx = 160;
/** A still Graphics wider or taller than this, px, is drawn directly. */
const heldMostPx = 400;

/** One layer of a light view, bottom to top: what it is drawn with. */
export class LightLayer {
  readonly node: Container;
  /** The polyline drawn in this layer; redrawn only when its revealed count changes. */
  readonly line = new Graphics();
  /** What holds the line: drawn mirrored and shown mirrored back, so that a held texture's edges come out as the screen's own. */
  readonly lineNode = new Container();
  /** Shapes of settled fixtures that stand still, a node holding a Graphics per stretch of the stroke; redrawn only when a fixture settles. */
  readonly stills = new Container();
  private stretch: Graphics | undefined;
  /** The pieces kept as textures. */
  readonly heldPieces: Graphics[] = [];
  /** Shapes of settled fixtures that move, each made once and moved by its fixture's animator. */
  readonly pieces = new Container();
  /** Shapes of growing fixtures; cleared and drawn every frame. */
  readonly moving = new Graphics();
  /** Glows and dots of every fixture, placed every frame. */
  readonly glows = new GlowSprites();
  /** Whether `moving` holds shapes from the last frame. */
  movingDrawn = false;

  constructor(
    readonly name: string,
    readonly add: boolean,
  ) {
    this.node = add ? additiveLayer() : new Container();
    this.lineNode.scale.y = -1;
    this.line.scale.y = -1;
    if (add) this.lineNode.blendMode = lightBlend;
    this.lineNode.addChild(this.line);
    this.node.addChild(this.lineNode, this.stills, this.pieces, this.moving, this.glows.container);
  }

  /** The Graphics the settling fixture draws its still shapes into: that of the current stretch. */
  get still(): Graphics {
    if (!this.stretch) {
      this.stretch = new Graphics();
      // Drawn mirrored and shown mirrored back, a held texture's edges come out as the screen's own.
      const node = new Container();
      node.scale.y = -1;
      this.stretch.scale.y = -1;
      // Held as a texture, the shapes would otherwise lose the layer's blend.
      if (this.add) node.blendMode = lightBlend;
      node.addChild(this.stretch);
      this.stills.addChild(node);
    }
    return this.stretch;
  }

  /** The next fixture's still shapes go to a Graphics of their own. */
  newStretch(): void {
    this.stretch = undefined;
  }

  /** Drops every still shape and piece. */
  clear(): void {
    this.stretch = undefined;
    this.heldPieces.length = 0;
    for (const child of this.stills.removeChildren()) child.destroy({ children: true });
    for (const child of this.pieces.removeChildren()) child.destroy({ children: true });
  }

  /**
   * A Graphics among the pieces, moved by an animator; `held`: kept as a
   * texture that follows its place, turn, alpha and tint (not for a piece
   * whose scale sweeps far, which would be drawn again at each step).
   */
  piece(held = true): Graphics {
    const g = new Graphics();
    this.pieces.addChild(g);
    if (held) {
      if (this.add) g.blendMode = lightBlend;
      this.heldPieces.push(g);
    }
    return g;
  }

  /**
   * A glow made once among the pieces, placed as `GlowSprites.glow` places
   * one; its animator changes only its alpha (and scale where it breathes).
   */
  glowPiece(x: number, y: number, rx: number, ry: number, tint: number, alpha = 1): Sprite {
    const sprite = new Sprite({ texture: this.glows.texture('glow'), anchor: 0.5 });
    sprite.position.set(x, y);
    sprite.scale.set((2 * rx) / discTexturePx, (2 * ry) / discTexturePx);
    sprite.tint = tint;
    sprite.alpha = Math.min(1, alpha);
    this.pieces.addChild(sprite);
    return sprite;
  }

  /** A container among the pieces (a frame that turns or swings). */
  frame(): Container {
    const c = new Container();
    this.pieces.addChild(c);
    return c;
  }
}

/** What one fixture is drawn at; one object per view, filled again for each fixture. */
export interface FixtureFrame {
  /** τ = age - bornAt, ms */
  tau: number;
  /** the fixture clock, s; 0 under reduced motion */
  c: number;
  /** growth, 0 to 1 (1 under reduced motion) */
  a: number;
  /** light, 0 to 1 (1 under reduced motion) */
  l: number;
  /** stroke age, ms */
  age: number;
  /** world time, s */
  worldTime: number;
  reduced: boolean;
}

/** Moves what a settled fixture made, for one frame. */
export type FixtureAnimator = (f: FixtureFrame) => void;

/**
 * The view every light shares. The layout is rebuilt when the point count
 * changes; the polyline, if any, is redrawn when its revealed count changes.
 * A fixture is skipped before it is born (all are drawn at once under
 * reduced motion), drawn whole each frame while it grows and lights
 * (`drawFixture`), and once settled drawn once (`settleFixture`): its still
 * shapes into the layers' `still`, its moving shapes as pieces that its
 * animator moves by alpha, scale, rotation and place, its glows as sprites.
 * Under reduced motion the view holds its picture once everything is drawn.
 */
export abstract class LightView<Fixture extends LightFixture, Layout> implements CreationView {
  readonly container = new Container();
  readonly reach = lightReach;
  protected layout: Layout;
  protected readonly row: LightRow;
  protected readonly layers: readonly LightLayer[];
  private readonly byName = new Map<string, LightLayer>();
  private readonly layouts: CreationLayout<Layout>;
  private readonly frameState: FixtureFrame = { tau: 0, c: 0, a: 0, l: 0, age: 0, worldTime: 0, reduced: false };
  private animators: (FixtureAnimator | undefined)[] = [];
  private settledKeys = '';
  private reduced: boolean | undefined;
  private held = false;
  private readonly pictures = new HeldPictures(1);
  /** The settled nodes kept as textures. */
  private readonly heldNodes: Container[] = [];
  /** The scale the held nodes were last held at, -1 inside a filter or mask; NaN when they are to be held again. */
  private heldScale = Number.NaN;
  /** Frames after a settling on which the held nodes are held again, once their transforms are known. */
  private holdAgain = 0;
  /** Whether the lines are held. */
  private linesHeld = false;
  /** The line nodes kept as textures. */
  private readonly heldLines: Container[] = [];
  /** The revealed polyline points drawn last; -1 when unknown. */
  polylineSeen = -1;
  /** Fixtures drawn settled. */
  settledCount = 0;

  constructor(
    protected readonly stroke: Stroke,
    protected readonly kind: LightKind,
    build: (stroke: Stroke) => Layout,
  ) {
    this.row = lightTable[kind];
    this.layouts = new CreationLayout(build);
    this.layout = this.layouts.current(stroke).layout;
    this.layers = this.row.layers.map((r) => new LightLayer(r.name, r.add));
    for (const layer of this.layers) {
      this.byName.set(layer.name, layer);
      this.container.addChild(layer.node);
    }
  }

  /** The layer of that name in the kind's row. */
  protected layer(name: string): LightLayer {
    const layer = this.byName.get(name);
    if (!layer) throw new Error(`${this.kind} has no layer ${name}`);
    return layer;
  }

  /** The fixtures of the layout, in stroke order. */
  protected abstract fixtures(layout: Layout): readonly Fixture[];

  /** The polyline of the layout; none for kinds without one. */
  protected polyline(_layout: Layout): readonly PolylinePoint[] {
    return [];
  }

  /** The layer the polyline is drawn in: the row's, else the first. */
  protected polylineLayer(): LightLayer {
    return this.row.polyline ? this.layer(this.row.polyline) : this.layers[0]!;
  }

  /** Draws the first `count` polyline points into g (already cleared). */
  protected drawPolyline(_g: Graphics, _points: readonly PolylinePoint[], _count: number): void {}

  /** A fixture's growth G, delay D and ramp I, ms; the table's by default. */
  protected timing(_fixture: Fixture): { readonly growMs: number; readonly delayMs: number; readonly lightMs: number } {
    return this.row;
  }

  /** τ from which a fixture is drawn settled; after its growth and light are complete. */
  protected settlesAt(fixture: Fixture): number {
    const t = this.timing(fixture);
    return Math.max(t.growMs, t.delayMs + t.lightMs);
  }

  /** Work of the whole view each frame before the fixtures (a chain, a road). */
  protected beforeFixtures(_f: FixtureFrame): void {}

  /** Whether the whole-view work has stopped changing; the view can then hold under reduced motion. */
  protected wholeViewStill(): boolean {
    return true;
  }

  /** Draws a growing fixture into the layers' `moving` Graphics and glow pools. */
  protected abstract drawFixture(fixture: Fixture, index: number, f: FixtureFrame): void;

  /** Draws a settled fixture's still shapes and makes its pieces; the animator moves them and places its glows. */
  protected abstract settleFixture(fixture: Fixture, index: number, f: FixtureFrame): FixtureAnimator;

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const { layout, changed } = this.layouts.current(this.stroke);
    this.layout = layout;
    if (changed || this.reduced !== reducedMotion) {
      this.reduced = reducedMotion;
      this.polylineSeen = -1;
      this.held = false;
      this.releaseLines();
      if (!changed) this.settledKeys = '\u0000';
    }
    if (this.held) return this.holdStills();
    const age = strokeTime - this.stroke.startedAt;
    const f = this.frameState;
    f.age = age;
    f.worldTime = worldTime;
    f.reduced = reducedMotion;
    this.revealPolyline(layout, age, reducedMotion);
    this.beforeFixtures(f);
    const fixtures = this.fixtures(layout);
    this.settle(fixtures, age, reducedMotion, changed);
    for (const layer of this.layers) {
      if (layer.movingDrawn) layer.moving.clear();
      layer.glows.begin();
    }
    for (let i = 0; i < fixtures.length; i += 1) {
      const fixture = fixtures[i]!;
      const tau = age - fixture.bornAt;
      if (tau < 0 && !reducedMotion) continue;
      this.fill(f, fixture, tau, reducedMotion);
      const animate = this.animators[i];
      if (animate) animate(f);
      else this.drawFixture(fixture, i, f);
    }
    for (const layer of this.layers) {
      layer.glows.end();
      // An empty Graphics is neither cleared nor measured again, so a settled view leaves it alone.
      layer.movingDrawn = layer.moving.context.instructions.length > 0;
      if (layer.moving.visible !== layer.movingDrawn) layer.moving.visible = layer.movingDrawn;
    }
    this.holdLines(layout);
    this.holdStills();
    this.held = reducedMotion && this.settledCount === fixtures.length && this.wholeViewStill();
  }

  private fill(f: FixtureFrame, fixture: Fixture, tau: number, reduced: boolean): void {
    const t = this.timing(fixture);
    f.tau = tau;
    f.c = reduced ? 0 : fixtureClock(tau);
    f.a = reduced ? 1 : growthOf(tau, t.growMs);
    f.l = reduced ? 1 : lightOf(tau, t.delayMs, t.lightMs);
  }

  private revealPolyline(layout: Layout, age: number, reduced: boolean): void {
    const points = this.polyline(layout);
    if (points.length === 0) return;
    let count = points.length;
    if (!reduced) {
      count = 0;
      while (count < points.length && points[count]!.time <= age) count += 1;
    }
    if (count === this.polylineSeen) return;
    this.polylineSeen = count;
    this.releaseLines();
    const g = this.polylineLayer().line;
    g.clear();
    this.drawPolyline(g, points, count);
  }

  /** Redraws the settled fixtures when the set of them changes. */
  private settle(fixtures: readonly Fixture[], age: number, reduced: boolean, changed: boolean): void {
    let count = 0;
    for (const fixture of fixtures) if (reduced || age - fixture.bornAt >= this.settlesAt(fixture)) count += 1;
    // With the same layout the settled fixtures only ever grow in number.
    if (!changed && this.settledKeys !== '\u0000' && count === this.settledCount) return;
    let keys = '';
    for (const fixture of fixtures) {
      if (!reduced && age - fixture.bornAt < this.settlesAt(fixture)) continue;
      keys += `${fixture.x},${fixture.y},${fixture.bornAt};`;
    }
    if (keys === this.settledKeys) return;
    this.settledKeys = keys;
    this.settledCount = count;
    this.heldNodes.length = 0;
    for (const layer of this.layers) layer.clear();
    this.animators = [];
    const f = this.frameState;
    let from: LightFixture | undefined;
    fixtures.forEach((fixture, i) => {
      const tau = age - fixture.bornAt;
      if (!reduced && tau < this.settlesAt(fixture)) return;
      if (from && Math.hypot(fixture.x - from.x, fixture.y - from.y) > stretchPx) {
        for (const layer of this.layers) layer.newStretch();
        from = undefined;
      }
      from ??= fixture;
      this.fill(f, fixture, tau, reduced);
      this.animators[i] = this.settleFixture(fixture, i, f);
    });
    for (const layer of this.layers) {
      for (const node of layer.stills.children) {
        const g = node.children[0] as Graphics;
        node.visible = drawn(g);
        if (node.visible && compact(g)) this.heldNodes.push(node);
      }
      for (const g of layer.heldPieces) if (drawn(g) && compact(g)) this.heldNodes.push(g);
    }
    this.holdAgain = 2;
  }

  /**
   * Keeps the still shapes as textures at the scale they are seen at: again
   * only after a settling or once the view's scale or its being under a
   * mask changes, so that a settled frame does no work per shape.
   */
  private holdStills(): void {
    const m = this.container.worldTransform;
    const scale = insideMask(this.container) ? -1 : Math.hypot(m.a, m.b);
    if (scale === this.heldScale && this.holdAgain === 0) return;
    if (this.holdAgain > 0) this.holdAgain -= 1;
    this.heldScale = scale;
    for (const node of this.heldNodes) this.pictures.hold(node, true);
    for (const node of this.heldLines) this.pictures.hold(node, true);
  }

  /** Holds the lines once they are whole and the whole-view work has stopped. */
  private holdLines(layout: Layout): void {
    if (this.linesHeld || !this.wholeViewStill() || this.polylineSeen !== this.polyline(layout).length) return;
    this.linesHeld = true;
    for (const layer of this.layers) if (drawn(layer.line) && compact(layer.line)) this.heldLines.push(layer.lineNode);
    this.holdAgain = 2;
  }

  /** The lines are about to be drawn again: drawn directly. */
  private releaseLines(): void {
    if (!this.linesHeld) return;
    this.linesHeld = false;
    for (const node of this.heldLines) this.pictures.release(node);
    this.heldLines.length = 0;
  }

  resting(): boolean {
    return this.held;
  }

  destroy(): void {
    this.container.destroy({ children: true });
    for (const layer of this.layers) layer.glows.destroy();
  }
}
