import type { Container, Filter, Texture } from 'pixi.js';
import type { EffectName } from '../model/effectNames';
import type { Stroke } from '../model/Stroke';
import { coverageSize, effectDirection, effectEllipses, effectGroups, keepsCoverage, type Stamped } from './effectCoverage';
import { PaintedEffectFilter } from './PaintedEffectFilter';
import { canvasPictures } from './canvasPictures';
import type { PaintPicture, PictureMaker } from './paintPicture';
import { StampBudget, stampAlong } from './stampPath';

/** Stamps per frame over every effect; the rest are stamped in later frames, so a huge world never stalls one. */
export const stampBudget = 6000;

/** The coverage dab is opaque out to this share of its radius, then fades. */
const stampCore = 0.65;
const covered = '#ffffff';

interface CoverageRecord {
  readonly surface: PaintPicture<Texture>;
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
  private readonly budget = new StampBudget(stampBudget);

  constructor(
    private readonly world: Container,
    /** makes the coverage pictures; 2D canvases unless a test hands in its own */
    private readonly makeCoverage: PictureMaker<Texture> = canvasPictures(stampCore),
  ) {}

  /** Whether an effect in use changes with time, so the frames must go on. */
  get animated(): boolean {
    for (const record of this.records.values()) if (record.filter.animated) return true;
    return false;
  }

  /** The filters for this frame from the unerased strokes, oldest first; world px; time s (3 under reduced motion). */
  sync(strokes: readonly Stroke[], width: number, height: number, time: number): Filter[] {
    const groups = effectGroups(strokes);
    const inUse = new Set(groups.map((g) => g.effect));
    for (const [effect, record] of this.records) {
      if (!inUse.has(effect)) this.drop(effect, record);
    }
    const filters: Filter[] = [];
    this.budget.refill();
    this.pending = false;
    for (const group of groups) {
      const record = this.recordFor(group.effect, width, height);
      if (!keepsCoverage(record.stamped, group.strokes)) {
        record.surface.clear();
        record.stamped = [];
      }
      let stamped = false;
      for (let i = 0; i < group.strokes.length && !this.budget.spent; i += 1) {
        if (this.stampStroke(record, group.strokes[i]!, i)) stamped = true;
      }
      if (stamped) record.surface.refresh();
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

  /** Stamps the stroke's points not yet stamped while the budget lasts; answers whether it stamped any. */
  private stampStroke(record: CoverageRecord, stroke: Stroke, index: number): boolean {
    const { surface, worldWidth, worldHeight } = record;
    const from = record.stamped[index]?.points ?? 0;
    if (from >= stroke.points.length) return false;
    // from the last stamped point on, so the segment to the first new one is swept
    const start = Math.max(0, from - 1);
    const ellipses = effectEllipses(stroke, worldWidth, worldHeight, start);
    const stamp = (x: number, y: number, rx: number, ry: number) => surface.stamp(x, y, rx, ry, covered);
    const { stamps, next } = stampAlong(ellipses, surface.width, surface.height, from - start, stamp, this.budget);
    record.stamped[index] = { id: stroke.id, points: start + next };
    return stamps > 0;
  }

  private drop(effect: EffectName, record: CoverageRecord): void {
    record.filter.destroy();
    record.surface.destroy();
    this.records.delete(effect);
  }
}
