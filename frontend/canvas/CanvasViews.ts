import type { Container } from 'pixi.js';
import type { CreationView, Environment } from '../creations/contract/CreationView';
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
  private environment: Environment | undefined;

  constructor(
    private readonly entries: ViewEntries,
    private readonly layers: { readonly rivers: Container; readonly creations: Container },
    private readonly clock: ViewClock,
  ) {}

  /** Forgets clocks, frozen marks and views of strokes no longer shown. */
  retain(shown: readonly Stroke[]): void {
    const ids = new Set(shown.map((s) => s.id));
    this.clock.retain(ids);
    for (const id of this.frozenViews) if (!ids.has(id)) this.frozenViews.delete(id);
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

  /** Makes missing views and updates every view for this frame. */
  step(frame: ViewFrame): void {
    const paused = this.clock.paused;
    for (const stroke of frame.shown) {
      const view = this.views.get(stroke.id) ?? this.createView(stroke);
      const live = frame.live.has(stroke.id);
      const clock = this.clock.strokeTime(stroke.id, frame.now, live);
      if (paused && !live && this.frozenViews.has(stroke.id)) continue;
      if (isWindMaterial(stroke.material)) {
        const alpha = windFade(stroke, clock, live);
        view.container.alpha = alpha;
        view.container.visible = alpha > 0;
        if (alpha <= 0) continue;
      }
      view.update(isSoundMaterial(stroke.material) ? frame.now : clock, frame.worldTime, frame.reducedMotion);
      if (paused && !live) this.frozenViews.add(stroke.id);
      else this.frozenViews.delete(stroke.id);
    }
  }

  unfreezeAll(): void {
    this.frozenViews.clear();
  }

  /** Destroys and forgets every view; the next frame makes them again. */
  destroyAll(): void {
    for (const view of this.views.values()) view.destroy();
    this.views.clear();
    this.frozenViews.clear();
  }
}
