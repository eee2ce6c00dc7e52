import { circle, dot, ellipse, faint, filled, filledCircle, rect, scattered, sparkle, type Glyph } from './glyphShapes';
import { spiralPath } from './spiralPath';

/** Stones and minerals. */
export const stoneGlyphs: Readonly<Record<string, Glyph>> = {
  boulder: [filled('M4 26c-1-7 2-14 8-17 5-3 12-2 15 3 3 5 2 11 0 14Z'), faint('M9 16c3-2 6-3 9-2M20 20c2 0 4 1 5 2'), 'M2 26h28'],
  stone: [filled('M3 19l7-7h18l-4 7Z'), 'M3 19v3h21v-3M24 22l4-3v-7', faint('M12 14l3 2 4-1')],
  pebbles: [ellipse(10, 22, 6, 3.5, true), ellipse(21, 23, 5, 3, true), ellipse(15, 14.5, 4, 2.5, true), ellipse(24, 15, 2.5, 1.8, true)],
  gravel: [
    filled('M5 24l2-2 3 1-1 3H6Z'), filled('M12 26l1-3 3 0 1 3Z'), filled('M19 25l2-3 3 1v2Z'), filled('M9 19l2-2 2 1-1 2Z'),
    filled('M16 19l2-2 3 2-2 2Z'), filled('M23 19l2-1 2 2-2 1Z'), filled('M13 13l2-1 2 2-2 1Z'), faint('M3 28h26'),
  ],
  'stone-granite': [filled('M5 24 7 10l9-4 10 4 1 14Z'), ...scattered(14, 8, 9, 17, 14, 21, 0.8)],
  'stone-marble': [rect(5, 6, 22, 20, 3, true), faint('M8 10c4 2 5 6 10 7s6 5 7 7M14 6c0 4 3 6 2 10M5 20c3-1 5 0 6 2')],
  'stone-limestone': [filled('M4 24V12l4-4h16l4 4v12Z'), faint('M4 16h24M4 20h24'), faint(spiralPath(20, 12, 1.5, 2.2), 0.6)],
  'stone-sandstone': [
    filled('M4 26V10c4-2 8 0 12-1s8-2 12 0v17Z'), faint('M4 15c4-1 8 1 12 0s8-1 12 0M4 20c4-1 8 1 12 0s8-1 12 0'),
    ...scattered(5, 6, 22, 20, 3, 4, 0.6),
  ],
  'stone-slate': [filled('M4 11l20-4 4 3-20 4Z'), filled('M4 17l20-4 4 3-20 4Z'), filled('M4 23l20-4 4 3-20 4Z')],
  'stone-basalt': [
    'M5 28V13M11 28V13M11 28V9M17 28V9M17 28V12M23 28V12M23 28V15M28 28V15', filled('M5 13l3-2 3 2-3 2Z'), filled('M11 9l3-2 3 2-3 2Z'),
    filled('M17 12l3-2 3 2-3 2Z'), filled('M23 15l2.5-1.5 2.5 1.5-2.5 1.5Z'), 'M3 28h26',
  ],
  'stone-obsidian': [filled('M8 26 5 14l7-9 13 4 2 11-9 7Z', 0.35), 'M12 5l2 9-9 0M14 14l11-5M14 14l4 13', faint('M9 11l-2 3M22 12l2 5')],
  'stone-quartz': [filled('M9 28V14l3-5 3 5v14Z'), filled('M15 28V10l4-6 4 6v18Z'), filled('M23 28v-8l2-3 2 3v8Z'), 'M5 28h24', faint('M19 4v24')],
  'stone-flint': [
    filled('M7 25C6 17 11 8 20 5c4 6 5 13 2 19-4 3-10 3-15 1Z'), faint('M11 23c2-1 3-3 3-6M15 23c2-2 3-5 3-8M19 21c1-2 1-6 1-9'),
  ],
  'stone-chalk': [filled('M5 22 19 10l4 4-14 12Z', 0.1), 'M19 10l4 4', faint('M3 29c3-2 5 0 8-1s4-2 6-1 4 1 7 0')],
  'stone-pumice': [
    filled('M5 22c-1-7 4-12 11-12s12 4 11 11c-1 4-6 6-11 6S6 26 5 22Z'), circle(11, 17, 1.2), circle(16, 14, 0.9), circle(20.5, 18, 1.3),
    circle(14, 21.5, 1), circle(22, 23, 0.8), circle(9, 22.5, 0.7),
  ],
  'stone-jade': [filledCircle(16, 16, 11, 0.2), circle(16, 16, 4), faint('M9 11c2-3 5-4 8-4')],
  'gem-diamond': [filled('M9 8h14l5 6-12 13L4 14Z'), 'M4 14h24M9 8l3 6 4-6 4 6 3-6M12 14l4 13 4-13'],
  'gem-ruby': [ellipse(16, 16, 8, 11, true), ellipse(16, 16, 4, 6), faint('M16 5v5M16 22v5M8 16h4M20 16h4')],
  'gem-emerald': [filled('M11 5h10l4 4v14l-4 4H11l-4-4V9Z'), 'M13 9h6l2 2v10l-2 2h-6l-2-2V11Z', faint('M11 5l2 4M21 5l-2 4M11 27l2-4M21 27l-2-4')],
  'gem-sapphire': [rect(6, 6, 20, 20, 6, true), 'M16 9l7 7-7 7-7-7Z', faint('M8 8l4 4M24 8l-4 4M8 24l4-4M24 24l-4-4')],
  'gem-amethyst': [filled('M10 28V12l3-6 3 6v16Z'), filled('M16 28V9l4-5 4 5v19Z', 0.25), filled('M5 28v-9l2-3 2 3v9Z'), 'M3 28h26'],
  'gem-topaz': [filled('M16 4c5 6 9 11 9 16a9 9 0 0 1-18 0c0-5 4-10 9-16Z'), 'M16 10l-4 10 4 5 4-5Z', faint('M7 20h5M20 20h5')],
  'gem-opal': [ellipse(16, 16, 9, 11.5, true), faint('M12 10c2-1 4-1 5 1M11 17c2 1 3 3 2 5M18 15c2 1 3 0 3-2M17 22c1 0 3-1 3-2'), filled(sparkle(20, 9, 2.5), 0.4)],
  'gem-garnet': [filled('M16 4l10 6v12l-10 6-10-6V10Z'), 'M11 13l5-3 5 3v6l-5 3-5-3Z', faint('M16 4v6M6 10l5 3M26 10l-5 3M6 22l5-3M26 22l-5-3M16 28v-6')],
  'gem-turquoise': [filled('M6 20c-1-6 3-11 9-12 6-1 11 3 11 9s-5 9-11 9c-5 0-8-2-9-6Z', 0.25), faint('M10 14l4 3 3-4 4 2M12 22l3-3 5 2M8 19l3-1', 0.6)],
  'gem-aquamarine': [filled('M11 28V9l5-5 5 5v19Z'), 'M11 9h10', faint('M16 4v24'), faint('M8 28h16')],
  'gem-citrine': [filled('M16 5l12 21H4Z'), 'M16 12l6 10H10Z', faint('M16 5v7M4 26l6-4M28 26l-6-4')],
  'gem-peridot': [filledCircle(16, 16, 11), 'M12 9h8l4 4v6l-4 4h-8l-4-4v-6Z', faint('M16 5v4M16 23v4M5 16h3M24 16h3')],
  'gem-onyx': [ellipse(16, 16, 11, 8, true), ellipse(16, 16, 7, 5), ['ellipse', { cx: 16, cy: 16, rx: 3, ry: 2, fill: 'currentColor', 'fill-opacity': 0.4 }]],
  'gem-lapis': [filled('M7 8c4-3 14-3 18 0 3 4 3 12 0 16-4 3-14 3-18 0-3-4-3-12 0-16Z', 0.3), ...scattered(7, 8, 8, 16, 16, 9, 0.8)],
  'gem-malachite': [
    filled('M4 25a12 12 0 0 1 24 0Z', 0.12), 'M8 25a8 8 0 0 1 16 0', 'M11.5 25a4.5 4.5 0 0 1 9 0', faint('M14.5 25a1.5 1.5 0 0 1 3 0'), 'M3 25h26',
  ],
  'gem-pyrite': [
    filled('M5 18l6-3 6 3v7l-6 3-6-3Z'), 'M5 18l6 3 6-3M11 21v7', filled('M15 10l6-3 6 3v7l-6 3-6-3Z'), 'M15 10l6 3 6-3M21 13v7',
    dot(8, 11, 0.9),
  ],
};

