import type { Stroke } from '../../model/Stroke';

/** Where a size copy keeps the stroke it was made from: on itself, hidden from spreads and JSON. */
const originalKey = Symbol('original stroke');

type SizeCopy = Stroke & { readonly [originalKey]?: Stroke };

/** Remembers on `copy` that it was made from `original` for its brush size. */
export function rememberOriginal(copy: Stroke, original: Stroke): void {
  Object.defineProperty(copy, originalKey, { value: original, enumerable: false });
}

/** The stroke a size copy was made from; any other stroke itself. */
export function originalStroke(stroke: Stroke): Stroke {
  return (stroke as SizeCopy)[originalKey] ?? stroke;
}
