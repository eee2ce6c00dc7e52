/** One canvas that paint is stamped onto, with the texture that shows it. */
export interface PaintPicture<T> {
  readonly width: number;
  readonly height: number;
  readonly texture: T;
  /** Fills the whole picture with a "#rrggbb" colour. */
  fill(colour: string): void;
  clear(): void;
  /** Lays the soft dab (canvas px) in `tint`, or with `erase` takes it away. */
  stamp(x: number, y: number, rx: number, ry: number, tint: string | 'erase'): void;
  /** Uploads what was drawn since the last refresh. */
  refresh(): void;
  destroy(): void;
}

/** Makes pictures of a size in px; each maker keeps its own stamp. */
export type PictureMaker<T> = (width: number, height: number) => PaintPicture<T>;

/** Longest mask side, px. */
export const maxMaskPx = 1024;
/** Shortest mask side once something is painted, px. */
export const minMaskPx = 64;

/** The side a mask needs for `px` on screen: a power of two from 64 to 1024. */
export function maskSide(px: number): number {
  if (Number.isNaN(px) || px <= minMaskPx) return minMaskPx;
  if (px >= maxMaskPx) return maxMaskPx;
  return Math.min(maxMaskPx, 2 ** Math.ceil(Math.log2(px)));
}
