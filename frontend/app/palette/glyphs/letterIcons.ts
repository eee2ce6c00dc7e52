import { letterMaterials, type LetterMaterialId } from '../../../model/letterMaterials';
import { fitLetter, type FittedLetter } from './fitLetter';
import type { Glyph, GlyphAttributes, GlyphPart } from '../../../creations/drawing/glyphShapes';
import { buildGlyph, type StyledGlyph } from '../../../creations/lettering/buildGlyph';

const round = (value: number): number => Math.round(value * 10) / 10;

/** A coloured line, no fill. */
const line = (d: string, stroke: string, width: number, opacity = 1, more: GlyphAttributes = {}): GlyphPart => [
  'path',
  { d, stroke, 'stroke-width': width, opacity, fill: 'none', ...more },
];
const disc = (cx: number, cy: number, r: number, fill: string, opacity = 1, more: GlyphAttributes = {}): GlyphPart => [
  'circle',
  { cx: round(cx), cy: round(cy), r, fill, opacity, stroke: 'none', ...more },
];
const ring = (cx: number, cy: number, r: number, stroke: string, width = 0.8, opacity = 1): GlyphPart => [
  'circle',
  { cx: round(cx), cy: round(cy), r, stroke, 'stroke-width': width, opacity, fill: 'none' },
];

/** An eight-point star: points at r on the axes and 0.28 r on the diagonals. */
function star8(cx: number, cy: number, r: number, fill: string, opacity = 1): GlyphPart {
  const points: string[] = [];
  for (let i = 0; i < 8; i += 1) {
    const a = -Math.PI / 2 + (i * Math.PI) / 4;
    const radius = i % 2 === 0 ? r : 0.28 * r;
    points.push(`${round(cx + radius * Math.cos(a))},${round(cy + radius * Math.sin(a))}`);
  }
  return ['polygon', { points: points.join(' '), fill, opacity, stroke: 'none' }];
}

/** An ellipse of radii r and 0.52 r turned to `angle` (radians). */
const petal = (cx: number, cy: number, r: number, angle: number, fill: string, opacity = 1): GlyphPart => [
  'ellipse',
  {
    cx: round(cx),
    cy: round(cy),
    rx: r,
    ry: round(0.52 * r * 10) / 10,
    fill,
    opacity,
    stroke: 'none',
    transform: `rotate(${round((angle * 180) / Math.PI)} ${round(cx)} ${round(cy)})`,
  },
];

type Recipe = (f: FittedLetter) => GlyphPart[];

const recipes: Readonly<Record<LetterMaterialId, Recipe>> = {
  'text-a': (f) => [
    line(f.d(), '#45c9a4', 6.5, 0.22),
    line(f.d(), '#5bd9b8', 3.2),
    line(f.d(), '#b8f4ff', 1),
    star8(8, 6, 2.6, '#c8fff0'),
    star8(25, 9, 2, '#c8e0ff'),
    star8(21, 3.5, 1.4, '#ffffff'),
  ],
  'text-b': (f) => [
    line(f.d(), '#7ec8e8', 5.5),
    line(f.d(), '#2b2b2e', 2.6),
    line(f.d(-0.6, -0.6), '#ffffff', 0.7, 0.6),
    ring(26, 8, 1.6, '#7ec8e8'),
    ring(28, 13, 1, '#7ec8e8'),
    ring(6, 25, 1.2, '#7ec8e8'),
  ],
  'text-c': (f) => [line(f.d(), '#35d08a', 1.2), ...f.marks().flatMap((m) => [disc(m.x, m.y, 1.6, '#123a2a'), ring(m.x, m.y, 1.6, '#35d08a', 0.8)])],
  'text-d': (f) =>
    f.cells.map((c): GlyphPart => {
      const side = round(f.size / 8.4);
      const corner = f.size / 14;
      return ['rect', { x: round(c.x - corner), y: round(c.y - corner), width: side, height: side, fill: '#5a8cff', stroke: 'none' }];
    }),
  'text-e': (f) => [
    line(f.d(), '#ff6a10', 5, 0.5),
    line(f.d(), '#ff9a2e', 2.6),
    line(f.d(), '#fff0b0', 0.9),
    disc(25, 6, 1, '#ff9a2e'),
    disc(28, 11, 0.7, '#ffcf6a'),
    disc(7, 5, 0.8, '#ff9a2e'),
  ],
  'text-f': (f) => [
    line(f.d(), '#5fa6dc', 3),
    line(f.d(), '#e2f4ff', 1),
    ...f.marks().map((m) => line(`M${round(m.x - 1.5)} ${round(m.y)}h3M${round(m.x)} ${round(m.y - 1.5)}v3`, '#e2f4ff', 0.6)),
    star8(26, 6, 2.4, '#ffffff'),
  ],
  'text-g': (f) => [
    line(f.d(), '#b49aec', 5, 1, { 'stroke-linecap': 'butt' }),
    line(f.d(), '#2a1450', 2.6, 1, { 'stroke-linecap': 'butt' }),
    ...f.marks().map((m): GlyphPart => [
      'polygon',
      {
        points: `${round(m.x)},${round(m.y - 1.6)} ${round(m.x + 1.2)},${round(m.y)} ${round(m.x)},${round(m.y + 1.6)} ${round(m.x - 1.2)},${round(m.y)}`,
        fill: '#f0c850',
        stroke: 'none',
      },
    ]),
  ],
  'text-h': (f) => [
    line(f.d(-1, 0), '#ff4060', 2, 0.5),
    line(f.d(1, 0), '#4060ff', 2, 0.5),
    line(f.d(), '#35d2e8', 2.4),
    line(f.d(), '#e6ffff', 0.8),
    line('M4 10h24M4 16h24M4 22h24', '#35d2e8', 0.4, 0.5),
  ],
  'text-i': (f) => {
    const parts: GlyphPart[] = [line(f.d(), '#2f6b34', 3), line(f.d(), '#7bc46a', 1)];
    f.along(5).forEach((p, i) => {
      if (i % 2 !== 0) return;
      const side = Math.floor(i / 4) % 2 === 0 ? 1 : -1;
      const normal = p.angle + (side * Math.PI) / 2;
      parts.push(petal(p.x + 2.6 * Math.cos(normal), p.y + 2.6 * Math.sin(normal), 2.6, p.angle + side * 0.8, i % 3 === 0 ? '#7ac060' : '#4a9a4a'));
    });
    return parts;
  },
  'text-j': (f) => [
    line(f.d(), '#0e6a88', 6, 0.6),
    line(f.d(), '#38c8c0', 3.2),
    line(f.d(), '#e8fffc', 1),
    ring(26, 22, 1.3, '#38c8c0'),
    ring(27, 16, 0.9, '#38c8c0'),
    ring(25.5, 11, 0.6, '#38c8c0'),
  ],
  'text-k': (f) => [line(f.d(), '#7d6e5a', 4.4), line(f.d(), '#f8f2e6', 3), line(f.d(), '#d9a93a', 0.9, 1, { 'stroke-dasharray': '3 2.4' })],
  'text-l': (f) => [line(f.d(), '#9a7cf0', 4, 0.5), line(f.d(), '#cdbcff', 2), line(f.d(), '#ffffff', 0.7), line('M26 3l-3 5h3l-3 5', '#cdbcff', 1)],
  'text-m': (f) => [
    line(f.d(), '#9db3d4', 7, 0.15),
    line(f.d(), '#9db3d4', 4.5, 0.35),
    line(f.d(), '#c6d6ec', 2),
    disc(7, 8, 2.5, '#9db3d4', 0.25),
    disc(26, 24, 2, '#9db3d4', 0.25),
  ],
  'text-n': (f) => {
    const marks = f.marks();
    const ends = [marks[0], marks[marks.length - 1]].filter((m) => m !== undefined);
    return [line(f.d(), '#ff4fa8', 4.4, 0.35), line(f.d(), '#ff4fa8', 2.4), line(f.d(), '#ffe0f0', 0.8), ...ends.map((m) => disc(m.x, m.y, 1.3, '#9a9aa0'))];
  },
  'text-o': (f) => [
    ['ellipse', { cx: 16, cy: 16, rx: 14, ry: 5, transform: 'rotate(-20 16 16)', stroke: '#8c96ff', 'stroke-width': 0.5, opacity: 0.6, fill: 'none' }],
    line(f.d(), '#8c96ff', 1.1),
    disc(3.2, 19.5, 1.4, '#d0d4ff'),
    disc(28.8, 12.5, 1, '#d0d4ff'),
    ...f.marks().map((m) => disc(m.x, m.y, 0.8, '#8c96ff')),
  ],
  'text-p': (f) => {
    const pinks = ['#f09ab8', '#f7c4d4', '#e0709a'];
    return [line(f.d(), '#4e8a4a', 0.9), ...f.along(3.6).map((p, i) => petal(p.x, p.y, 2.2, p.angle + (i % 2 ? 0.6 : -0.6), pinks[i % 3]!))];
  },
  'text-q': (f) => [line(f.d(), '#39414f', 4.6), line(f.d(), '#c8d2e2', 2.8), line(f.d(-0.5, -0.7), '#ffffff', 0.8, 0.8)],
  'text-r': (f) => [line(f.d(), '#8a6a40', 4.4), line(f.d(), '#2a2118', 2.8), line(f.d(), '#f0a020', 1.2), line(f.d(), '#fff0c0', 0.4)],
  'text-s': (f) => [line(f.d(), '#8a9aff', 0.6, 0.8), ...f.marks().flatMap((m) => [disc(m.x, m.y, 2, '#1a1d3a'), star8(m.x, m.y, 2, '#dfe4ff')])],
  'text-t': (f) => [
    line(f.d(), '#15518f', 4.6),
    line(f.d(), '#2a86d8', 2.6),
    line(f.d(), '#bfe8ff', 0.7, 1, { 'stroke-dasharray': '2 1.6' }),
    ring(26, 25, 1.4, '#bfe8ff', 0.6),
    ring(26, 25, 2.8, '#2a86d8', 0.5),
  ],
  'text-u': (f) => [
    line(f.d(), '#a050f0', 5, 0.4),
    line(f.d(), '#2a1054', 3),
    line(f.d(), '#8a3df0', 1.4),
    disc(6, 7, 1.2, '#e0b0ff'),
    disc(26, 9, 0.9, '#b0ffea'),
    disc(27, 24, 1.1, '#ffb0f0'),
    disc(5, 24, 0.8, '#e0b0ff'),
  ],
  'text-v': (f) => [line(f.d(), '#2a1c70', 4.6), line(f.d(), '#7a5ad8', 2.4), line(f.d(), '#e6deff', 0.7), line('M26 6a1 1 0 1 1 1 1 2 2 0 0 1-2-2 3 3 0 0 1 3-3', '#7a5ad8', 0.8)],
  'text-w': (f) => {
    const points = f.along(3.4);
    return [
      ...points.map((p, i) => disc(p.x, p.y, 1.3, i % 2 ? '#3f9a62' : '#8ed07a', round(1 - (0.6 * i) / Math.max(1, points.length)))),
      ...points.map((p) => disc(p.x, p.y, 0.5, '#f0ffe0')),
    ];
  },
  'text-x': (f) => [line(f.d(), '#4ab4f0', 4.6, 0.5), line(f.d(), '#0e2a5a', 2.6), line(f.d(), '#daf8ff', 0.9), line('M3 19h26', '#4ab4f0', 0.5, 0.7)],
  'text-y': (f) => [line(f.d(), '#8a3a24', 4.4), line(f.d(), '#e0654a', 3), line(f.d(), '#f4b0a0', 0.8, 1, { 'stroke-dasharray': '0.8 1.6' })],
  'text-z': (f) => [
    line(f.d(), '#ffffff', 5, 0.25),
    line(f.d(), '#dfe3ea', 3),
    line(f.d(0.6, 0.8), '#6a7080', 0.7),
    ['rect', { x: 25, y: 25, width: 4, height: 4, fill: '#c8302a', stroke: 'none' }],
  ],
};

/** The letters' shapes: each brush's capital in its lettering style. */
export type LetterShape = (brush: LetterMaterialId, letter: string) => StyledGlyph | undefined;

/** Each letter brush's icon: its capital in its lettering style. */
export function letterIcons(shape: LetterShape = buildGlyph): Record<LetterMaterialId, Glyph> {
  const icons = {} as Record<LetterMaterialId, Glyph>;
  for (const brush of letterMaterials) {
    const glyph = shape(brush, brush.slice('text-'.length).toUpperCase());
    icons[brush] = glyph ? recipes[brush](fitLetter(glyph)) : [];
  }
  return icons;
}
