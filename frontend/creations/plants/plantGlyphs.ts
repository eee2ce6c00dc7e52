import type { CreationKind } from '../../model/materialIds';
import { filled, faint, filledCircle, dot, ellipse, placed, leaf, notchedLeaf, scattered, type Glyph } from '../drawing/glyphShapes';
import { spiralPath } from '../drawing/spiralPath';

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const plantGlyphs = {
  vine: ['M5 28c2-6 8-6 9-12s6-9 13-11', placed(leaf, 9, 21, -60, 0.45), placed(leaf, 15, 13, 40, 0.45), placed(leaf, 21, 8, -40, 0.4), faint(spiralPath(24.5, 13, 1.3, 2.5))],
  ivy: ['M6 29c1-8 4-14 10-18 4-3 8-4 11-4', placed(notchedLeaf, 9, 22, -70, 0.55), placed(notchedLeaf, 14, 14, 30, 0.55), placed(notchedLeaf, 21, 8, -30, 0.5)],
  moss: [filled('M3 25c1-4 4-5 6-3 1-3 5-4 7-1 2-3 6-3 7 0 2-2 5-1 6 4Z', 0.3), ...scattered(9, 5, 17, 22, 5, 13, 0.7)],
  grass: ['M6 28c0-6-1-10-3-14M10 28c0-7 1-12 4-17M16 28c0-6 0-10-2-13M20 28c0-7 2-13 6-16M25 28c0-5-1-9-3-11', faint('M3 28h26')],
  reeds: ['M9 28V8M15 28V5M22 28V9', ellipse(9, 10, 1.5, 4, true), ellipse(15, 7, 1.5, 4, true), 'M22 20c2-4 5-7 7-8M9 21c-2-3-4-5-6-5', faint('M3 28h26')],
  bamboo: ['M11 29V3M19 29V5', faint('M11 10h0M9.5 10h3M9.5 18h3M17.5 13h3M17.5 21h3', 1), placed(leaf, 11, 10, 60, 0.45), placed(leaf, 19, 13, -55, 0.45)],
  ferns: ['M8 29c2-9 7-17 17-23', faint('M11 23l-4-2M11 23l3 2M13 19l-5-3M13 19l4 2M16 15l-5-3M16 15l4 1M19 12l-4-3M19 12l4 1M22 9l-3-2M22 9l3 0', 0.8)],
  flowers: ['M16 29V16', 'M16 22c-3-1-5-3-6-5', ...[0, 72, 144, 216, 288].map((a) => placed('M0 0C-2.5-2-2.5-6 0-7 2.5-6 2.5-2 0 0Z', 16, 11, a, 1)), dot(16, 11, 1.5)],
  roses: [filledCircle(16, 12, 7, 0.12), spiralPath(16, 12, 2.2, 6, 1), 'M16 19v10', placed(leaf, 16, 24, -60, 0.45)],
  lilies: [
    'M16 29V18',
    filled('M16 18c-3-3-4-8-2-12 1 3 2 5 2 7 0-2 1-4 2-7 2 4 1 9-2 12Z'),
    filled('M16 18c-4-1-9-4-10-8 3 0 6 2 8 4'),
    filled('M16 18c4-1 9-4 10-8-3 0-6 2-8 4'),
    placed(leaf, 16, 25, 70, 0.5),
  ],
  sunflowers: [
    'M16 29V20',
    ...[0, 45, 90, 135, 180, 225, 270, 315].map((a) => placed('M0 -4.5C-2-6-2-9 0-10.5 2-9 2-6 0-4.5Z', 16, 12, a, 1)),
    filledCircle(16, 12, 4.2, 0.35),
    placed(leaf, 16, 25, -60, 0.45),
  ],
  sprouts: ['M16 28v-9', placed(leaf, 16, 19, -60, 0.55), placed(leaf, 16, 19, 60, 0.55), faint('M8 28h16'), dot(11, 27, 0.6), dot(22, 27, 0.6)],
  bushes: [filled('M4 26c-1-4 1-7 4-7 0-4 4-7 8-6 2-3 7-3 9 1 3 0 5 3 4 6 2 1 2 4 1 6Z'), faint('M12 20c1-1 2-1 3 0M19 17c1-1 2-1 3 0')],
  brambles: [
    'M4 26c4-8 10-12 16-12s8 4 8 8',
    'M12 18c0-4 2-8 6-10',
    'M7 21l-2-1M11 17l-1-2M16 14l1-2M23 15l2-1M26 19l2 0M14 12l-2-1',
    filledCircle(25, 25, 2, 0.4),
    filledCircle(18, 7, 1.8, 0.4),
  ],
  cacti: [filled('M13 28V8a3 3 0 0 1 6 0v20Z'), 'M13 18H9a2 2 0 0 1-2-2v-4M19 15h4a2 2 0 0 0 2-2V9', 'M9 28h14'],
  seaweed: ['M10 29c-3-5 3-8 0-13s3-8 1-12', 'M18 29c3-4-3-8 0-12s-2-7 1-11', 'M24 29c-2-3 2-5 0-8', faint('M4 29h24')],
  roots: ['M16 3v9', 'M16 12c-1 5-5 7-8 10M16 12c1 5 5 7 8 11M16 12v16', faint('M12 17l-3-1M8 22l-3 1M20 17l3-1M24 23l2 3M16 22l-2 3'), 'M5 12h22'],
  branch: ['M3 24c8-2 14-6 26-14', 'M12 21c0-4 1-7 4-9M20 16c2 1 4 3 5 6', placed(leaf, 16, 12, 30, 0.45), placed(leaf, 25, 22, 140, 0.45), placed(leaf, 29, 10, 60, 0.4)],
} satisfies Partial<Record<CreationKind, Glyph>>;
