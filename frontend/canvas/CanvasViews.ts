import type { Container } from 'pixi.js';
import { strokeBounds } from '../scenery/behaviours/strokeSamples';
import type { CreationView, Environment } from '../creations/contract/CreationView';
import { cullReach, viewAnimates, viewRests } from '../creations/contract/frameHints';
import { DrawingLayer } from '../creations/drawing/DrawingLayer';
import { windFade } from '../finishes/windFade';
import type { MaterialId } from '../model/materialIds';
import { isSoundMaterial } from '../model/soundMaterials';
import type { Stroke } from '../model/Stroke';
import { isWindMaterial } from '../model/windMaterials';
import type { Navigation } from '../scenery/Navigation';
import type { MaterialEntry } from './MaterialEntry';

/** The registry entries the views are made from. */
export type ViewEntries = Readonly<Record<MaterialId, Pick<MaterialEntry, 'layer' | 'view'>>>;

/** The clock parts of the world clock the views are driven by. */
export type ViewClock = Pick<Navigation, 'strokeTime' | 'retain' | 'paused'>;

/** What one frame hands the views. */
export interface ViewFrame {
  /** Committed strokes, then the live ones. */
  readonly shown: readonly Stroke[];
  /** Ids of the held, active and incoming strokes. */
  readonly live: ReadonlySet<number>;
  /** Page clock, ms. */
  readonly now: number;
  /** World clock, s. */
  readonly worldTime: number;
  readonly reducedMotion: boolean;
  /** The part of the world in sight, world px; views of strokes beyond it may be skipped. */
  readonly sight?: SightBox;
}

/** A box in world px. */
export interface SightBox {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

interface PointBox extends SightBox {
  /** the point count the box was measured at */
  readonly count: number;
}

/** What a resting view last drew for; it is not updated again until one of these changes. */
interface RestMark {
  readonly stroke: Stroke;
  readonly points: number;
  readonly environment: Environment | undefined;
  readonly reducedMotion: boolean;
  /** A view that moves by itself: how far its stroke's clock ran behind the world's, ms, and whether it was being drawn. */
  readonly animates?: { readonly lag: number; readonly live: boolean };
}

/** How far a stroke's clock may move against the world's before a view that moves by itself is updated again, ms. */
const clockSlackMs = 1;

function pointBox(stroke: Stroke): PointBox {
  return { ...strokeBounds(stroke), count: stroke.points.length };
}

/**
 * One creation view per shown stroke: made from the registry, put into its
 * layer, driven by the stroke's clock, frozen while the world is paused, and
 * destroyed when its stroke leaves.
 */
export class CanvasViews {
  readonly views = new Map<number, CreationView>();
  /** Views not updated while the world is paused. */
  readonly frozenViews = new Set<number>();
  /** Views hidden and not updated while their stroke is out of sight. */
  readonly culledViews = new Set<number>();
  /** Whether a view updated in the last step is still moving. */
  moving = false;
  private environment: Environment | undefined;
  private readonly boxes = new WeakMap<Stroke, PointBox>();
  /** Views whose picture holds still or moves by itself, by stroke id, with what they drew it for. */
  private readonly rests = new Map<number, RestMark>();

  /** The frame-cost state of each layer, handed on the layer for the views in it to find. */
  private readonly drawing: readonly DrawingLayer[];

  constructor(
    private readonly entries: ViewEntries,
    private readonly layers: { readonly rivers: Container; readonly creations: Container },
    private readonly clock: ViewClock,
  ) {
    this.drawing = [new DrawingLayer(layers.rivers), new DrawingLayer(layers.creations)];
  }

  /** Forgets clocks, frozen marks and views of strokes no longer shown. */
  retain(shown: readonly Stroke[]): void {
    const ids = new Set(shown.map((s) => s.id));
    this.clock.retain(ids);
    for (const id of this.frozenViews) if (!ids.has(id)) this.frozenViews.delete(id);
    for (const id of this.culledViews) if (!ids.has(id)) this.culledViews.delete(id);
    for (const id of this.rests.keys()) if (!ids.has(id)) this.rests.delete(id);
    for (const [id, view] of this.views) {
      if (ids.has(id)) continue;
      this.views.delete(id);
      view.destroy();
    }
  }

  /** Hands a new environment to every view that takes one. */
  setEnvironment(environment: Environment): void {
    this.environment = environment;
    for (const view of this.views.values()) view.environment?.(environment);
  }

  createView(stroke: Stroke): CreationView {
    const entry = this.entries[stroke.material];
    const view = entry.view(stroke);
    (entry.layer === 'under' ? this.layers.rivers : this.layers.creations).addChild(view.container);
    if (this.environment) view.environment?.(this.environment);
    this.views.set(stroke.id, view);
    return view;
  }

  /** Whether the stroke, drawn `reach` px round its points, lies wholly out of sight. */
  private outOfSight(stroke: Stroke, reach: number, sight: SightBox): boolean {
    let box = this.boxes.get(stroke);
    if (!box || box.count !== stroke.points.length) {
      box = pointBox(stroke);
      this.boxes.set(stroke, box);
    }
    if (box.count === 0) return false;
    return box.right + reach < sight.left || box.left - reach > sight.right || box.bottom + reach < sight.top || box.top - reach > sight.bottom;
  }

  /**
   * Makes missing views and updates every view for this frame, but those
   * whose picture holds still or moves by itself on the layers' clock;
   * `moving` then tells whether any still moves.
   */
  step(frame: ViewFrame): void {
    const paused = this.clock.paused;
    let moving = false;
    for (const layer of this.drawing) layer.run(frame.worldTime);
    for (const stroke of frame.shown) {
      const view = this.views.get(stroke.id) ?? this.createView(stroke);
      const live = frame.live.has(stroke.id);
      const clock = this.clock.strokeTime(stroke.id, frame.now, live);
      if (paused && !live && this.frozenViews.has(stroke.id)) continue;
      const sound = isSoundMaterial(stroke.material);
      // Sound strokes drive their music from the frames, in sight or not, so they never rest.
      if (sound) moving = true;
      const reach = frame.sight ? cullReach(view) : undefined;
      if (reach !== undefined && this.outOfSight(stroke, reach, frame.sight!)) {
        // Its picture is a function of time, so the frames it misses need not be drawn.
        view.container.visible = false;
        this.culledViews.add(stroke.id);
        // Back in sight, a view that moves by itself takes one update.
        if (this.rests.get(stroke.id)?.animates) this.rests.delete(stroke.id);
        continue;
      }
      if (this.culledViews.delete(stroke.id)) view.container.visible = true;
      if (isWindMaterial(stroke.material)) {
        const alpha = windFade(stroke, clock, live);
        view.container.alpha = alpha;
        view.container.visible = alpha > 0;
        if (alpha <= 0) continue;
      }
      if (paused && !live) this.frozenViews.add(stroke.id);
      else this.frozenViews.delete(stroke.id);
      // A still picture stays right at any time, and one that moves by itself
      // keeps moving: no update until what it was drawn for changes.
      const lag = frame.worldTime * 1000 - clock;
      const rest = this.rests.get(stroke.id);
      if (
        rest?.stroke === stroke &&
        rest.points === stroke.points.length &&
        rest.environment === this.environment &&
        rest.reducedMotion === frame.reducedMotion &&
        (!rest.animates || (Math.abs(rest.animates.lag - lag) <= clockSlackMs && rest.animates.live === live && viewAnimates(view)))
      ) {
        if (rest.animates) moving = true;
        continue;
      }
      view.strokeLive?.(live);
      view.update(sound ? frame.now : clock, frame.worldTime, frame.reducedMotion);
      const mark = { stroke, points: stroke.points.length, environment: this.environment, reducedMotion: frame.reducedMotion };
      if (!sound && viewRests(view)) {
        this.rests.set(stroke.id, mark);
      } else if (!sound && viewAnimates(view)) {
        this.rests.set(stroke.id, { ...mark, animates: { lag, live } });
        moving = true;
      } else {
        this.rests.delete(stroke.id);
        if (!viewRests(view)) moving = true;
      }
    }
    this.moving = moving;
  }

  /** Every view takes its next update, frozen or resting: a layout or a setting may change what it draws. */
  unfreezeAll(): void {
    this.frozenViews.clear();
    this.rests.clear();
  }

  /** Destroys and forgets every view; the next frame makes them again. */
  destroyAll(): void {
    for (const view of this.views.values()) view.destroy();
    this.views.clear();
    this.frozenViews.clear();
    this.culledViews.clear();
    this.rests.clear();
  }

  /** Destroys every view, then frees the layers' batches and caches. */
  destroy(): void {
    this.destroyAll();
    for (const layer of this.drawing) layer.destroy();
  }
}
