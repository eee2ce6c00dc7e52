import type { Container } from 'pixi.js';
import { createPaintedSurfaceFilter, type PaintedSurfaceFilter } from '../finishes/PaintedSurfaceFilter';
import { StampBudget } from '../finishes/stampPath';
import type { FinishId } from '../model/finishIds';
import { resolveSurface } from '../model/resolveSurface';
import type { Stroke } from '../model/Stroke';
import type { PaintPoint, Surface } from '../model/Surface';
import { withFinish } from '../model/withFinish';

/** One node to show a surface on this frame. */
export interface FinishShow {
  readonly node: Container;
  readonly stroke?: Stroke;
  readonly legacy: FinishId | undefined;
  readonly surface: Surface | undefined;
  /** the gesture's dabs on this target, while the eraser or a finish is the tool */
  readonly dabs?: readonly PaintPoint[];
}

interface Resolved {
  readonly surface: Surface | undefined;
  readonly legacy: FinishId | undefined;
  readonly shown: Surface;
}

interface Preview {
  readonly surface: Surface | undefined;
  readonly legacy: FinishId | undefined;
  readonly tool: FinishId;
  readonly shown: Surface;
}

/**
 * The painted-surface filters of the shown nodes: made when a node first
 * shows a surface, fed the gesture's preview, removed when the surface is
 * empty or the node is gone.
 */
export class FinishSync {
  readonly finishFilters = new Map<Container, PaintedSurfaceFilter>();
  private readonly previews = new WeakMap<Container, Preview>();
  /** the surface each node shows, kept while its inputs stay, so an unchanged surface is not set up again */
  private readonly resolved = new WeakMap<Container, Resolved>();
  /** mask stamping shared by every filter; what a frame cannot stamp waits for the next */
  private readonly stamps = new StampBudget();

  sync(shows: readonly FinishShow[], tool: FinishId | undefined, time: number): void {
    this.stamps.refill();
    const seen = new Set<Container>();
    for (const show of shows) {
      if (show.node.destroyed) continue;
      seen.add(show.node);
      this.show(show, tool);
    }
    for (const [node, filter] of this.finishFilters) {
      if (!node.destroyed && seen.has(node)) {
        const m = node.worldTransform;
        filter.setDensity(Math.hypot(m.a, m.b));
        filter.setTime(time);
        continue;
      }
      this.drop(node, filter);
    }
  }

  /** Whether a filter has paint left to stamp, so more frames are needed to finish the picture. */
  get pending(): boolean {
    for (const filter of this.finishFilters.values()) if (filter.pending) return true;
    return false;
  }

  /** Whether a shown finish changes with time, so the frames must go on. */
  get animated(): boolean {
    for (const filter of this.finishFilters.values()) if (filter.animated) return true;
    return false;
  }

  private show(show: FinishShow, tool: FinishId | undefined): void {
    let surface = this.resolve(show);
    if (tool !== undefined && show.dabs && show.dabs.length > 0) {
      const cached = this.previews.get(show.node);
      if (cached && cached.surface === show.surface && cached.legacy === show.legacy && cached.tool === tool) {
        surface = cached.shown;
      } else {
        // The preview shares the gesture's growing dab list, so it stays current.
        surface = withFinish(surface, tool, show.dabs as PaintPoint[]);
        this.previews.set(show.node, { surface: show.surface, legacy: show.legacy, tool, shown: surface });
      }
    }
    const existing = this.finishFilters.get(show.node);
    if (Object.keys(surface).length === 0) {
      if (existing) this.drop(show.node, existing);
      return;
    }
    let filter = existing;
    if (!filter) {
      filter = createPaintedSurfaceFilter(show.node, show.stroke, this.stamps);
      this.finishFilters.set(show.node, filter);
    }
    filter.setSurface(surface);
  }

  private resolve(show: FinishShow): Surface {
    const kept = this.resolved.get(show.node);
    if (kept && kept.surface === show.surface && kept.legacy === show.legacy) return kept.shown;
    const shown = resolveSurface(show.legacy, show.surface);
    this.resolved.set(show.node, { surface: show.surface, legacy: show.legacy, shown });
    return shown;
  }

  private drop(node: Container, filter: PaintedSurfaceFilter): void {
    this.finishFilters.delete(node);
    filter.destroy();
  }

  destroy(): void {
    for (const [node, filter] of this.finishFilters) this.drop(node, filter);
  }
}
