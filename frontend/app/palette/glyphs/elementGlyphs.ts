import { dot, ellipse, faint, filled, filledCircle, leaf, placed, rect, scattered, sparkle, type Glyph } from './glyphShapes';
import { snowflakePath, spiralPath } from './spiralPath';

const flame = 'M16 4c2 4 6 6 6 11a6 6 0 0 1-12 0c0-3 2-5 3-7 1 2 2 3 3 3 0-3 0-5 0-7Z';

/** Grounds, waters, winds, fires and woods. */
export const elementGlyphs: Readonly<Record<string, Glyph>> = {
  soil: [filled('M3 25c4-8 22-8 26 0Z', 0.25), ...scattered(7, 8, 20, 16, 4, 3, 0.7), 'M16 19v-6', placed(leaf, 16, 14, 50, 0.45)],
  sand: [filled('M4 26c3-10 21-10 24 0Z', 0.1), ...scattered(16, 7, 19, 18, 6, 11, 0.6), faint('M2 28h28')],
  clay: [filled('M7 25c-3-6 1-13 9-13s12 7 9 13c-2 3-16 3-18 0Z', 0.25), faint('M12 19c2-2 6-2 8 0M13 22c2-1 4-1 6 0')],
  mud: [filled('M4 23c0-3 5-5 12-5s12 2 12 5-5 5-12 5-12-2-12-5Z', 0.35), 'M10 17c0-3 2-4 2-6M21 16c1-2 3-3 3-5', dot(14, 10, 1.2), dot(26, 9, 0.9)],
  dust: [...scattered(16, 14, 8, 14, 16, 5, 0.7), faint('M3 11h9M5 17h8M3 23h10')],
  cliff: [filled('M4 28V6c4 0 6 2 7 5 2 0 3 2 3 4l4 3v10Z'), faint('M4 13h6M4 20h11'), 'M18 28h10'],
  ridge: [filled('M2 25 8 15l4 4 6-11 5 7 3-3 4 13Z')],
  hill: [filled('M2 26c4-10 10-14 16-14s10 6 12 14Z'), 'M11 16v-3', filledCircle(11, 11, 2.2), faint('M2 26h28')],
  dunes: [filled('M2 22c4-4 9-4 13 0 4-5 10-5 15-1v8H2Z'), faint('M5 26c4-1 8-1 12 0M19 25c3-1 6-1 9 0')],
  river: [
    filled('M20 3C10 7 6 12 13 16c7 4 7 7-5 13h8c12-5 11-10 4-14-6-3-5-6 3-12Z'), faint('M14 10c-1 2 0 3 2 4M19 21c-1 1-3 2-4 4'),
  ],
  stream: ['M7 3c6 4 6 8 2 12s-4 8 4 14', 'M13 3c6 4 6 8 2 12s-4 8 4 14', faint('M12 9l.5 1.5M12 20l-.5 1.5'), ellipse(24, 22, 2, 1.3, true)],
  pond: [ellipse(16, 21, 12, 6, true), faint('M10 21c3 1 9 1 12 0'), filled('M19 19.5a3 1.6 0 1 0 6 0 3 1.6 0 0 0-6 0Z', 0.3), 'M6 17V8M8.5 16v-6', dot(6, 7.5, 1.1)],
  lake: [filled('M3 21c2-4 8-6 13-6s12 2 13 6c1 4-6 7-13 7S2 25 3 21Z'), faint('M4 14l6-7 5 6 4-4 8 8'), faint('M10 22h12', 0.3)],
  ocean: [
    'M2 13c3-3 5-3 7 0s5 3 7 0 5-3 7 0 5 3 7 0', filled('M2 19c3-3 5-3 7 0s5 3 7 0 5-3 7 0 5 3 7 0v10H2Z', 0.12),
    faint('M4 25c2-1 4 1 6 0M16 25c2-1 4 1 6 0'),
  ],
  waterfall: ['M3 6h11M20 6h9', 'M14 6c0 6 0 12 0 18M18 6v18M16 6v20', ellipse(16, 26, 10, 3, true), faint('M8 22l-2-2M24 22l2-2M11 20l-1-2M22 20l1-2')],
  'spring-water': [ellipse(16, 25, 11, 3.5, true), 'M16 23c0-5 0-9-4-12M16 23c0-5 1-9 5-12M16 23V8', dot(12, 9, 1), dot(21.5, 9.5, 1), dot(16, 5.5, 1.1)],
  waves: [filled('M3 26c2-8 7-16 16-16 5 0 8 3 8 7-3-3-8-2-9 2-1 3 1 5 4 7Z'), faint('M3 29h26'), faint('M21 13c2 0 3 1 4 2', 0.35)],
  ripples: [ellipse(16, 19, 4, 2), ['ellipse', { cx: 16, cy: 19, rx: 9, ry: 4.5, opacity: 0.6 }], ['ellipse', { cx: 16, cy: 19, rx: 13.5, ry: 7, opacity: 0.3 }], dot(16, 8, 1.4)],
  rain: [filled('M8 17a5 5 0 0 1 1-10 7 7 0 0 1 13 1 4.5 4.5 0 0 1 1 9Z'), 'M10 21l-2 5M16 21l-2 5M22 21l-2 5'],
  mist: ['M4 10c4-2 8 2 12 0s8-2 12 0', 'M6 16c4-2 8 2 12 0s6-2 10 0', faint('M4 22c4-2 8 2 12 0s8-2 12 0'), faint('M8 28c4-2 8 2 12 0', 0.25)],
  ice: [filled('M6 11 16 6l10 5v11l-10 5-10-5Z', 0.12), 'M6 11l10 5 10-5M16 16v11', faint('M9 15l3 1.5M9 18l2 1')],
  snow: [snowflakePath(16, 16, 12)],
  breeze: ['M4 12c6-3 10 3 16 0s6-4 8-2', faint('M6 18c5-2 9 2 14 0'), placed(leaf, 24, 22, 120, 0.45)],
  gust: ['M3 11h14a3.5 3.5 0 1 0-3.5-3.5', 'M3 17h21a3.5 3.5 0 1 1-3.5 3.5', faint('M3 23h9')],
  gale: ['M3 9h18a3 3 0 1 0-3-3', 'M3 15h23a3 3 0 1 1-3 3', 'M3 21h14a3 3 0 1 1-3 3', faint('M3 27h6')],
  whirlwind: [spiralPath(16, 16, 2.6, 12), faint('M4 27h8', 0.35)],
  twister: [
    'M4 6c6 2 18 2 24 0M7 11c5 1.5 13 1.5 18 0M10 16c4 1 9 1 12-.5M13 21c2 .8 5 .8 7-.3M15 25.5c1 .5 2.5.5 3 0',
    faint('M4 6c3 8 9 14 11 22M28 6c-3 8-8 14-10 22', 0.3),
  ],
  candle: [rect(12, 15, 8, 13, 1, true), filled('M16 5c2 3 3 5 3 7a3 3 0 0 1-6 0c0-2 1-4 3-7Z', 0.3), 'M16 13v2'],
  campfire: ['M6 28 26 22M6 22l20 6', filled(flame, 0.25), faint('M16 20c-1.5 0-2.5-1-2.5-2.5 0-1.5 1.5-2.5 2.5-4.5 1 2 2.5 3 2.5 4.5S17.5 20 16 20Z')],
  embers: [filled('M5 27c1-3 4-4 7-3 2-3 6-3 8 0 3-1 6 0 7 3Z', 0.3), dot(10, 17, 1.1), dot(16, 12, 1.3), dot(21, 18, 1), dot(14, 6, 0.8), dot(23, 9, 0.8)],
  roaring: [
    filled('M16 3c1 4 4 5 5 2 3 4 6 9 6 14a11 9 0 0 1-22 0c0-5 3-8 5-11 0 3 1 5 3 5-1-4 1-7 3-10Z', 0.25),
    faint('M16 26a4 4 0 0 1-4-4c0-3 2-4 4-8 2 4 4 5 4 8a4 4 0 0 1-4 4Z'),
  ],
  floating: [filled('M16 3c2 3 5 5 5 9a5 5 0 0 1-10 0c0-3 2-5 3-6 1 1 1.5 2 2 2 0-2 0-3 0-5Z', 0.25), faint('M9 27c2 1 12 1 14 0'), faint('M16 21v2', 0.35)],
  sparks: [filled(sparkle(12, 12, 6), 0.25), filled(sparkle(23, 20, 4), 0.25), filled(sparkle(9, 25, 2.5), 0.25), dot(24, 8, 1), dot(18, 27, 0.8)],
  log: ['M8 10h17M8 22h17', 'M25 10a3 6 0 0 1 0 12', ellipse(8, 16, 4, 6, true), faint('M8 13a2 3 0 1 0 .1 0'), dot(8, 16, 0.7), faint('M15 14c1 1 2 1 3 0')],
  stump: [filled('M8 12v12c0 2 4 3 8 3s8-1 8-3V12'), ellipse(16, 12, 8, 3, true), faint('M12 12a4 1.5 0 1 0 8 0 4 1.5 0 1 0-8 0'), 'M8 24l-3 3M24 24l3 3', 'M20 8c0-2 1-3 2-4'],
  driftwood: [filled('M3 19c5-4 10-3 14-5s8-4 12-4c-3 3-6 5-10 6s-8 5-13 6Z'), faint('M8 19c3-1 6-2 9-3'), faint('M4 26c3-2 5 2 8 0s5-2 8 0 5 2 8 0', 0.35)],
  bark: [rect(7, 3, 18, 26, 2, true), faint('M11 3c-1 5 1 9 0 13s1 9 0 13M16 3c1 5-1 9 0 13s-1 9 0 13M21 3c-1 4 1 10 0 14s1 8 0 12', 0.8)],
  twigs: ['M5 25 27 9', 'M20 14l3-6M13 19l-1-5M9 22l-4-1', 'M7 9l18 17', 'M17 18l5 0M12 14l1-4'],
  planks: [rect(4, 5, 24, 6, 1, true), rect(4, 13, 24, 6, 1, true), rect(4, 21, 24, 6, 1, true), dot(6.5, 8, 0.6), dot(25.5, 8, 0.6), dot(6.5, 16, 0.6), dot(25.5, 16, 0.6), dot(6.5, 24, 0.6), dot(25.5, 24, 0.6), faint('M10 8h8M12 16h10M9 24h6', 0.35)],
};
