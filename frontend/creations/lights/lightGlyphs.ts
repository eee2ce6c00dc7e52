import type { CreationKind } from '../../model/materialIds';
import { filled, faint, filledCircle, rect, sparkle, type Glyph } from '../drawing/glyphShapes';

const drop = (x: number, y: number, h = 4): string => `M${x} ${y - h}c1 1.5 1.6 2.5 1.6 3.4a1.6 1.6 0 0 1-3.2 0c0-.9.6-1.9 1.6-3.4Z`;

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const lightGlyphs = {
  torch: [filled('M13 14h6l-2 14h-2Z'), filled('M16 3c2 3 4 5 4 8a4 4 0 0 1-8 0c0-3 2-5 4-8Z', 0.3), 'M12 14h8'],
  lamp: [filled('M10 5h12l4 11H6Z'), 'M16 16v9M11 27h10', faint('M12 19l-2 4M20 19l2 4')],
  oillamp: [
    filled('M6 19c0 4 5 6 10 6s9-2 10-6Z'),
    'M26 19l3-3',
    'M6 19c-3 0-3 4 0 4',
    'M12 25v2h8v-2',
    filled('M16 9c1 2 2 3 2 4.5a2 2 0 0 1-4 0c0-1.5 1-2.5 2-4.5Z', 0.3),
    'M16 16v3',
  ],
  bulb: [filled('M16 4a8 8 0 0 0-5 14c1 1 2 2 2 4h6c0-2 1-3 2-4a8 8 0 0 0-5-14Z', 0.2), 'M13 25h6M14 28h4', faint('M14 18l1-5 1 2 1-2 1 5', 0.7)],
  flash: [rect(3, 13, 10, 6, 1, true), filled('M13 11v10l4 2V9Z'), faint('M17 9l12-4M17 23l12 4M18 16h11'), filled('M17 9l12-4v22l-12-4Z', 0.06)],
  spot: [filled('M7 9l9-5 4 8-9 5Z'), 'M13 15l2 13M9 28h12', filled('M20 10l9 12-12-4Z', 0.08), faint('M20 10l9 12M17 14l-0 0')],
  chandelier: [
    'M16 3v7',
    'M5 13c0 5 22 5 22 0',
    'M16 10v7',
    'M5 13v-2M27 13v-2M11 15.5v-3M21 15.5v-3',
    filled(drop(5, 10), 0.4),
    filled(drop(27, 10), 0.4),
    filled(drop(11, 12), 0.4),
    filled(drop(21, 12), 0.4),
    faint('M14 22l2 3 2-3'),
  ],
  candelabra: [
    'M16 28V15M10 28h12M7 13c0 6 18 6 18 0M16 15v-4',
    rect(5.5, 8, 3, 5, 0.5),
    rect(14.5, 6, 3, 5, 0.5),
    rect(23.5, 8, 3, 5, 0.5),
    filled(drop(7, 7), 0.4),
    filled(drop(16, 5), 0.4),
    filled(drop(25, 7), 0.4),
  ],
  neon: [rect(3, 5, 26, 22, 3, false), ['path', { d: 'M16 23c-6-4-9-7-9-10a4 4 0 0 1 9-2 4 4 0 0 1 9 2c0 3-3 6-9 10Z', 'stroke-width': 2 }], faint('M7 5V2M25 5V2', 0.6)],
  streetlamp: ['M10 28V9c0-3 2-5 5-5h3', filled('M15 6h8l2 4H13Z'), 'M6 28h8', faint('M17 12l-2 6M21 12l2 6M19 12v7')],
  beacon: [filled('M12 28l1.5-15h5L20 28Z'), 'M11 13h10M13 13V8h6v5M14 8l2-3 2 3', faint('M10 9L3 6M10 11l-7 3M22 9l7-3M22 11l7 3'), faint('M13 18h6M12.5 23h7', 0.35)],
  sunbeam: [filledCircle(7, 7, 4, 0.3), filled('M10 11l18 9-6 8Z', 0.08), faint('M10 11l18 9M10 11l12 17M11 9l16 6M9 12l6 16')],
  moonbeam: [filled('M11 3a7 7 0 1 0 7 10 5.5 5.5 0 0 1-7-10Z', 0.2), filled('M16 15l13 8-6 6Z', 0.08), faint('M16 15l13 8M16 15l7 14')],
  glowstick: [filled('M8 24 22 10a2.5 2.5 0 0 1 3.5 3.5L11.5 27.5A2.5 2.5 0 0 1 8 24Z', 0.3), faint('M6 22 20 8M13 30l14-14', 0.3), filled(sparkle(8, 9, 3))],
  strobe: [rect(10, 18, 12, 9, 2, true), 'M13 22h6', 'M16 14V4M10 15l-5-6M22 15l5-6M8 19H3M24 19h5'],
} satisfies Partial<Record<CreationKind, Glyph>>;
