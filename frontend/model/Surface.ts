import type { FinishId, SurfaceLayerName } from './finishIds';

/**
 * One dab of the finish or eraser brush: an ellipse in the target's own frame,
 * in fractions of its local bounding box.
 */
export interface PaintPoint {
  /** centre; 0 is the left edge, 1 the right; |x| <= 1024 */
  readonly x: number;
  /** centre; 0 is the top edge, 1 the bottom; |y| <= 1024 */
  readonly y: number;
  /** radius as a fraction of the width; 0 < rx <= 1024 */
  readonly rx: number;
  /** radius as a fraction of the height; 0 < ry <= 1024 */
  readonly ry: number;
}

/** The dabs of one gesture over one target. */
export interface PaintRecord {
  readonly finish: FinishId;
  /** 1 to 20000 dabs, joined into one region */
  readonly points: readonly PaintPoint[];
}

/** One layer of a surface: a whole-target base and painted records over it. */
export interface SurfaceLayer {
  readonly base?: FinishId;
  /** 1 to 4096 records in painting order; a later one covers earlier ones */
  readonly paint?: readonly PaintRecord[];
}

/** What has been painted onto one target; an empty record means nothing. */
export type Surface = { readonly [L in SurfaceLayerName]?: SurfaceLayer };

/** A target of a painting operation: a stroke id or a scene-part id, with its dabs. */
export interface PaintTarget {
  /** stroke id (integer > 0) or scene part id (1 to 64 characters) */
  readonly id: number | string;
  readonly points: readonly PaintPoint[];
}

/** Scene-part ids are 1 to 64 characters. */
export const maxPartIdChars = 64;

/** The most paint records in one layer. */
export const maxPaintRecords = 4096;
/** The most dabs in one paint record. */
export const maxPaintPoints = 20000;
/** An erase dab only erases (and covers) the inner part of its ellipse. */
export const eraseDabFactor = 0.78;
