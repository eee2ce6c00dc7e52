import type { FinishId } from '../model/finishIds';
import type { SurfaceLayer } from '../model/Surface';
import { AppliedPaint } from './AppliedPaint';
import { maskSide, type PaintPicture, type PictureMaker } from './paintPicture';
import type { StampBudget } from './stampPath';

/** One finish of a channel and where it shows. */
export interface MaskEntry<T> {
  readonly finish: FinishId;
  readonly texture: T;
  /** covers the whole node: no mask is read */
  readonly whole: boolean;
}

/**
 * The paint masks of one surface layer, one per finish in the order they
 * were made: each record's dabs are stamped onto its finish's mask and
 * rubbed off every other mask, so later paint wins.
 */
export class PaintMaskSet<T> {
  width = 0;
  height = 0;
  private base: FinishId | undefined;
  private readonly applied = new AppliedPaint();
  private readonly masks = new Map<FinishId, PaintPicture<T>>();
  /** paint left to stamp once the budget is refilled */
  pending = false;

  constructor(
    private readonly make: PictureMaker<T>,
    private readonly white: T,
  ) {}

  /** Live masks, for tests and bookkeeping. */
  get maskCount(): number {
    return this.masks.size;
  }

  /** The masks of `layer` for a node of width by height px on screen. */
  sync(layer: SurfaceLayer | undefined, widthPx: number, heightPx: number, budget: StampBudget): MaskEntry<T>[] {
    const paint = layer?.paint ?? [];
    if (paint.length === 0) {
      this.reset();
      this.pending = false;
      return layer?.base ? [{ finish: layer.base, texture: this.white, whole: true }] : [];
    }
    const width = Math.max(this.width, maskSide(widthPx));
    const height = Math.max(this.height, maskSide(heightPx));
    const kept = width === this.width && height === this.height && layer?.base === this.base && this.applied.extendedBy(paint);
    let drawn = !kept;
    if (!kept) {
      this.reset();
      this.width = width;
      this.height = height;
      this.base = layer?.base;
      if (this.base) this.maskOf(this.base).fill('#ffffff');
    }
    this.pending = !this.applied.stampNew(
      paint,
      width,
      height,
      budget,
      (record) => {
        this.maskOf(record.finish);
        return this.masks.size;
      },
      (record, x, y, rx, ry) => {
        drawn = true;
        for (const [finish, mask] of this.masks) mask.stamp(x, y, rx, ry, finish === record.finish ? '#ffffff' : 'erase');
      },
    );
    if (drawn) for (const mask of this.masks.values()) mask.refresh();
    return [...this.masks].map(([finish, mask]) => ({ finish, texture: mask.texture, whole: false }));
  }

  private maskOf(finish: FinishId): PaintPicture<T> {
    let mask = this.masks.get(finish);
    if (!mask) {
      mask = this.make(this.width, this.height);
      this.masks.set(finish, mask);
    }
    return mask;
  }

  /** Frees every mask and forgets what was stamped. */
  reset(): void {
    for (const mask of this.masks.values()) mask.destroy();
    this.masks.clear();
    this.applied.clear();
    this.width = 0;
    this.height = 0;
    this.base = undefined;
  }

  destroy(): void {
    this.reset();
  }
}
