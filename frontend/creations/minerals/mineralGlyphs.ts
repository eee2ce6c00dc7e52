import type { CreationKind } from '../../model/materialIds';
import { filled, faint, filledCircle, dot, ellipse, rect, sparkle, scattered, type Glyph } from '../drawing/glyphShapes';

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const mineralGlyphs = {
  diamond: [filled('M9 8h14l5 6-12 13L4 14Z'), 'M4 14h24M9 8l3 6 4-6 4 6 3-6M12 14l4 13 4-13'],
  ruby: [ellipse(16, 16, 8, 11, true), ellipse(16, 16, 4, 6), faint('M16 5v5M16 22v5M8 16h4M20 16h4')],
  emerald: [filled('M11 5h10l4 4v14l-4 4H11l-4-4V9Z'), 'M13 9h6l2 2v10l-2 2h-6l-2-2V11Z', faint('M11 5l2 4M21 5l-2 4M11 27l2-4M21 27l-2-4')],
  sapphire: [rect(6, 6, 20, 20, 6, true), 'M16 9l7 7-7 7-7-7Z', faint('M8 8l4 4M24 8l-4 4M8 24l4-4M24 24l-4-4')],
  amethyst: [filled('M10 28V12l3-6 3 6v16Z'), filled('M16 28V9l4-5 4 5v19Z', 0.25), filled('M5 28v-9l2-3 2 3v9Z'), 'M3 28h26'],
  topaz: [filled('M16 4c5 6 9 11 9 16a9 9 0 0 1-18 0c0-5 4-10 9-16Z'), 'M16 10l-4 10 4 5 4-5Z', faint('M7 20h5M20 20h5')],
  opal: [ellipse(16, 16, 9, 11.5, true), faint('M12 10c2-1 4-1 5 1M11 17c2 1 3 3 2 5M18 15c2 1 3 0 3-2M17 22c1 0 3-1 3-2'), filled(sparkle(20, 9, 2.5), 0.4)],
  garnet: [filled('M16 4l10 6v12l-10 6-10-6V10Z'), 'M11 13l5-3 5 3v6l-5 3-5-3Z', faint('M16 4v6M6 10l5 3M26 10l-5 3M6 22l5-3M26 22l-5-3M16 28v-6')],
  turquoise: [filled('M6 20c-1-6 3-11 9-12 6-1 11 3 11 9s-5 9-11 9c-5 0-8-2-9-6Z', 0.25), faint('M10 14l4 3 3-4 4 2M12 22l3-3 5 2M8 19l3-1', 0.6)],
  aquamarine: [filled('M11 28V9l5-5 5 5v19Z'), 'M11 9h10', faint('M16 4v24'), faint('M8 28h16')],
  citrine: [filled('M16 5l12 21H4Z'), 'M16 12l6 10H10Z', faint('M16 5v7M4 26l6-4M28 26l-6-4')],
  peridot: [filledCircle(16, 16, 11), 'M12 9h8l4 4v6l-4 4h-8l-4-4v-6Z', faint('M16 5v4M16 23v4M5 16h3M24 16h3')],
  onyx: [ellipse(16, 16, 11, 8, true), ellipse(16, 16, 7, 5), ['ellipse', { cx: 16, cy: 16, rx: 3, ry: 2, fill: 'currentColor', 'fill-opacity': 0.4 }]],
  lapis: [filled('M7 8c4-3 14-3 18 0 3 4 3 12 0 16-4 3-14 3-18 0-3-4-3-12 0-16Z', 0.3), ...scattered(7, 8, 8, 16, 16, 9, 0.8)],
  malachite: [filled('M4 25a12 12 0 0 1 24 0Z', 0.12), 'M8 25a8 8 0 0 1 16 0', 'M11.5 25a4.5 4.5 0 0 1 9 0', faint('M14.5 25a1.5 1.5 0 0 1 3 0'), 'M3 25h26'],
  pyrite: [filled('M5 18l6-3 6 3v7l-6 3-6-3Z'), 'M5 18l6 3 6-3M11 21v7', filled('M15 10l6-3 6 3v7l-6 3-6-3Z'), 'M15 10l6 3 6-3M21 13v7', dot(8, 11, 0.9)],
} satisfies Partial<Record<CreationKind, Glyph>>;
