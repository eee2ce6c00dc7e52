import { Container, Graphics } from 'pixi.js';
import { clamp } from '../../model/clamp';
import type { Stroke } from '../../model/Stroke';
import type { CreationView, Environment, WindVector } from '../contract/CreationView';
import { finalElapsedMs } from './groundScheme';
import { HeldTiles } from './HeldTiles';

/** Where a moving item is drawn: place px, angle rad, alpha, narrowing across (0 to 1), lift 0 to 1. */
export interface LitterPose {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly alpha: number;
  readonly narrow: number;
  readonly lift: number;
}

/** A pose a view fills in again every frame. */
export type PoseBuffer = { -readonly [K in keyof LitterPose]: LitterPose[K] };

export const freshPose = (): PoseBuffer => ({ x: 0, y: 0, angle: 0, alpha: 1, narrow: 1, lift: 0 });

/** Fills a pose buffer and answers it. */
export function setPose(out: PoseBuffer, x: number, y: number, angle: number, alpha: number, narrow: number, lift: number): PoseBuffer {
  out.x = x;
  out.y = y;
  out.angle = angle;
  out.alpha = alpha;
  out.narrow = narrow;
  out.lift = lift;
  return out;
}

/** An item of litter: where it rests, px, its size px, and when it is born, ms. */
export interface LitterItem {
  readonly x: number;
  readonly y: number;
  readonly angle: number;
  readonly size: number;
  readonly born: number;
}

export interface LitterTiming<Item> {
  readonly items: readonly Item[];
  readonly settlesAt: number;
}

const still: WindVector = { x: 0, y: 0 };

/** An item's shadow lies down and to the right of it, further the higher it is lifted (0 to 1), px. */
const shadowX = (item: LitterItem, lift: number) => item.size * (0.14 + 0.5 * lift);
const shadowY = (item: LitterItem, lift: number) => item.size * (0.18 + 0.8 * lift);

interface Mover {
  readonly node: Container;
  readonly shadow: Graphics;
  readonly body: Graphics;
  wetness: number;
}

/**
 * Litter that falls and comes to rest. Resting items are drawn together into
 * one Graphics, redrawn only when their number changes; a moving item has a
 * node of its own, painted once, that moves by its position, rotation, scale
 * and alpha alone.
 */
export abstract class LitterView<Item extends LitterItem, Layout extends LitterTiming<Item>> implements CreationView {
  readonly container = new Container();
  readonly reach = 160;
  protected layout: Layout;
  protected env: Environment | undefined;
  private readonly rested = new Graphics();
  /** The resting items, once every item is born, shown as held tiles instead of `rested`. */
  private readonly restedTiles = new HeldTiles();
  private readonly moving = new Container();
  private readonly movers = new Map<Item, Mover>();
  private pointCount: number;
  private restKey = '';
  private envVersion = 0;
  private still = false;
  private added = false;
  /** Buffers reused every frame, so that a settled frame makes nothing. */
  private readonly pose = freshPose();
  private readonly restingItems: Item[] = [];
  private readonly seenItems = new Set<Item>();
  private restCount = -1;
  private restEnv = -1;
  private restReduced: boolean | undefined;

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
  ) {
    this.layout = build(stroke);
    this.pointCount = stroke.points.length;
    this.container.addChild(this.rested, this.restedTiles.node, this.moving);
  }

  environment(env: Environment): void {
    this.env = env;
    this.envVersion += 1;
  }

  /** The wetness the whole stroke is coloured by: the moisture at its middle item. */
  protected wetness(): number {
    const mid = this.layout.items[Math.floor(this.layout.items.length / 2)];
    return this.env && mid ? clamp(this.env.moisture(mid.x, mid.y)) : 0;
  }

  protected windAt(item: Item, world: number, reduced: boolean): WindVector {
    return reduced || !this.env ? still : this.env.wind(item.x, item.y, world);
  }

  /** Fills `out` with the item's pose at elapsed e ms and world seconds, or answers none when it lies at rest. */
  protected abstract poseAt(item: Item, e: number, world: number, wind: WindVector, out: PoseBuffer): LitterPose | undefined;

  /** Draws the item into g at a pose; `shadow` draws its shadow alone. */
  protected abstract paint(g: Graphics, item: Item, pose: LitterPose, wetness: number, shadow: boolean): void;

  update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    if (this.stroke.points.length !== this.pointCount) {
      this.pointCount = this.stroke.points.length;
      this.layout = this.build(this.stroke);
      for (const m of this.movers.values()) m.node.destroy({ children: true });
      this.movers.clear();
      this.restKey = '';
    }
    const elapsed = strokeTime - this.stroke.startedAt;
    const e = reducedMotion ? finalElapsedMs : elapsed;
    const w = this.wetness();
    const resting = this.restingItems;
    const seen = this.seenItems;
    resting.length = 0;
    seen.clear();
    let waiting = false;
    this.added = false;
    for (const item of this.layout.items) {
      if (elapsed < item.born) {
        waiting = true;
        continue;
      }
      const pose = reducedMotion ? undefined : this.poseAt(item, e, worldTime, this.windAt(item, worldTime, reducedMotion), this.pose);
      if (!pose) {
        resting.push(item);
        continue;
      }
      seen.add(item);
      this.place(item, pose, w);
    }
    for (const [item, m] of this.movers) {
      if (seen.has(item)) continue;
      m.node.destroy({ children: true });
      this.movers.delete(item);
    }
    // Moving items are drawn in the layout's order, however they started to move.
    if (this.added)
      for (const item of this.layout.items) {
        const m = this.movers.get(item);
        if (m) this.moving.addChild(m.node);
      }
    if (resting.length !== this.restCount || this.envVersion !== this.restEnv || reducedMotion !== this.restReduced) {
      this.restCount = resting.length;
      this.restEnv = this.envVersion;
      this.restReduced = reducedMotion;
      this.restedTiles.drop();
      this.rested.visible = true;
      const g = this.rested.clear();
      for (const item of resting) {
        const at = { x: item.x, y: item.y, angle: item.angle, alpha: 1, narrow: 1, lift: 0 };
        this.paint(g, item, { ...at, x: item.x + shadowX(item, 0), y: item.y + shadowY(item, 0) }, w, true);
        this.paint(g, item, at, w, false);
      }
    }
    this.restedTiles.follow();
    // Once every item is born the resting ones are kept as textures, held anew whenever one more comes to rest.
    if (!waiting && this.rested.visible && this.restedTiles.count === 0 && resting.length > 0) {
      this.restedTiles.hold(this.rested.context);
      this.rested.visible = this.restedTiles.count === 0;
    }
    this.still = !waiting && this.movers.size === 0;
  }

  private place(item: Item, pose: LitterPose, w: number): void {
    let m = this.movers.get(item);
    if (!m || Math.abs(m.wetness - w) > 0.02) {
      m?.node.destroy({ children: true });
      const node = new Container();
      const shadow = new Graphics();
      const body = new Graphics();
      const origin = { x: 0, y: 0, angle: 0, alpha: 1, narrow: 1, lift: 0 };
      this.paint(shadow, item, origin, w, true);
      this.paint(body, item, origin, w, false);
      node.addChild(shadow, body);
      this.moving.addChild(node);
      m = { node, shadow, body, wetness: w };
      this.added = true;
      this.movers.set(item, m);
    }
    const grow = 1 + 0.12 * pose.lift;
    m.node.position.set(pose.x, pose.y);
    m.node.alpha = pose.alpha;
    m.body.rotation = pose.angle;
    m.body.scale.set(grow, grow * pose.narrow);
    m.shadow.rotation = pose.angle;
    m.shadow.scale.set(grow, grow * pose.narrow);
    m.shadow.position.set(shadowX(item, pose.lift), shadowY(item, pose.lift));
    m.shadow.alpha = (0.12 - 0.05 * pose.lift) / 0.12;
  }

  resting(): boolean {
    return this.still;
  }

  destroy(): void {
    this.movers.clear();
    this.container.destroy({ children: true });
  }
}
