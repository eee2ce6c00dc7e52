import { finishColour, finishStyle, isColourFinish, type FinishId } from '../model/finishIds';
import type { PaintStyle } from '../model/paintStyles';
import type { SurfaceLayer } from '../model/Surface';
import { AppliedPaint } from './AppliedPaint';
import { maskSide, type PaintPicture, type PictureMaker } from './paintPicture';
import type { StampBudget } from './stampPath';

/** What the style canvas holds for each paint style: one channel per style, matte none. */
export const styleColours: Readonly<Record<PaintStyle, string>> = {
  matte: '#000000',
  metallic: '#ff0000',
  pastel: '#00ff00',
  glossy: '#0000ff',
};

/** The colour channel's pictures: the pigment, the style, and whether they cover the whole node. */
export interface ColourPaint<T> {
  readonly texture: T;
  readonly style: T;
  readonly whole: boolean;
}

/**
 * The colour layer as two pictures over the node's box: the pigment of each
 * colour painted and the paint style it was painted in.
 */
export class ColourPaintCanvas<T> {
  private pigment: PaintPicture<T> | undefined;
  private styles: PaintPicture<T> | undefined;
  private base: FinishId | undefined;
  private readonly applied = new AppliedPaint();
  /** paint left to stamp once the budget is refilled */
  pending = false;

  constructor(private readonly make: PictureMaker<T>) {}

  /** The pictures of `layer` for a node of width by height px on screen; none without colour. */
  sync(layer: SurfaceLayer | undefined, widthPx: number, heightPx: number, budget: StampBudget): ColourPaint<T> | undefined {
    const paint = layer?.paint ?? [];
    this.pending = false;
    if (!layer || (!layer.base && paint.length === 0)) return undefined;
    const painted = paint.length > 0;
    const width = painted ? Math.max(this.pigment?.width ?? 0, maskSide(widthPx)) : 1;
    const height = painted ? Math.max(this.pigment?.height ?? 0, maskSide(heightPx)) : 1;
    let pigment = this.pigment;
    let styles = this.styles;
    const sized = pigment?.width === width && pigment.height === height;
    const kept = sized && layer.base === this.base && this.applied.extendedBy(paint);
    let drawn = !kept;
    if (!pigment || !styles || !sized) {
      // a new size needs new canvases; the old ones' textures go with them
      this.freePictures();
      pigment = this.pigment = this.make(width, height);
      styles = this.styles = this.make(width, height);
    }
    if (!kept) {
      this.applied.clear();
      this.base = layer.base;
      pigment.clear();
      styles.clear();
      if (layer.base && isColourFinish(layer.base)) {
        pigment.fill(finishColour(layer.base));
        styles.fill(styleColours[finishStyle(layer.base)]);
      }
    }
    const p = pigment;
    const s = styles;
    this.pending = !this.applied.stampNew(
      paint,
      width,
      height,
      budget,
      () => 2,
      (record, x, y, rx, ry) => {
        if (!isColourFinish(record.finish)) return;
        drawn = true;
        p.stamp(x, y, rx, ry, finishColour(record.finish));
        s.stamp(x, y, rx, ry, styleColours[finishStyle(record.finish)]);
      },
    );
    if (drawn) {
      p.refresh();
      s.refresh();
    }
    return { texture: p.texture, style: s.texture, whole: !painted };
  }

  private freePictures(): void {
    this.pigment?.destroy();
    this.styles?.destroy();
    this.pigment = undefined;
    this.styles = undefined;
  }

  destroy(): void {
    this.freePictures();
    this.applied.clear();
  }
}
