import type { StyledGlyph } from '../../../creations/lettering/buildGlyph';

const round = (value: number): number => Math.round(value * 10) / 10;

export interface FittedLetter {
  /** units per letter height */
  readonly size: number;
  /** the dot cells, placed in the icon box */
  readonly cells: readonly { readonly x: number; readonly y: number }[];
  /** path data of every stroke, shifted by (dx, dy) */
  d(dx?: number, dy?: number): string;
  /** points every `step` units along each stroke, with their segment's angle */
  along(step: number): { x: number; y: number; angle: number }[];
  /** the strokes' ends and sharp inner corners */
  marks(): { x: number; y: number }[];
}

/** Fits a letter shape into the 32-unit icon box, centred. */
export function fitLetter(glyph: StyledGlyph): FittedLetter {
  const w = glyph.width;
  const s = Math.min(22, 25 / Math.max(0.01, w));
  const ox = 16 - (w * s) / 2;
  const oy = 16 - s / 2;
  const strokes = glyph.strokes.map((stroke) => stroke.map((p) => ({ x: ox + p.x * s, y: oy + p.y * s })));
  return {
    size: s,
    cells: (glyph.cells ?? []).map((c) => ({ x: ox + c.x * s, y: oy + c.y * s })),
    d(dx = 0, dy = 0) {
      return strokes.map((stroke) => stroke.map((p, i) => `${i === 0 ? 'M' : 'L'}${round(p.x + dx)} ${round(p.y + dy)}`).join('')).join('');
    },
    along(step) {
      const points: { x: number; y: number; angle: number }[] = [];
      for (const stroke of strokes) {
        let carried = 0;
        for (let i = 1; i < stroke.length; i += 1) {
          const a = stroke[i - 1]!;
          const b = stroke[i]!;
          const length = Math.hypot(b.x - a.x, b.y - a.y);
          const angle = Math.atan2(b.y - a.y, b.x - a.x);
          let at = carried;
          while (at <= length) {
            const t = length === 0 ? 0 : at / length;
            points.push({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, angle });
            at += step;
          }
          carried = at - length;
        }
      }
      return points;
    },
    marks() {
      const marks: { x: number; y: number }[] = [];
      for (const stroke of strokes) {
        if (stroke.length === 0) continue;
        marks.push(stroke[0]!);
        for (let n = 2; n < stroke.length - 1; n += 1) {
          const before = stroke[n - 2]!;
          const here = stroke[n]!;
          const after = stroke[Math.min(n + 2, stroke.length - 1)]!;
          const ax = here.x - before.x;
          const ay = here.y - before.y;
          const bx = after.x - here.x;
          const by = after.y - here.y;
          const lengths = Math.hypot(ax, ay) * Math.hypot(bx, by);
          if (lengths > 0 && Math.abs(ax * by - ay * bx) / lengths > 0.7) marks.push(here);
        }
        if (stroke.length > 1) marks.push(stroke[stroke.length - 1]!);
      }
      return marks;
    },
  };
}
