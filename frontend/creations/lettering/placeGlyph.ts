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
const cacheLimit = 400;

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

const placed = new Map<string, PlacedGlyph | null>();

/** The recognised letter's clean shape centred on its strokes, traced from `start` (stroke ms). */
export function placeGlyph(material: LetterMaterialId, recognised: RecognisedLetter, start: number): PlacedGlyph | undefined {
  const b = recognised.bounds;
  const key = [material, recognised.letter, b.left.toFixed(1), b.top.toFixed(1), b.width.toFixed(1), b.height.toFixed(1), start].join('|');
  let result = placed.get(key);
  if (result === undefined) {
    result = place(material, recognised, start) ?? null;
    if (placed.size >= cacheLimit) placed.clear();
    placed.set(key, result);
  }
  return result ?? undefined;
}

function place(material: LetterMaterialId, recognised: RecognisedLetter, start: number): PlacedGlyph | undefined {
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
