import type { LetterMaterialId } from '../../model/letterMaterials';
import { dotFont } from './dotFont';
import { parseGlyphPath, type GlyphPoint, type GlyphPolyline } from './glyphPath';
import { bevelLine, curlLine, cutPieces, flatLine, smoothLine, squareLine, jagLine, waveLine, wobbleLine, type Pt } from './glyphShaping';
import { letterGlyph } from './glyphTables';
import { letterStyles, letterWidth } from './letterStyles';
import { runeGlyphs } from './runeGlyphs';

/** A letter in a lettering style: polylines of height 1 with the top-left at (0, 0). */
export interface StyledGlyph {
  readonly strokes: readonly GlyphPolyline[];
  /** Width in heights. */
  readonly width: number;
  /** The dot style's lit cells' centres, in the same box. */
  readonly cells?: readonly GlyphPoint[];
  /** The dot style's cell spacing, 1/7. */
  readonly pitch?: number;
}

/**
 * The letter in the brush's style, or nothing when the letter has no glyph.
 * Built anew on every call: a view keeps its placement, and with it the glyph.
 */
export function buildGlyph(material: LetterMaterialId, letter: string): StyledGlyph | undefined {
  const skeleton = letterGlyph(letter);
  if (!skeleton) return undefined;
  const style = letterStyles[material];
  if (style.kind === 'bitmap') return dotGlyph(letter, skeleton);
  const n = letter.charCodeAt(0) + 31 * material.charCodeAt(5);
  let ratio = letterWidth(letter) * (style.wide ?? 1);
  let lines: Pt[][];
  if (style.kind === 'rune') {
    const rune = runeGlyphs[letter.toUpperCase()];
    if (!rune) return undefined;
    lines = parseGlyphPath(rune).map((line) => line.map((p) => ({ x: 0.5 + (p.x - 0.5) * 0.8, y: p.y })));
    ratio *= 0.8;
  } else {
    lines = skeleton.map((line) => {
      let points: Pt[] = [...line];
      if (style.smooth) points = smoothLine(points, style.smooth, style.soft);
      if (style.flat !== undefined) points = flatLine(points, style.flat, style.smooth !== undefined);
      if (style.square) points = squareLine(points, style.square.columns, style.square.rows);
      const bevel = style.bevel ?? style.square?.bevel;
      if (bevel !== undefined) points = bevelLine(points, bevel);
      if (style.jag) points = jagLine(points, style.jag.amount, style.jag.step);
      if (style.wave) points = waveLine(points, style.wave.amount, style.wave.every, n);
      if (style.wobble !== undefined) points = wobbleLine(points, style.wobble, n);
      if (style.curls !== undefined) points = curlLine(points, style.curls);
      return points;
    });
    const pieces = style.pieces;
    if (pieces) lines = lines.flatMap((line, i) => cutPieces(line, i, pieces.length, pieces.gap, n));
  }
  const slant = style.slant ?? 0;
  const placed = lines.map((line) => line.map((p) => ({ x: p.x * ratio + (0.5 - p.y) * slant, y: p.y })));
  return normalised(placed);
}

/** Moved so its smallest x and y are 0 and scaled to height 1 (1 when flat). */
function normalised(lines: readonly Pt[][]): StyledGlyph | undefined {
  const all = lines.flat();
  if (all.length === 0) return undefined;
  const left = Math.min(...all.map((p) => p.x));
  const top = Math.min(...all.map((p) => p.y));
  const height = Math.max(...all.map((p) => p.y)) - top || 1;
  const strokes = lines.map((line) => line.map((p) => ({ x: (p.x - left) / height, y: (p.y - top) / height })));
  return { strokes, width: Math.max(...strokes.flat().map((p) => p.x)) };
}

function distanceToSegment(p: Pt, a: Pt, b: Pt): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length2 = dx * dx + dy * dy;
  const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return Math.hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

/** The lit cells, row by row: the font's for a capital it has, else the 5 by 7 cells the skeleton passes near. */
function litCells(letter: string, skeleton: readonly GlyphPolyline[]): { column: number; row: number }[] {
  const lit: { column: number; row: number }[] = [];
  const font = dotFont[letter];
  if (font) {
    font.split('|').forEach((row, r) => {
      for (let c = 0; c < row.length; c += 1) if (row[c] === '#') lit.push({ column: c, row: r });
    });
    return lit;
  }
  for (let r = 0; r < 7; r += 1) {
    for (let c = 0; c < 5; c += 1) {
      const p = { x: c / 4, y: r / 6 };
      const near = skeleton.some((line) =>
        line.length === 1 ? distanceToSegment(p, line[0]!, line[0]!) <= 0.13 : line.slice(1).some((b, i) => distanceToSegment(p, line[i]!, b) <= 0.13),
      );
      if (near) lit.push({ column: c, row: r });
    }
  }
  return lit;
}

/** The dot letter: its lit cells chained into strokes of neighbouring cells. */
function dotGlyph(letter: string, skeleton: readonly GlyphPolyline[]): StyledGlyph | undefined {
  const remaining = litCells(letter, skeleton).map((cell) => ({ x: (cell.column + 0.5) / 7, y: (cell.row + 0.5) / 7 }));
  if (remaining.length === 0) return undefined;
  const strokes: GlyphPoint[][] = [];
  while (remaining.length > 0) {
    const chain = [remaining.shift()!];
    for (;;) {
      const last = chain[chain.length - 1]!;
      const next = remaining.findIndex((p) => Math.hypot(p.x - last.x, p.y - last.y) <= 1.5 / 7);
      if (next < 0) break;
      chain.push(remaining.splice(next, 1)[0]!);
    }
    strokes.push(chain);
  }
  return { strokes, width: 5 / 7, cells: strokes.flat(), pitch: 1 / 7 };
}
