import { Container, GraphicsContext } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { finalElapsedMs } from './groundScheme';
import { GroundView, type GroundTiming } from './GroundView';

/**
 * How often the touches are built again while the stroke is painted, ms: a
 * touch shows only once its item has come to rest, long after it is laid, so
 * a new item's touch may wait this long.
 */
const touchRebuildMs = 100;

/** A living touch of one item: display objects drawn once, moved each frame. */
export interface Touch {
  /** Elapsed stroke ms from which it shows: its item has come to rest by then. */
  readonly from: number;
  readonly node: Container;
  /**
   * Moves it to elapsed seconds s (0 under reduced motion) by place, scale
   * and alpha alone; it allocates nothing.
   */
  move(s: number, reduced: boolean): void;
}

/**
 * A stone whose living touches (glints, sheens, drips) are display objects
 * drawn once per layout and environment and then moved by their transforms
 * and alphas, so a settled stroke calls no Graphics drawing per frame. The
 * `live` layer is left for touches that only play while the stroke grows.
 */
export abstract class SettledTouchesView<Layout extends GroundTiming> extends GroundView<Layout> {
  /** A render group of its own, so touches winking in and out leave the layer's drawing alone. */
  private readonly touchNode = new Container({ isRenderGroup: true });
  private settledTouches: Touch[] = [];
  /** What the touches were built for: point count and environment version. */
  private touchPoints = -1;
  private touchVersion = -1;
  /** Elapsed stroke ms the touches were last built at. */
  private touchBuiltAt = Number.NEGATIVE_INFINITY;
  /** What the scheme last ran for once settled; it is skipped while nothing changes. */
  private seenPoints = -1;
  private seenVersion = -1;
  private seenReduced: boolean | undefined;
  private held = false;
  private livePlayed = false;
  /** Whether display objects of the still parts keep moving once settled (`moveStill`). */
  protected stillMoves = false;
  /** Shapes the touches share, freed with them. */
  private contexts: GraphicsContext[] = [];

  constructor(stroke: Stroke, build: (stroke: Stroke) => Layout) {
    super(stroke, build);
    this.container.addChild(this.touchNode);
  }

  /** The living touches of the current layout, built at the current wetness. */
  protected abstract buildSettledTouches(): Touch[];

  /**
   * Elapsed stroke ms until which the kind draws passing touches (a landing
   * ring) on `live`, at least one live step past their end, since a settled
   * `live` is drawn at its step's time; none by default.
   */
  protected liveUntil(): number {
    return Number.NEGATIVE_INFINITY;
  }

  /** Moves display objects the still parts made (glows faded by alpha) to elapsed e ms and s seconds. */
  protected moveStill(_e: number, _s: number, _reduced: boolean): void {}

  /** A shape traced once for several touches to show, freed with the touches. */
  protected sharedShape(draw: (c: GraphicsContext) => void): GraphicsContext {
    const c = new GraphicsContext();
    draw(c);
    this.contexts.push(c);
    return c;
  }

  override update(strokeTime: number, worldTime: number, reducedMotion: boolean): void {
    const points = this.stroke.points.length;
    const version = this.environmentVersion;
    const elapsed = strokeTime - this.stroke.startedAt;
    const playing = !reducedMotion && elapsed < this.liveUntil();
    // The frame after the passing touches end draws them once more: empty.
    const drawsLive = playing || this.livePlayed;
    if (drawsLive || !this.isSettled || points !== this.seenPoints || version !== this.seenVersion || reducedMotion !== this.seenReduced) {
      this.moves = drawsLive;
      super.update(strokeTime, worldTime, reducedMotion);
      this.seenPoints = points;
      this.seenVersion = version;
      this.seenReduced = reducedMotion;
    } else this.followHeld();
    this.livePlayed = playing;
    // While the stroke is painted its touches are built again at most once per `touchRebuildMs`: items laid earlier keep their place.
    const due = this.isSettled || reducedMotion || !(elapsed < this.touchBuiltAt + touchRebuildMs);
    if ((points !== this.touchPoints && due) || version !== this.touchVersion) {
      this.touchBuiltAt = elapsed;
      this.touchPoints = points;
      this.touchVersion = version;
      this.freeTouches();
      this.settledTouches = this.buildSettledTouches();
      for (const t of this.settledTouches) this.touchNode.addChild(t.node);
    }
    const e = reducedMotion && this.finalWhenReduced ? finalElapsedMs : elapsed;
    const s = reducedMotion ? 0 : elapsed / 1000;
    for (let i = 0; i < this.settledTouches.length; i += 1) {
      const t = this.settledTouches[i]!;
      const on = e >= t.from;
      t.node.visible = on;
      if (on) t.move(s, reducedMotion);
    }
    this.moveStill(e, s, reducedMotion);
    this.held = reducedMotion && this.isSettled;
  }

  private freeTouches(): void {
    for (const t of this.settledTouches) t.node.destroy({ children: true });
    for (const c of this.contexts) c.destroy();
    this.settledTouches = [];
    this.contexts = [];
  }

  /** Settled, it rests under reduced motion or when nothing of it moves. */
  override resting(): boolean {
    return this.isSettled && (this.held || (this.settledTouches.length === 0 && !this.stillMoves));
  }

  override destroy(): void {
    this.freeTouches();
    super.destroy();
  }
}
