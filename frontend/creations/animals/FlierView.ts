import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import type { AnimalFrame } from './AnimalView';
import { presenceOf, revealedCount } from './motion';
import { Sparks } from './Sparks';
import { WetReadings } from './WetReadings';

/**
 * One pooled creature: a container moved by position, rotation, scale and
 * alpha, holding a body drawn once and parts (wings, fins, tails) that are
 * drawn once and then only scaled, skewed or turned.
 */
export interface Flier {
  readonly root: Container;
  readonly body: Graphics;
  readonly parts: Graphics[];
  /** What the shapes were last drawn for; they are drawn again only when it changes. */
  key: string | number;
  /** Smoothed values a kind keeps across frames. */
  readonly state: Record<string, number>;
}

/**
 * The scheme of the fliers and swimmers: the layout is rebuilt when the point
 * count changes; a ground layer (pools, trails, dots) is redrawn only when more
 * of the stroke shows or its wetness is read again; every creature is a
 * prebuilt shape set moved as a whole; the few things that really change shape
 * every frame (flames, sprays, streaks) go into one effects layer over them.
 */
export abstract class FlierView<Layout> implements CreationView {
  readonly container = new Container();
  protected readonly ground = new Graphics();
  /** Between the ground and the creatures. */
  protected readonly under = new Graphics();
  protected readonly creatures = new Container();
  /** Over the creatures, cleared only when it was drawn into. */
  protected readonly fx = new Graphics();
  /** Pooled discs and rings over the creatures, placed anew each frame. */
  protected readonly sparks = new Sparks();
  protected environmentOf: Environment | null = null;
  protected layout: Layout;
  protected readonly pool: Flier[] = [];
  /** Whether the stroke is still being drawn; told by the canvas. */
  protected live = false;
  private pointCount: number;
  private last: number | undefined;
  /** What the ground was last drawn for: points shown, reduced motion, the wetness look, the kind's stamp. */
  private groundRevealed = -1;
  private groundReduced = false;
  private groundLook = -1;
  private groundStamped = Number.NaN;
  private readonly wet = new WetReadings();
  private noting = false;
  private readonly readMoisture = (x: number, y: number): number => this.wetness(x, y);
  private readonly frameNow = { elapsed: 0, t: 0, dt: 0, reduced: false, revealed: 0 };
  private fading = false;
  private rests = false;
  private fxUsed = false;
  private underUsed = false;

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
    this.container.addChild(this.ground, this.under, this.creatures, this.fx, this.sparks.container);
  }

  /** How far creatures, loops and effects reach past the stroke, px. */
  get reach(): number {
    return 160;
  }

  environment(env: Environment): void {
    this.environmentOf = env;
    this.rests = false;
    this.groundRevealed = -1;
  }

  strokeLive(live: boolean): void {
    if (live !== this.live) this.rests = false;
    this.live = live;
  }

  resting(): boolean {
    return this.rests;
  }

  protected presence(age: number, fadeMs: number): number {
    const presence = presenceOf(age, fadeMs);
    if (presence < 1) this.fading = true;
    return presence;
  }

  /** Wetness 0 to 1 at a world point; 0 before any environment came. */
  protected moisture(x: number, y: number): number {
    const m = this.wetness(x, y);
    if (this.noting) this.wet.note(x, y, m);
    return m;
  }

  private wetness(x: number, y: number): number {
    return this.environmentOf ? clamp(this.environmentOf.moisture(x, y)) : 0;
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

  /** Keeps the view from resting this frame (something still changes under reduced motion). */
  protected stirring(): void {
    this.fading = true;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    if (this.stroke.points.length !== this.pointCount) {
      this.pointCount = this.stroke.points.length;
      this.layout = this.build(this.stroke);
      this.rests = false;
    }
    if (this.rests && reducedMotion) {
      this.last = strokeTime;
      return;
    }
    const dt = this.last === undefined ? 0 : Math.min(0.1, Math.max(0, (strokeTime - this.last) / 1000));
    this.last = strokeTime;
    const elapsed = strokeTime - this.stroke.startedAt;
    const frame = this.frameNow;
    frame.elapsed = elapsed;
    frame.t = worldTime;
    frame.dt = dt;
    frame.reduced = reducedMotion;
    frame.revealed = revealedCount(this.stroke.points, elapsed);
    // The ground changes with new points, the kind's stamp and the wetness, which is looked at twice a second.
    const look = this.environmentOf ? Math.floor(elapsed / 500) : -1;
    const lookedAgain = look !== this.groundLook;
    this.groundLook = look;
    const stamp = this.groundStamp(frame);
    if (frame.revealed !== this.groundRevealed || reducedMotion !== this.groundReduced || stamp !== this.groundStamped || (lookedAgain && this.wet.changed(this.readMoisture))) {
      this.groundRevealed = frame.revealed;
      this.groundReduced = reducedMotion;
      this.groundStamped = stamp;
      this.ground.clear();
      this.wet.reset();
      this.noting = true;
      this.drawGround(this.ground, frame);
      this.noting = false;
    }
    if (this.fxUsed) this.fx.clear();
    if (this.underUsed) this.under.clear();
    this.fxUsed = false;
    this.underUsed = false;
    this.fading = false;
    this.sparks.begin();
    this.drawCreatures(frame);
    this.sparks.end();
    this.rests = reducedMotion && !this.fading && frame.revealed === this.stroke.points.length;
  }

  /** The pooled creature i with `parts` part Graphics over its body, made on first use. */
  protected flier(i: number, parts = 0): Flier {
    while (this.pool.length <= i) {
      const root = new Container();
      const body = new Graphics();
      const made: Graphics[] = [];
      for (let k = 0; k < parts; k += 1) made.push(new Graphics());
      root.addChild(body, ...made);
      this.creatures.addChild(root);
      this.pool.push({ root, body, parts: made, key: '', state: {} });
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

  /** What else the ground's picture depends on (posts that have shown up); it is redrawn when this changes. */
  protected groundStamp(_frame: AnimalFrame): number {
    return 0;
  }

  protected drawGround(_g: Graphics, _frame: AnimalFrame): void {}
  protected abstract drawCreatures(frame: AnimalFrame): void;

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
