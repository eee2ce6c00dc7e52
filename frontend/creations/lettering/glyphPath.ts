/**
 * GlyphPath: the text form of a glyph skeleton. Polylines are separated by
 * "|"; within a polyline points are separated by blanks; a point is "x,y" in a
 * unit box with y pointing down (0 the top line, 1 the baseline).
 */

export interface GlyphPoint {
  readonly x: number;
  readonly y: number;
}

export type GlyphPolyline = readonly GlyphPoint[];

export interface GlyphBounds {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

function parsePoint(text: string): GlyphPoint | undefined {
  const parts = text.split(',');
  if (parts.length !== 2) return undefined;
  const [xs, ys] = parts as [string, string];
  if (xs.trim() === '' || ys.trim() === '') return undefined;
  const x = Number(xs);
  const y = Number(ys);
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : undefined;
}

/** The polylines of a GlyphPath; a point that does not read as "x,y" is left out, and so is a polyline with no points. */
export function parseGlyphPath(text: string): GlyphPolyline[] {
  const polylines: GlyphPolyline[] = [];
  for (const part of text.split('|')) {
    const points: GlyphPoint[] = [];
    for (const word of part.trim().split(/\s+/)) {
      if (word === '') continue;
      const point = parsePoint(word);
      if (point) points.push(point);
    }
    if (points.length > 0) polylines.push(points);
  }
  return polylines;
}

/** The box of all the polylines' points; all zero when there are none. */
export function glyphBounds(polylines: readonly GlyphPolyline[]): GlyphBounds {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const line of polylines) {
    for (const p of line) {
      if (p.x < left) left = p.x;
      if (p.x > right) right = p.x;
      if (p.y < top) top = p.y;
      if (p.y > bottom) bottom = p.y;
    }
  }
  if (left > right) return { left: 0, top: 0, width: 0, height: 0 };
  return { left, top, width: right - left, height: bottom - top };
}
