import type { CreationKind } from '../../model/materialIds';
import { filled, faint, circle, filledCircle, dot, ellipse, rect, turnedEllipse, type Glyph } from '../drawing/glyphShapes';
import { spiralPath, gearPath } from '../drawing/spiralPath';

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const metalGlyphs = {
  lantern: ['M16 3v3M13 6h6', filled('M11 9h10l1 2v11l-1 2H11l-1-2V11Z'), 'M10 9h12M10 24h12', faint('M14 11v11M18 11v11'), 'M14 24v2h4v-2', dot(16, 17, 1.4)],
  irongate: ['M5 28V10M27 28V10M5 28h22M5 12c4-4 18-4 22 0M11 28V9.5M16 28V8M21 28V9.5', faint('M5 20h22'), dot(11, 7.5, 1), dot(16, 6, 1), dot(21, 7.5, 1)],
  bronzebell: [filled('M16 5c-5 0-7 4-7 9v6l-3 4h20l-3-4v-6c0-5-2-9-7-9Z'), 'M16 3v2', circle(16, 26.5, 2), faint('M12 12c0-2 1-3 2-4')],
  spiral: [spiralPath(16, 16, 3, 12)],
  chain: [turnedEllipse(9, 23, 6, 3, -45), turnedEllipse(16, 16, 6, 1.6, -45), turnedEllipse(23, 9, 6, 3, -45)],
  goldenarch: [filled('M6 28V16a10 10 0 0 1 20 0v12h-4V16a6 6 0 0 0-12 0v12Z'), 'M15 6h2v4h-2Z', faint('M4 28h24')],
  wire: ['M3 20c4-8 8-8 10 0s6 8 10 0 4-6 6-4', dot(3, 20, 1.4), dot(29, 16, 1.4)],
  coil: [
    faint('M8 9c-2 0-2 14 0 14M12 9c-2 0-2 14 0 14M16 9c-2 0-2 14 0 14M20 9c-2 0-2 14 0 14M24 9c-2 0-2 14 0 14'),
    'M8 9c2 0 2 14 4 14M12 9c2 0 2 14 4 14M16 9c2 0 2 14 4 14M20 9c2 0 2 14 4 14M24 9c2 0 2 14 4 14',
    'M3 16h3',
  ],
  gears: [filled(gearPath(12, 13, 6, 8)), circle(12, 13, 2), filled(gearPath(22.5, 22.5, 4.2, 6)), circle(22.5, 22.5, 1.4)],
  key: [circle(9, 16, 5.5), faint('M9 14a2 2 0 1 0 .1 0'), 'M14.5 16H28M24 16v4M28 16v3'],
  anchor: ['M16 8.5v18.5M11 12h10', circle(16, 6, 2.5), 'M5 19c1 6 6 8 11 8s10-2 11-8', 'M5 19l-1.5 3M5 19l3 1M27 19l1.5 3M27 19l-3 1'],
  chime: [
    'M5 5h22',
    'M9 5v6M14 5v10M19 5v8M24 5v5',
    rect(8, 11, 2, 9, 1, true),
    rect(13, 15, 2, 10, 1, true),
    rect(18, 13, 2, 9, 1, true),
    rect(23, 10, 2, 8, 1, true),
    faint('M16.5 5v18'),
    dot(16.5, 24, 1.2),
  ],
  ring: [ellipse(16, 20, 9, 8), faint('M9.5 20a6.5 5.5 0 0 0 13 0'), filled('M12 10l4-5 4 5-4 3Z', 0.3)],
  compass: [filledCircle(16, 16, 12, 0.08), circle(16, 16, 12), filled('M16 6l3 10h-6Z', 0.5), 'M16 26l3-10h-6Z', faint('M16 2v2M16 28v2M2 16h2M28 16h2')],
} satisfies Partial<Record<CreationKind, Glyph>>;
