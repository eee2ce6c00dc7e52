import { Container, type Graphics } from 'pixi.js';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import type { CreationView, Environment, WindVector } from '../contract/CreationView';
import { HeldPictures } from '../drawing/HeldPicture';
import { SwellPictures } from './SwellPictures';

export const noWind: WindVector = { x: 0, y: 0 };

/** Wetness at a point: 0 until an environment has been received. */
export function moistureAt(env: Environment | undefined, x: number, y: number): number {
  return env ? env.moisture(x, y) : 0;
}

/** The wind at a point, none without an environment or under reduced motion. */
export function windAt(env: Environment | undefined, x: number, y: number, worldTime: number, reduced: boolean): WindVector {
  return env && !reduced ? env.wind(x, y, worldTime) : noWind;
}

/** Eases a wetness toward its target at 1.5 per second, or jumps there under reduced motion. */
export function easeWet(wet: number, target: number, dt: number, reduced: boolean): number {
  return reduced ? target : wet + (target - wet) * Math.min(1, 1.5 * dt);
}

/** The points (or knots) reached `lag` ms ago at `age`: how many from the start. */
export function revealedCount(points: readonly Pick<StrokePoint, 'time'>[], age: number, lag: number): number {
  let n = 0;
  while (n < points.length && points[n]!.time + lag <= age) n += 1;
  return n;
}

/** Keeps a list as long as `length`, filling new entries with `make(i)`. */
export function grow<T>(list: T[], length: number, make: (i: number) => T): T[] {
  while (list.length < length) list.push(make(list.length));
  return list;
}

/**
 * What every plant view shares: the stroke clock (age and the integration
 * step), the layout rebuilt when the point count changes, and the container.
 */
export abstract class PlantView<Layout> implements CreationView {
  readonly container = new Container();
  /** How far the plant reaches past its stroke's points, px. */
  abstract readonly reach: number;
  protected layout: Layout;
  protected pointCount: number;
  /** Stroke ms since the stroke began. */
  protected age = 0;
  /** Seconds since the last update, at most 0.1; 0 on the first. */
  protected dt = 0;
  private last: number | undefined;
  /** Set by a kind once its picture stays as it is until something changes. */
  protected still = false;
  /** Grown parts that hold still in their own frame, kept as textures. */
  protected readonly pictures = new HeldPictures(1);
  /** Grown parts that swell by scale as they wet, kept at the resolution of the swell they head for. */
  protected readonly swells = new SwellPictures();
  /** Graphics that are hidden while they hold nothing, so an empty one never counts at the origin. */
  private readonly layers: Graphics[] = [];

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
  }

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    this.age = strokeTime - this.stroke.startedAt;
    this.dt = this.last === undefined ? 0 : Math.min(0.1, Math.max(0, (strokeTime - this.last) / 1000));
    const first = this.last === undefined;
    this.last = strokeTime;
    let changed = first;
    if (this.stroke.points.length !== this.pointCount) {
      const before = this.layout;
      this.layout = this.build(this.stroke);
      this.pointCount = this.stroke.points.length;
      this.relaid(before);
      changed = true;
    }
    this.draw(worldTime, reducedMotion, changed);
    for (const g of this.layers) g.visible = g.context.instructions.length > 0;
  }

  /** Adds graphics to the container, each shown only while it holds something. */
  protected addLayers(...layers: Graphics[]): void {
    for (const g of layers) {
      g.visible = false;
      this.layers.push(g);
      this.container.addChild(g);
    }
  }

  /** After a rebuild of the layout; `before` is the previous one. */
  protected relaid(_before: Layout): void {}

  /** Draws the frame; `changed` on the first frame and after a rebuild. */
  protected abstract draw(worldTime: number, reduced: boolean, changed: boolean): void;

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.container.destroy({ children: true });
  }
}
