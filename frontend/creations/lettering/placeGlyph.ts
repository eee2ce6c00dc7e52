import { clamp } from '../../model/clamp';
import type { LetterMaterialId } from '../../model/letterMaterials';
import type { RecognisedLetter } from '../contract/Lettering';
import { buildGlyph, type StyledGlyph } from './buildGlyph';
import type { LetterBounds, LetterCell, Trace } from './InkStyle';
import { glyphTrace } from './letterTrace';

/** How long the clean letter takes to trace, ms. */
export const glyphTraceMs = 800;
/** The smallest height a clean letter is drawn at, px. */
export const glyphMinHeightPx = 30;

/** A clean letter placed over its hand-written strokes, world px. */
export interface PlacedGlyph {
  readonly glyph: StyledGlyph;
  /** Timed from the start to the start + 800 ms by the share of its length. */
  readonly trace: Trace;
  readonly letter: LetterBounds;
  /** Pen width, px. */
  readonly width: number;
  /** The dot style's lit cells, in the order they are traced; else empty. */
  readonly cells: readonly LetterCell[];
  /** The cells' spacing, px; 0 without cells. */
  readonly pitch: number;
}

/**
 * One view's clean letter: placed again only when its letter, bounds or start
 * change, so the view paints the same placement frame after frame.
 */
export class GlyphPlacement {
  private key: string | undefined;
  private placed: PlacedGlyph | undefined;

  place(material: LetterMaterialId, recognised: RecognisedLetter, start: number): PlacedGlyph | undefined {
    const b = recognised.bounds;
    const key = [material, recognised.letter, b.left.toFixed(1), b.top.toFixed(1), b.width.toFixed(1), b.height.toFixed(1), start].join('|');
    if (key !== this.key) {
      this.key = key;
      this.placed = placeGlyph(material, recognised, start);
    }
    return this.placed;
  }
}

/** The recognised letter's clean shape centred on its strokes, traced from `start` (stroke ms). */
export function placeGlyph(material: LetterMaterialId, recognised: RecognisedLetter, start: number): PlacedGlyph | undefined {
  const glyph = buildGlyph(material, recognised.letter);
  if (!glyph) return undefined;
  const b = recognised.bounds;
  const u = Math.max(b.height, glyphMinHeightPx);
  const w = glyph.width * u;
  const cx = b.left + b.width / 2;
  const cy = b.top + b.height / 2;
  const x0 = cx - w / 2;
  const y0 = cy - u / 2;
  const toWorld = (p: { x: number; y: number }) => ({ x: x0 + p.x * u, y: y0 + p.y * u });
  return {
    glyph,
    trace: glyphTrace(
      glyph.strokes.map((line) => line.map(toWorld)),
      (f) => start + glyphTraceMs * f,
    ),
    letter: { cx, cy, w, h: u, r: Math.hypot(w, u) / 2 },
    width: 7 * clamp(u / 340 + 0.27) * 1.9,
    cells: (glyph.cells ?? []).map(toWorld),
    pitch: glyph.pitch !== undefined ? glyph.pitch * u : 0,
  };
}
