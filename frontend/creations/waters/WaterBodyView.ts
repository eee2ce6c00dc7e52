import { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import type { CreationView } from '../contract/CreationView';
import { joinMovingParts, type MovingPartsHandle } from '../drawing/MovingParts';
import { drawingSpreads } from '../drawing/partReach';
import type { MovingPart } from '../drawing/movingPart';
import { hideWhenEmpty } from './hideWhenEmpty';
import { movingLayer, redrawnLayer } from './movingLayer';
import { StillLayer } from './StillLayer';

/** Growth and settling of a water body, ms. */
export interface BodyTiming {
  /** The body is still changing until this stroke time, ms after the start. */
  readonly settlesAt: number;
}

/**
 * The scheme every water body shares: the layout is rebuilt when the point
 * count changes; the body is redrawn until it settles and then kept as a
 * picture drawn once (StillLayer);
 * the moving details are drawn on top, by default cleared and redrawn every
 * frame. A kind that builds its details once and animates them by alpha and
 * position sets `detailsEachFrame` to false and clears what it redraws itself.
 * Once settled, a kind that can say how its details move as a function of
 * time (`settledParts`) hands them to its layer's shared batch and draws
 * nothing more per frame, until the stroke or the motion setting changes or
 * the view comes under a filter or a mask.
 */
export abstract class WaterBodyView<Layout extends BodyTiming> implements CreationView {
  readonly container = new Container();
  /** Every body, its banks, reeds and lights stay this close to the stroke, px; the picture is a function of time. */
  readonly reach = 120;
  protected readonly body = new Graphics();
  private readonly bodyLayer: StillLayer;
  /** Everything that moves, over the body; each kind adds its moving parts here. */
  protected readonly moving = movingLayer();
  /** The moving shapes that change their outline; redrawn every frame. */
  protected readonly details = new Graphics();
  /** The render group that holds only `details`; the kinds put it in `moving`. */
  protected readonly detailsLayer = redrawnLayer(this.details);
  protected layout: Layout;
  private pointCount = -1;
  private settled = false;
  private settledMotion: boolean | undefined;
  private shownCache: { readonly source: readonly unknown[]; readonly list: readonly unknown[] } | undefined;
  protected detailsEachFrame = true;
  /** The details in the layer's batch, while settled. */
  private parts: MovingPartsHandle | undefined;

  constructor(
    protected readonly stroke: Stroke,
    private readonly build: (stroke: Stroke) => Layout,
    cacheBody = true,
  ) {
    this.bodyLayer = new StillLayer(cacheBody);
    this.layout = build(stroke);
    // Packed with its render group's other shapes rather than given buffers of its own each time it is redrawn.
    this.body.context.batchMode = 'batch';
    this.bodyLayer.content.addChild(this.body);
    this.container.addChild(this.bodyLayer.node, this.moving);
    this.moving.addChild(this.detailsLayer);
    drawingSpreads(this.container, true);
  }

  update(strokeTime: number, _worldTime: number, reducedMotion: boolean): void {
    const r = strokeTime - this.stroke.startedAt;
    if (this.stroke.points.length !== this.pointCount) {
      this.pointCount = this.stroke.points.length;
      this.layout = this.build(this.stroke);
      this.settled = false;
      this.leaveBatch();
    }
    if (this.settledMotion !== reducedMotion) {
      // Kinds that show their final state under reduced motion redraw once.
      this.settledMotion = reducedMotion;
      this.settled = false;
      this.leaveBatch();
    }
    // Until settled the body grows: the layer's batches must not draw parts of earlier strokes after it.
    drawingSpreads(this.container, !this.settled);
    const a = reducedMotion ? 0 : r / 1000;
    if (this.parts) {
      if (this.parts.tick(a)) {
        this.bodyLayer.settle();
        return;
      }
      // Now under a filter or a mask: the details are drawn here again.
      this.leaveBatch();
      this.settled = false;
    }
    const bodyChanged = !this.settled;
    if (bodyChanged) {
      this.bodyLayer.grow();
      // An empty body is left as it is: clearing it again would have the renderer pack it anew.
      if (this.body.context.instructions.length > 0) this.body.clear();
      this.drawBody(r, reducedMotion);
      // Every kind draws its body's shapes with some size, so a body that drew anything shows it: no need to measure it each frame.
      this.body.visible = this.body.context.instructions.length > 0;
      if (r > this.layout.settlesAt) this.settled = true;
    }
    if (this.settled) this.bodyLayer.settle();
    if (this.detailsEachFrame) this.details.clear();
    this.drawDetails(r, a, reducedMotion, bodyChanged);
    hideWhenEmpty(this.details, this.detailsLayer);
    if (this.settled) this.joinBatch(r, a, reducedMotion);
    drawingSpreads(this.container, !this.settled);
  }

  private joinBatch(r: number, a: number, reducedMotion: boolean): void {
    const parts = this.settledParts(r, reducedMotion);
    if (!parts) return;
    this.parts = joinMovingParts(this.container, parts, a);
    if (this.parts) this.moving.visible = false;
  }

  private leaveBatch(): void {
    if (!this.parts) return;
    this.parts.leave();
    this.parts = undefined;
    this.moving.visible = true;
  }

  /** Whether the details are drawn by the layer's batch. */
  get batched(): boolean {
    return this.parts !== undefined;
  }

  /**
   * The details of the settled body at elapsed time r (ms) as parts that move
   * by themselves; none while some still change in ways a part cannot (the
   * view keeps drawing them), or for a kind that draws them itself.
   */
  protected settledParts(_r: number, _reducedMotion: boolean): readonly MovingPart[] | undefined {
    return undefined;
  }

  /** Only a settled body under reduced motion holds still; otherwise its lights move. */
  resting(): boolean {
    return this.settled && this.settledMotion === true;
  }

  /** A settled body in motion whose details a batch draws on its layer's clock needs no update. */
  animates(): boolean {
    return this.settled && this.settledMotion === false && this.detailsRunAlone();
  }

  /** Whether a batch draws every moving detail with no update; a kind with batched details of its own says so. */
  protected detailsRunAlone(): boolean {
    return this.parts?.runsAlone() ?? false;
  }

  /** Whether the body has stopped changing. */
  get isSettled(): boolean {
    return this.settled;
  }

  /** The samples shown at elapsed time r (ms): those reached `lagMs` ago; kept while settled. */
  protected shownSamples<T extends { readonly time: number }>(samples: readonly T[], r: number, lagMs: number): T[] {
    const cache = this.shownCache;
    if (cache?.source === samples) {
      if (this.settled) return cache.list as T[];
      // The samples reached by one time include those reached by an earlier one, so as many reached are the same ones.
      let count = 0;
      for (const s of samples) if (r >= s.time + lagMs) count += 1;
      if (count === cache.list.length) return cache.list as T[];
    }
    const list = samples.filter((s) => r >= s.time + lagMs);
    this.shownCache = { source: samples, list };
    return list;
  }

  /** Draws the still body into `body` at elapsed stroke time r (ms). */
  protected abstract drawBody(r: number, reducedMotion: boolean): void;
  /**
   * Draws the moving details; a is the animation time in s. `bodyChanged`:
   * the body was redrawn this frame, so shapes that follow it change too.
   */
  protected abstract drawDetails(r: number, a: number, reducedMotion: boolean, bodyChanged: boolean): void;

  destroy(): void {
    this.leaveBatch();
    this.container.destroy({ children: true });
  }
}
