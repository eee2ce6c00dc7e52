import type { CreationKind } from '../../model/materialIds';
import { filled, faint, filledCircle, dot, type Glyph } from '../drawing/glyphShapes';

const pine = (x: number, base: number, h: number, w: number): string =>
  `M${x} ${base - h}l${w * 0.6} ${h * 0.35}h${-w * 0.3}l${w * 0.7} ${h * 0.35}h${-w * 0.35}l${w * 0.85} ${h * 0.3}h${-w * 3.4}l${w * 0.85}-${h * 0.3}h${-w * 0.35}l${w * 0.7}-${h * 0.35}h${-w * 0.3}Z`;

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const treeGlyphs = {
  trees: [filledCircle(11, 11, 6), 'M11 17v11', filled(pine(22, 24, 16, 3)), 'M22 24v4', 'M3 28h26'],
  oak: [filled('M16 3c-5 0-8 3-8 6-3 1-5 4-4 7s4 5 7 4c2 2 8 2 10 0 3 1 6-1 7-4s-1-6-4-7c0-3-3-6-8-6Z'), 'M16 29v-9M16 23l-3-3M16 22l3-3'],
  pine: [filled(pine(16, 26, 23, 3.6)), 'M16 26v3'],
  birch: [filled('M16 3c-5 3-7 7-7 11s3 7 7 7 7-3 7-7-2-8-7-11Z', 0.12), 'M15 29V14h2v15Z', faint('M15 18h1.5M15.5 22h1.5M15 26h1.5', 1)],
  willow: [
    filled('M16 4c-7 0-11 5-11 10v10c1 0 2-8 3-9 0 6 1 10 2 10 1-5 1-9 2-11 1 4 1 8 2 10h4c1-2 1-6 2-10 1 2 1 6 2 11 1 0 2-4 2-10 1 1 2 9 3 9V14c0-5-4-10-11-10Z', 0.12),
    'M16 29V12',
  ],
  palm: ['M17 29c0-6-1-12-2-17', 'M15 12c-3-3-8-3-11 0M15 12c-2-4-1-8 2-9M15 12c3-3 8-3 11 1M15 12c4-1 8 2 9 6M15 12c-4 0-7 3-8 7', dot(16, 13, 1.2), dot(14, 14, 1.1)],
  maple: [filled('M16 3l2 4 4-1-1 4 5 1-3 3 3 3-5 0 0 4-4-2-1 4-1-4-4 2 0-4-5 0 3-3-3-3 5-1-1-4 4 1Z'), 'M16 29V17'],
  cherry: [
    filledCircle(16, 12, 9, 0.1),
    'M16 29V17M16 20l-4-4M16 18l4-4',
    ...[
      [10, 9],
      [14, 6],
      [20, 8],
      [22, 13],
      [11, 15],
      [17, 12],
    ].map(([x, y]) => filledCircle(x!, y!, 1.4, 0.5)),
  ],
  apple: [filledCircle(16, 12, 9), 'M16 29V20', filledCircle(12, 10, 1.5, 0.6), filledCircle(19, 8, 1.5, 0.6), filledCircle(20, 15, 1.5, 0.6), filledCircle(13, 16, 1.5, 0.6)],
  cedar: [filled('M16 5c-1 0-9 4-12 7 3 0 5 0 7-1-3 2-5 5-7 7 4 0 7-1 10-3v0c3 2 6 3 10 3-2-2-4-5-7-7 2 1 4 1 7 1-3-3-7-7-8-7Z'), 'M16 29V10'],
  baobab: [
    filled('M12 29c1-5 1-10 0-16h8c-1 6-1 11 0 16Z'),
    'M12 13c-1-3-4-4-7-4M14 13c0-3-1-6-3-8M18 13c0-3 1-6 3-8M20 13c1-3 4-4 7-4',
    faint('M3 9c1-1 3-1 4 0M8 5c1-1 3-1 4 0M20 5c1-1 3-1 4 0M25 9c1-1 3-1 4 0'),
  ],
  acacia: [filled('M3 10c3-3 8-4 13-4s10 1 13 4c-3 2-8 3-13 3S6 12 3 10Z'), 'M16 29c0-6 0-10-4-16M16 20c1-3 4-5 7-7', 'M5 29h22'],
  redwood: [filled('M16 2c-2 6-4 10-4 15h8c0-5-2-9-4-15Z'), filled('M13 17h6l1 12h-8Z', 0.3), faint('M14 9l-3 2M18 9l3 2M13 13l-3 2M19 13l3 2')],
  banyan: [filled('M3 11c0-4 6-7 13-7s13 3 13 7c0 2-3 3-6 3H9c-3 0-6-1-6-3Z'), 'M14 14v15M18 14v15', faint('M7 14v12M10 14v14M22 14v14M25 14v12')],
} satisfies Partial<Record<CreationKind, Glyph>>;
