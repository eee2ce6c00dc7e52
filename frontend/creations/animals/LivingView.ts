import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment } from '../contract/CreationView';
import { presenceOf, revealedCount } from './motion';
import { newSample } from '../../model/pointAtDistance';
import { newPlay } from './script';
import { WetReadings } from './WetReadings';
import { HeldPictures } from '../drawing/HeldPicture';

/** A ground whose box covers at most this many px² is held as one texture once the stroke has shown; a larger one is drawn directly. */
const heldGroundArea = 200 * 200;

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
 * What every animal view shares: the layout is rebuilt when the point count
 * changes; a ground layer (prints, trails, pools) is drawn again only with
 * new points, the kind's stamp, or a changed wetness reading, which is looked
 * at twice a second; under reduced motion, once every creature has faded in
 * on the whole stroke, the picture holds. The kinds draw their creatures in
 * `drawCreatures`, reading scripts and the stroke into the buffers held here.
 */
export abstract class LivingView<Layout> implements CreationView {
  readonly container = new Container();
  /** Prints and trails, below the creatures. */
  protected readonly ground = new Graphics();
  protected environmentOf: Environment | null = null;
  protected layout: Layout;
  /** Buffers a frame reads the stroke and the scripts into, so that a settled frame allocates nothing. */
  protected readonly here = newSample();
  protected readonly there = newSample();
  protected readonly playNow = newPlay();
  protected readonly playScratch = newPlay();
  /** Whether the picture holds; a scheme clears it when something it rests on changes. */
  protected rests = false;
  /** The kind's parts that only move once grown, each kept as a texture; the ground when it is compact. */
  protected readonly pictures = new HeldPictures(1);
  private pointCount: number;
  private last: number | undefined;
  /** What the ground was last drawn for: points shown, reduced motion, the wetness look, the kind's stamp. */
  private groundRevealed = -1;
  private groundReduced = false;
  private groundLook = -1;
  private groundStamped = Number.NaN;
  /** Whether the ground is drawn for the whole stroke and compact enough to hold. */
  private groundHeld = false;
  private readonly wet = new WetReadings();
  private noting = false;
  private readonly readMoisture = (x: number, y: number): number => this.wetness(x, y);
  private readonly frameNow = { elapsed: 0, t: 0, dt: 0, reduced: false, revealed: 0 };
  /** Some creature was still fading in, or something else still changing, during the last update. */
  private fading = false;

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
  }

  environment(env: Environment): void {
    this.environmentOf = env;
    this.rests = false;
    this.groundRevealed = -1;
  }

  resting(): boolean {
    return this.rests;
  }

  /** A creature's presence `age` ms after its birth, faded in over `fadeMs`. */
  protected presence(age: number, fadeMs: number): number {
    const presence = presenceOf(age, fadeMs);
    if (presence < 1) this.fading = true;
    return presence;
  }

  /** Keeps the view from resting this frame (something still changes under reduced motion). */
  protected stirring(): void {
    this.fading = true;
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
    const look = this.environmentOf ? Math.floor(elapsed / 500) : -1;
    const lookedAgain = look !== this.groundLook;
    this.groundLook = look;
    const stamp = this.groundStamp(frame);
    if (
      this.groundMoves() ||
      frame.revealed !== this.groundRevealed ||
      reducedMotion !== this.groundReduced ||
      stamp !== this.groundStamped ||
      (lookedAgain && this.wet.changed(this.readMoisture))
    ) {
      this.groundRevealed = frame.revealed;
      this.groundReduced = reducedMotion;
      this.groundStamped = stamp;
      this.pictures.release(this.ground);
      this.ground.clear();
      this.wet.reset();
      this.noting = true;
      this.drawGround(this.ground, frame);
      this.noting = false;
      const box = this.ground.getLocalBounds();
      // A ground drawn anew every frame would be drawn into its texture every frame.
      this.groundHeld = !this.groundMoves() && frame.revealed === this.stroke.points.length && box.width * box.height <= heldGroundArea;
    }
    this.pictures.hold(this.ground, this.groundHeld);
    this.fading = false;
    this.frameCreatures(frame);
    this.rests = reducedMotion && !this.fading && frame.revealed === this.stroke.points.length;
  }

  /** Whether the ground layer changes every frame (dust that twinkles). */
  protected groundMoves(): boolean {
    return false;
  }

  /** What else the ground's picture depends on (posts that have shown up); it is redrawn when this changes. */
  protected groundStamp(_frame: AnimalFrame): number {
    return 0;
  }

  /** Draws the frame's creatures; a scheme may wrap what it shares round the kind's drawing. */
  protected frameCreatures(frame: AnimalFrame): void {
    this.drawCreatures(frame);
  }

  protected abstract drawGround(g: Graphics, frame: AnimalFrame): void;
  protected abstract drawCreatures(frame: AnimalFrame): void;

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
