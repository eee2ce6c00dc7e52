import { glyphBounds, type GlyphPolyline } from './glyphPath';

/** Chords this share of the drawing's height long are measured for its slant, so a shaky hand's tiny moves do not count. */
const chordShare = 0.1;
/** Only chords this close to upright count as downstrokes: dx/dy under tan 20°. */
const uprightLimit = Math.tan((20 * Math.PI) / 180);

/**
 * The slant of a drawing: the mean lean (dx/dy) of its near-upright
 * chords, weighted by their height. 0 for an upright hand; about 0.25 for
 * one leaning right by 14°. The legs of A, V or W lean both ways and cancel.
 */
export function glyphSlant(polylines: readonly GlyphPolyline[]): number {
  const box = glyphBounds(polylines);
  const chord = Math.max(box.height, box.width) * chordShare;
  if (!(chord > 0)) return 0;
  let lean = 0;
  let weight = 0;
  for (const line of polylines) {
    let from = line[0];
    if (!from) continue;
    let travelled = 0;
    for (let i = 1; i < line.length; i += 1) {
      const p = line[i]!;
      travelled += Math.hypot(p.x - line[i - 1]!.x, p.y - line[i - 1]!.y);
      if (travelled < chord && i < line.length - 1) continue;
      const dx = p.x - from.x;
      const dy = p.y - from.y;
      if (Math.abs(dy) > 0 && Math.abs(dx) < uprightLimit * Math.abs(dy)) {
        lean += dx * Math.sign(dy);
        weight += Math.abs(dy);
      }
      from = p;
      travelled = 0;
    }
  }
  return weight > 0 ? lean / weight : 0;
}

/** The drawing with its slant sheared out about its middle height, so upright and leaning hands meet the same templates. */
export function deslant(polylines: readonly GlyphPolyline[]): GlyphPolyline[] {
  const slant = glyphSlant(polylines);
  if (slant === 0) return polylines.map((line) => [...line]);
  const box = glyphBounds(polylines);
  const middle = box.top + box.height / 2;
  return polylines.map((line) => line.map((p) => ({ x: p.x - slant * (p.y - middle), y: p.y })));
}
