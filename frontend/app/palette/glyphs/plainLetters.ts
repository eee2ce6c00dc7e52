/** A letter shape for the palette: strokes in a box of height 1 from (0, 0), `width` in heights. */
export interface StyledGlyph {
  readonly strokes: readonly (readonly { readonly x: number; readonly y: number }[])[];
  readonly width: number;
  /** lit dot cells' centres, for the dot style */
  readonly cells?: readonly { readonly x: number; readonly y: number }[];
  readonly pitch?: number;
}

// Plain capitals on a grid of ten units to the letter height; "|" separates strokes.
const capitals: Readonly<Record<string, string>> = {
  A: '0,10 3.5,0 7,10|1.3,6.5 5.7,6.5',
  B: '0,10 0,0 4.5,0 6,1 6,3.5 4.5,5 0,5|4.5,5 6.5,6.5 6.5,8.5 5,10 0,10',
  C: '7,1.5 5.5,0 2,0 0,2 0,8 2,10 5.5,10 7,8.5',
  D: '0,0 0,10 4,10 7,7 7,3 4,0 0,0',
  E: '6.5,0 0,0 0,10 6.5,10|0,5 5,5',
  F: '6.5,0 0,0 0,10|0,5 5,5',
  G: '7,1.5 5.5,0 2,0 0,2 0,8 2,10 5.5,10 7,8.5 7,5.5 4,5.5',
  H: '0,0 0,10|7,0 7,10|0,5 7,5',
  I: '1.5,0 1.5,10|0,0 3,0|0,10 3,10',
  J: '6,0 6,8 4,10 2,10 0,8',
  K: '0,0 0,10|6.5,0 0,6|2,4.5 7,10',
  L: '0,0 0,10 6,10',
  M: '0,10 0,0 4,6 8,0 8,10',
  N: '0,10 0,0 7,10 7,0',
  O: '3.5,0 1,1 0,5 1,9 3.5,10 6,9 7,5 6,1 3.5,0',
  P: '0,10 0,0 5,0 6.5,1.5 6.5,3.5 5,5 0,5',
  Q: '3.5,0 1,1 0,5 1,9 3.5,10 6,9 7,5 6,1 3.5,0|4.5,7.5 7.5,10.5',
  R: '0,10 0,0 5,0 6.5,1.5 6.5,3.5 5,5 0,5|3.5,5 7,10',
  S: '6.5,1.5 5,0 2,0 0.5,1.5 0.5,3.5 2,4.8 5,5.2 6.5,6.5 6.5,8.5 5,10 2,10 0,8.5',
  T: '0,0 7,0|3.5,0 3.5,10',
  U: '0,0 0,7.5 2,10 5,10 7,7.5 7,0',
  V: '0,0 3.5,10 7,0',
  W: '0,0 2.2,10 4.5,3 6.8,10 9,0',
  X: '0,0 7,10|7,0 0,10',
  Y: '0,0 3.5,5 7,0|3.5,5 3.5,10',
  Z: '0,0 7,0 0,10 7,10',
};

function distanceToSegment(p: { x: number; y: number }, a: { x: number; y: number }, b: { x: number; y: number }): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const length2 = dx * dx + dy * dy;
  const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2));
  return Math.hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

/** The plain capital of a letter, with its 5 by 7 dot cells lit where the strokes pass. */
export function plainCapital(letter: string): StyledGlyph | undefined {
  const text = capitals[letter.toUpperCase()];
  if (!text) return undefined;
  const strokes = text.split('|').map((line) =>
    line.split(' ').map((point) => {
      const [x, y] = point.split(',').map(Number);
      return { x: x! / 10, y: y! / 10 };
    }),
  );
  const width = Math.max(...strokes.flat().map((p) => p.x));
  const cells: { x: number; y: number }[] = [];
  for (let row = 0; row < 7; row += 1) {
    for (let column = 0; column < 5; column += 1) {
      const p = { x: (column / 4) * width, y: row / 6 };
      const lit = strokes.some((stroke) => stroke.slice(1).some((b, i) => distanceToSegment(p, stroke[i]!, b) <= 0.13));
      if (lit) cells.push({ x: (column + 0.5) / 7, y: (row + 0.5) / 7 });
    }
  }
  return { strokes, width, cells, pitch: 1 / 7 };
}
