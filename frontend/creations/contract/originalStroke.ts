import type { Stroke } from '../../model/Stroke';

const originals = new WeakMap<Stroke, Stroke>();

/** Remembers that `copy` was made from `original` for its brush size. */
export function rememberOriginal(copy: Stroke, original: Stroke): void {
  originals.set(copy, original);
}

/** The stroke a size copy was made from; any other stroke itself. */
export function originalStroke(stroke: Stroke): Stroke {
  return originals.get(stroke) ?? stroke;
}
