import { Texture, type Container, type Filter } from 'pixi.js';
import type { EffectName } from '../model/effectNames';
import type { Stroke } from '../model/Stroke';
import { coverageSize, effectDirection, effectEllipses, effectGroups, keepsCoverage, type Stamped } from './effectCoverage';
import { PaintedEffectFilter } from './PaintedEffectFilter';
import { stampPath } from './stampPath';

/** Where one effect was painted: a picture its strokes' dabs are stamped on. */
export interface CoverageSurface {
  readonly texture: Texture;
  readonly width: number;
  readonly height: number;
  clear(): void;
  /** One dab centred at (x, y) with radii rx, ry, px of the surface. */
  stamp(x: number, y: number, rx: number, ry: number): void;
  /** Uploads what was stamped since the last refresh. */
  refresh(): void;
  destroy(): void;
}

export type CoverageFactory = (width: number, height: number) => CoverageSurface;

/** Stamps per frame over every effect; the rest are stamped in later frames, so a huge world never stalls one. */
export const stampBudget = 6000;

const stampPx = 64;
/** The dab is opaque out to this share of its radius, then fades. */
const stampCore = 0.65;

function dab(): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = stampPx;
  canvas.height = stampPx;
  const context = canvas.getContext('2d');
  if (context) {
    const r = stampPx / 2;
    const gradient = context.createRadialGradient(r, r, 0, r, r, r);
    gradient.addColorStop(0, 'rgba(255,255,255,1)');
    gradient.addColorStop(stampCore, 'rgba(255,255,255,1)');
    gradient.addColorStop(1, 'rgba(255,255,255,0)');
    context.fillStyle = gradient;
    context.fillRect(0, 0, stampPx, stampPx);
  }
  return canvas;
}

/** A coverage surface on a 2D canvas. */
export function canvasCoverage(width: number, height: number): CoverageSurface {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const stamp = dab();
  const texture = Texture.from(canvas);
  return {
    texture,
    width,
    height,
    clear: () => context?.clearRect(0, 0, width, height),
    stamp: (x, y, rx, ry) => context?.drawImage(stamp, x - rx, y - ry, rx * 2, ry * 2),
    refresh: () => texture.source.update(),
    destroy: () => {
      texture.destroy(true);
      canvas.width = 0;
      canvas.height = 0;
    },
  };
}

interface CoverageRecord {
  readonly surface: CoverageSurface;
  readonly filter: PaintedEffectFilter;
  stamped: Stamped[];
  readonly worldWidth: number;
  readonly worldHeight: number;
}

/**
 * The screen effects painted by effect strokes: per effect in use, a
 * coverage of where it was painted and one filter that applies the effect
 * to the whole picture inside it.
 */
export class PaintedEffects {
  private readonly records = new Map<EffectName, CoverageRecord>();
  /** Whether the last sync left points unstamped for a later frame. */
  pending = false;

  constructor(
    private readonly world: Container,
    private readonly makeCoverage: CoverageFactory = canvasCoverage,
  ) {}

  /** The filters for this frame from the unerased strokes, oldest first; world px; time s (3 under reduced motion). */
  sync(strokes: readonly Stroke[], width: number, height: number, time: number): Filter[] {
    const groups = effectGroups(strokes);
    const inUse = new Set(groups.map((g) => g.effect));
    for (const [effect, record] of this.records) {
      if (!inUse.has(effect)) this.drop(effect, record);
    }
    const filters: Filter[] = [];
    let budget = stampBudget;
    this.pending = false;
    for (const group of groups) {
      const record = this.recordFor(group.effect, width, height);
      if (!keepsCoverage(record.stamped, group.strokes)) {
        record.surface.clear();
        record.stamped = [];
      }
      const before = budget;
      for (let i = 0; i < group.strokes.length && budget > 0; i += 1) {
        budget = this.stampStroke(record, group.strokes[i]!, i, budget);
      }
      if (budget !== before) record.surface.refresh();
      if (!this.pending) this.pending = group.strokes.some((s, i) => (record.stamped[i]?.points ?? 0) < s.points.length);
      const [dx, dy] = effectDirection(group.strokes[group.strokes.length - 1]);
      record.filter.update(width, height, time, dx, dy);
      filters.push(record.filter);
    }
    return filters;
  }

  destroy(): void {
    for (const [effect, record] of this.records) this.drop(effect, record);
  }

  private recordFor(effect: EffectName, width: number, height: number): CoverageRecord {
    const kept = this.records.get(effect);
    if (kept && kept.worldWidth === width && kept.worldHeight === height) return kept;
    if (kept) this.drop(effect, kept);
    const size = coverageSize(width, height);
    const surface = this.makeCoverage(size.width, size.height);
    const record: CoverageRecord = {
      surface,
      filter: new PaintedEffectFilter(effect, surface.texture, this.world, width, height),
      stamped: [],
      worldWidth: width,
      worldHeight: height,
    };
    this.records.set(effect, record);
    return record;
  }

  /** Stamps the stroke's points not yet stamped, a segment at a time while the budget lasts; answers what is left of it. */
  private stampStroke(record: CoverageRecord, stroke: Stroke, index: number, budget: number): number {
    const { surface, worldWidth, worldHeight } = record;
    const from = record.stamped[index]?.points ?? 0;
    const count = stroke.points.length;
    let done = from;
    let left = budget;
    while (done < count && left > 0) {
      const start = Math.max(0, done - 1);
      const window = effectEllipses(stroke, worldWidth, worldHeight, start, done + 1);
      left -= Math.max(1, stampPath(window, surface.width, surface.height, done - start, (x, y, rx, ry) => surface.stamp(x, y, rx, ry)));
      done += 1;
    }
    record.stamped[index] = { id: stroke.id, points: done };
    return done === from ? budget : left;
  }

  private drop(effect: EffectName, record: CoverageRecord): void {
    record.filter.destroy();
    record.surface.destroy();
    this.records.delete(effect);
  }
}
