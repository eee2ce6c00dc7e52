import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import { presenceOf, revealedCount } from './motion';
import { WetReadings } from './WetReadings';

/** What every pooled creature keeps across frames: its Graphics. */
export interface CreatureState {
  readonly shape: Graphics;
}

/** One frame's clocks as the kinds read them. */
export interface AnimalFrame {
  /** Stroke ms since the stroke's start. */
  readonly elapsed: number;
  /** World time, s. */
  readonly t: number;
  /** The frame step, s: 0 on the first update, at most 0.1. */
  readonly dt: number;
  readonly reduced: boolean;
  /** Points revealed so far. */
  readonly revealed: number;
}

/**
 * The scheme every animal shares: the layout is rebuilt when the point
 * count changes; the ground layer (prints, trails) lies below a pool of
 * creatures that only grows, and is drawn again only with new points or a
 * changed wetness reading; a kind either redraws its creature's Graphics or
 * poses a rig of parts drawn once (`shown`); records beyond the layout's
 * count are hidden.
 */
export abstract class AnimalView<Layout, State extends CreatureState> implements CreationView {
  readonly container = new Container();
  /** Creatures, their leaps, arcs and tracks stay this close to the stroke, px. */
  get reach(): number {
    return 140;
  }
  /** Prints and trails, below the creatures. */
  protected readonly ground = new Graphics();
  protected environmentOf: Environment | null = null;
  protected layout: Layout;
  protected readonly pool: State[] = [];
  private pointCount = -1;
  private last: number | undefined;
  /** What the ground was last drawn for: points shown, reduced motion, the wetness look. */
  private groundRevealed = -1;
  private groundReduced = false;
  private groundLook = -1;
  private readonly wet = new WetReadings();
  private noting = false;
  private readonly readMoisture = (x: number, y: number): number => this.wetness(x, y);
  private readonly frameNow = { elapsed: 0, t: 0, dt: 0, reduced: false, revealed: 0 };
  /** Some creature was still fading in during the last update. */
  private fading = false;
  private rests = false;

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
    this.container.addChild(this.ground);
  }

  environment(env: Environment): void {
    this.environmentOf = env;
    this.rests = false;
    this.groundRevealed = -1;
  }

  /** Under reduced motion, once every creature has faded in on the whole stroke, the picture holds. */
  resting(): boolean {
    return this.rests;
  }

  /** A creature's presence `age` ms after its birth, faded in over `fadeMs`. */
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
    // Prints change only with new points and the ground's wetness, which is looked at twice a second.
    const look = this.environmentOf ? Math.floor(elapsed / 500) : -1;
    const lookedAgain = look !== this.groundLook;
    this.groundLook = look;
    if (this.groundMoves() || frame.revealed !== this.groundRevealed || reducedMotion !== this.groundReduced || (lookedAgain && this.wet.changed(this.readMoisture))) {
      this.groundRevealed = frame.revealed;
      this.groundReduced = reducedMotion;
      this.ground.clear();
      this.wet.reset();
      this.noting = true;
      this.drawGround(this.ground, frame);
      this.noting = false;
    }
    this.fading = false;
    this.drawCreatures(frame);
    this.rests = reducedMotion && !this.fading && frame.revealed === this.stroke.points.length;
  }

  /** The pooled record of creature i, made (and put over the others) on first use. */
  protected creature(i: number): State {
    while (this.pool.length <= i) {
      const state = this.makeState(new Graphics());
      this.container.addChild(this.shown(state));
      this.pool.push(state);
    }
    return this.pool[i]!;
  }

  /** Hides the pooled records from `count` on. */
  protected hideFrom(count: number): void {
    for (let i = count; i < this.pool.length; i += 1) this.shown(this.pool[i]!).visible = false;
  }

  /** Puts the creatures back in the container from the last to the first, so the leader is drawn in front. */
  protected leaderInFront(count: number): void {
    for (let i = Math.min(count, this.pool.length) - 1; i >= 0; i -= 1) this.container.addChild(this.shown(this.pool[i]!));
  }

  /** Whether the ground layer changes every frame (dust that twinkles). */
  protected groundMoves(): boolean {
    return false;
  }

  /** What shows a creature in the container: its Graphics, or a kind's rig of parts round it. */
  protected shown(state: State): Container {
    return state.shape;
  }

  protected abstract makeState(shape: Graphics): State;
  protected abstract drawGround(g: Graphics, frame: AnimalFrame): void;
  protected abstract drawCreatures(frame: AnimalFrame): void;

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
