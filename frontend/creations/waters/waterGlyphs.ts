import type { CreationKind } from '../../model/materialIds';
import { filled, faint, dot, ellipse, type Glyph } from '../drawing/glyphShapes';
import { snowflakePath } from '../drawing/spiralPath';

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const waterGlyphs = {
  river: [filled('M20 3C10 7 6 12 13 16c7 4 7 7-5 13h8c12-5 11-10 4-14-6-3-5-6 3-12Z'), faint('M14 10c-1 2 0 3 2 4M19 21c-1 1-3 2-4 4')],
  stream: ['M7 3c6 4 6 8 2 12s-4 8 4 14', 'M13 3c6 4 6 8 2 12s-4 8 4 14', faint('M12 9l.5 1.5M12 20l-.5 1.5'), ellipse(24, 22, 2, 1.3, true)],
  pond: [ellipse(16, 21, 12, 6, true), faint('M10 21c3 1 9 1 12 0'), filled('M19 19.5a3 1.6 0 1 0 6 0 3 1.6 0 0 0-6 0Z', 0.3), 'M6 17V8M8.5 16v-6', dot(6, 7.5, 1.1)],
  lake: [filled('M3 21c2-4 8-6 13-6s12 2 13 6c1 4-6 7-13 7S2 25 3 21Z'), faint('M4 14l6-7 5 6 4-4 8 8'), faint('M10 22h12', 0.3)],
  ocean: ['M2 13c3-3 5-3 7 0s5 3 7 0 5-3 7 0 5 3 7 0', filled('M2 19c3-3 5-3 7 0s5 3 7 0 5-3 7 0 5 3 7 0v10H2Z', 0.12), faint('M4 25c2-1 4 1 6 0M16 25c2-1 4 1 6 0')],
  waterfall: ['M3 6h11M20 6h9', 'M14 6c0 6 0 12 0 18M18 6v18M16 6v20', ellipse(16, 26, 10, 3, true), faint('M8 22l-2-2M24 22l2-2M11 20l-1-2M22 20l1-2')],
  spring: [ellipse(16, 25, 11, 3.5, true), 'M16 23c0-5 0-9-4-12M16 23c0-5 1-9 5-12M16 23V8', dot(12, 9, 1), dot(21.5, 9.5, 1), dot(16, 5.5, 1.1)],
  waves: [filled('M3 26c2-8 7-16 16-16 5 0 8 3 8 7-3-3-8-2-9 2-1 3 1 5 4 7Z'), faint('M3 29h26'), faint('M21 13c2 0 3 1 4 2', 0.35)],
  ripples: [ellipse(16, 19, 4, 2), ['ellipse', { cx: 16, cy: 19, rx: 9, ry: 4.5, opacity: 0.6 }], ['ellipse', { cx: 16, cy: 19, rx: 13.5, ry: 7, opacity: 0.3 }], dot(16, 8, 1.4)],
  rain: [filled('M8 17a5 5 0 0 1 1-10 7 7 0 0 1 13 1 4.5 4.5 0 0 1 1 9Z'), 'M10 21l-2 5M16 21l-2 5M22 21l-2 5'],
  mist: ['M4 10c4-2 8 2 12 0s8-2 12 0', 'M6 16c4-2 8 2 12 0s6-2 10 0', faint('M4 22c4-2 8 2 12 0s8-2 12 0'), faint('M8 28c4-2 8 2 12 0', 0.25)],
  ice: [filled('M6 11 16 6l10 5v11l-10 5-10-5Z', 0.12), 'M6 11l10 5 10-5M16 16v11', faint('M9 15l3 1.5M9 18l2 1')],
  snow: [snowflakePath(16, 16, 12)],
} satisfies Partial<Record<CreationKind, Glyph>>;
