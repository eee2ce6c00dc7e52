import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { LivingView, type AnimalFrame } from './LivingView';
import { Sparks } from './Sparks';

/**
 * One pooled creature: a container moved by position, rotation, scale and
 * alpha, holding a body drawn once and parts (wings, fins, tails) that are
 * drawn once and then only scaled, skewed or turned.
 */
export interface Flier {
  readonly root: Container;
  readonly body: Graphics;
  /** Holds the body at the root's scale undone, so that the body is kept as one texture drawn at screen px. */
  readonly still: Container;
  /** The root scale the body is held at; 0 before it is. */
  heldAt: number;
  readonly parts: Graphics[];
  /** What the shapes were last drawn for; they are drawn again only when it changes. */
  key: string | number;
  /** Smoothed values a kind keeps across frames. */
  readonly state: Record<string, number>;
}

/**
 * The scheme of the fliers and swimmers: every creature is a prebuilt shape
 * set moved as a whole; the few things that really change shape every frame
 * (flames, sprays, streaks) go into one effects layer over them, and small
 * round effects are pooled sparks.
 */
export abstract class FlierView<Layout> extends LivingView<Layout> {
  /** Between the ground and the creatures. */
  protected readonly under = new Graphics();
  protected readonly creatures = new Container();
  /** Over the creatures, cleared only when it was drawn into. */
  protected readonly fx = new Graphics();
  /** Pooled discs and rings over the creatures, placed anew each frame. */
  protected readonly sparks = new Sparks();
  protected readonly pool: Flier[] = [];
  /** Whether the stroke is still being drawn; told by the canvas. */
  protected live = false;
  private fxUsed = false;
  private underUsed = false;

  constructor(stroke: Stroke, build: (stroke: Stroke) => Layout) {
    super(stroke, build);
    this.container.addChild(this.ground, this.under, this.creatures, this.fx, this.sparks.container);
  }

  /** How far creatures, loops and effects reach past the stroke, px. */
  get reach(): number {
    return 160;
  }

  strokeLive(live: boolean): void {
    if (live !== this.live) this.rests = false;
    this.live = live;
  }

  /** The effects layer, cleared on first use in a frame. */
  protected effects(): Graphics {
    this.fxUsed = true;
    return this.fx;
  }

  /** The layer under the creatures, for effects that lie beneath them. */
  protected beneath(): Graphics {
    this.underUsed = true;
    return this.under;
  }

  protected override frameCreatures(frame: AnimalFrame): void {
    if (this.fxUsed) this.fx.clear();
    if (this.underUsed) this.under.clear();
    this.fxUsed = false;
    this.underUsed = false;
    this.sparks.begin();
    this.drawCreatures(frame);
    this.sparks.end();
    for (const f of this.pool) if (f.root.visible && f.key !== '' && this.bodyHolds(f)) this.holdBody(f);
  }

  /**
   * Whether a drawn creature's body only moves with its root, and its root is not
   * hidden and shown again from frame to frame, so that the body can be kept as one texture.
   */
  protected bodyHolds(_f: Flier): boolean {
    return true;
  }

  /** Holds a drawn body while its root's scale stays, and about even; a new scale draws it directly for a frame. */
  private holdBody(f: Flier): void {
    const k = Math.abs(f.root.scale.x) || 1;
    // A root stretched along one axis (a blade) would blur its held body across the other.
    if (Math.abs(Math.abs(f.root.scale.y) / k - 1) > 0.1) return this.pictures.release(f.still);
    if (k === f.heldAt) return this.pictures.hold(f.still, true);
    this.pictures.release(f.still);
    // Held from the next frame: one frame more before the view may rest.
    this.stirring();
    f.heldAt = k;
    f.still.scale.set(1 / k);
    f.body.scale.set(k);
  }

  /** The pooled creature i with `parts` part Graphics over its body, made on first use. */
  protected flier(i: number, parts = 0): Flier {
    while (this.pool.length <= i) {
      const root = new Container();
      const body = new Graphics();
      const still = new Container();
      still.addChild(body);
      const made: Graphics[] = [];
      for (let k = 0; k < parts; k += 1) made.push(new Graphics());
      root.addChild(still, ...made);
      this.creatures.addChild(root);
      this.pool.push({ root, body, still, heldAt: 0, parts: made, key: '', state: {} });
    }
    const f = this.pool[i]!;
    while (f.parts.length < parts) {
      const part = new Graphics();
      f.root.addChild(part);
      f.parts.push(part);
      f.key = '';
    }
    return f;
  }

  /** Whether the creature's shapes must be drawn for `key`; when so they are cleared for it. */
  protected stale(f: Flier, key: string | number): boolean {
    if (f.key === key) return false;
    f.key = key;
    this.pictures.release(f.still);
    f.body.clear();
    for (const p of f.parts) p.clear();
    return true;
  }

  /** Hides the pooled creatures from `count` on. */
  protected hideFrom(count: number): void {
    for (let i = count; i < this.pool.length; i += 1) this.pool[i]!.root.visible = false;
  }

  /** Shows creature `f` at a presence, or hides it when it has none; true when shown. */
  protected show(f: Flier, presence: number): boolean {
    f.root.visible = presence > 0;
    f.root.alpha = presence;
    return presence > 0;
  }

  protected drawGround(_g: Graphics, _frame: AnimalFrame): void {}
}
