import type { CreationKind } from '../../model/materialIds';
import { filled, faint, dot, rect, sparkle, type Glyph } from '../drawing/glyphShapes';

const flame = 'M16 4c2 4 6 6 6 11a6 6 0 0 1-12 0c0-3 2-5 3-7 1 2 2 3 3 3 0-3 0-5 0-7Z';

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const fireGlyphs = {
  candle: [rect(12, 15, 8, 13, 1, true), filled('M16 5c2 3 3 5 3 7a3 3 0 0 1-6 0c0-2 1-4 3-7Z', 0.3), 'M16 13v2'],
  campfire: ['M6 28 26 22M6 22l20 6', filled(flame, 0.25), faint('M16 20c-1.5 0-2.5-1-2.5-2.5 0-1.5 1.5-2.5 2.5-4.5 1 2 2.5 3 2.5 4.5S17.5 20 16 20Z')],
  embers: [filled('M5 27c1-3 4-4 7-3 2-3 6-3 8 0 3-1 6 0 7 3Z', 0.3), dot(10, 17, 1.1), dot(16, 12, 1.3), dot(21, 18, 1), dot(14, 6, 0.8), dot(23, 9, 0.8)],
  roaring: [
    filled('M16 3c1 4 4 5 5 2 3 4 6 9 6 14a11 9 0 0 1-22 0c0-5 3-8 5-11 0 3 1 5 3 5-1-4 1-7 3-10Z', 0.25),
    faint('M16 26a4 4 0 0 1-4-4c0-3 2-4 4-8 2 4 4 5 4 8a4 4 0 0 1-4 4Z'),
  ],
  floating: [filled('M16 3c2 3 5 5 5 9a5 5 0 0 1-10 0c0-3 2-5 3-6 1 1 1.5 2 2 2 0-2 0-3 0-5Z', 0.25), faint('M9 27c2 1 12 1 14 0'), faint('M16 21v2', 0.35)],
  sparks: [filled(sparkle(12, 12, 6), 0.25), filled(sparkle(23, 20, 4), 0.25), filled(sparkle(9, 25, 2.5), 0.25), dot(24, 8, 1), dot(18, 27, 0.8)],
} satisfies Partial<Record<CreationKind, Glyph>>;
