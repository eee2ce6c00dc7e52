import type { CreationKind } from '../../model/materialIds';
import { faint, placed, leaf, type Glyph } from '../drawing/glyphShapes';
import { spiralPath } from '../drawing/spiralPath';

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const windGlyphs = {
  breeze: ['M4 12c6-3 10 3 16 0s6-4 8-2', faint('M6 18c5-2 9 2 14 0'), placed(leaf, 24, 22, 120, 0.45)],
  gust: ['M3 11h14a3.5 3.5 0 1 0-3.5-3.5', 'M3 17h21a3.5 3.5 0 1 1-3.5 3.5', faint('M3 23h9')],
  gale: ['M3 9h18a3 3 0 1 0-3-3', 'M3 15h23a3 3 0 1 1-3 3', 'M3 21h14a3 3 0 1 1-3 3', faint('M3 27h6')],
  whirlwind: [spiralPath(16, 16, 2.6, 12), faint('M4 27h8', 0.35)],
  twister: ['M4 6c6 2 18 2 24 0M7 11c5 1.5 13 1.5 18 0M10 16c4 1 9 1 12-.5M13 21c2 .8 5 .8 7-.3M15 25.5c1 .5 2.5.5 3 0', faint('M4 6c3 8 9 14 11 22M28 6c-3 8-8 14-10 22', 0.3)],
} satisfies Partial<Record<CreationKind, Glyph>>;
