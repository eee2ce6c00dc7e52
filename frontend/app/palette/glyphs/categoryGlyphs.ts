import { dot, ellipse, faint, filled, filledCircle, leaf, placed, rect, sparkle, type Glyph } from '../../../creations/drawing/glyphShapes';

/** The glyphs of the twenty categories and the three sound subcategories. */
export const categoryGlyphs: Readonly<Record<string, Glyph>> = {
  'cat-world': [
    filledCircle(16, 16, 12, 0.08),
    ['circle', { cx: 16, cy: 16, r: 12 }],
    'M16 4c-6 6-6 18 0 24M16 4c6 6 6 18 0 24',
    'M4 16h24',
    faint('M6.5 9.5c6 3 13 3 19 0M6.5 22.5c6-3 13-3 19 0'),
  ],
  'cat-ground': [filled('M3 19c5-4 9-4 13-1s9 3 13-1v10H3Z'), faint('M7 24h4M15 23h5M23 25h3'), ellipse(11, 13, 3, 2)],
  'cat-water': [filled('M16 4C11 11 8 15 8 19a8 8 0 0 0 16 0c0-4-3-8-8-15Z'), faint('M12 19a4 4 0 0 0 4 4')],
  'cat-wind': ['M4 12h15a4 4 0 1 0-4-4', 'M4 18h20a4 4 0 1 1-4 4', faint('M4 24h8')],
  'cat-fire': [filled('M16 3c2 6 8 8 8 16a8 8 0 0 1-16 0c0-4 2-6 3-8 1 3 2 4 3 4 0-5 1-9 2-12Z'), faint('M16 27a3 3 0 0 1-3-3c0-2 2-3 3-6 1 3 3 4 3 6a3 3 0 0 1-3 3Z')],
  'cat-lights': [filled('M16 4a8 8 0 0 0-5 14c1 1 2 2 2 4h6c0-2 1-3 2-4a8 8 0 0 0-5-14Z'), 'M13 25h6M14 28h4', faint('M16 1v1M4 12h1M27 12h1M7 4l1 1M25 4l-1 1')],
  'cat-wood': ['M8 10h16M8 22h16', 'M24 10a4 6 0 0 1 0 12', ellipse(8, 16, 4, 6, true), faint('M8 13a2 3 0 1 0 .1 0'), dot(8, 16, 0.7)],
  'cat-metal': [filled('M16 4l10 6v12l-10 6-10-6V10Z'), ['circle', { cx: 16, cy: 16, r: 4 }], faint('M8 11l8 5 8-5')],
  'cat-stone': [filled('M5 24c-1-6 3-12 9-13 6-2 12 2 13 8 1 4-1 6-4 6H8c-2 0-3 0-3-1Z'), faint('M11 16c2-2 5-2 7-1M20 21h3')],
  'cat-minerals': [filled('M9 6h14l5 7-12 14L4 13Z'), 'M4 13h24M12 6l-2 7 6 14 6-14-2-7'],
  'cat-plants': ['M16 29V13', placed(leaf, 15.5, 18, -55, 0.8), placed(leaf, 16.5, 14, 50, 0.7)],
  'cat-tree': [filled('M16 3a9 9 0 0 0-8.5 12A6 6 0 0 0 13 23h6a6 6 0 0 0 5.5-8A9 9 0 0 0 16 3Z'), 'M16 29V17M16 22l-3-3M16 20l3-3'],
  'cat-animals': [ellipse(16, 21, 6, 5, true), filledCircle(8.5, 13.5, 2.3), filledCircle(13, 9, 2.3), filledCircle(19, 9, 2.3), filledCircle(23.5, 13.5, 2.3)],
  'cat-text': ['M5 25 12 6l7 19M7.6 18h8.8', faint('M21 25v-6.5a3.5 3.5 0 1 1 0 1M28 18v7'), faint('M4 29h24', 0.3)],
  'cat-sounds': ['M12 23V7l12-3v15', filledCircle(9, 23, 3.2, 0.3), filledCircle(21, 19, 3.2, 0.3)],
  'cat-colour': [
    'M27 17c-1 7-7 12-14 10C3 24 3 12 10 6c6-5 17-1 17 6 0 5-8 0-8 5s7 0 8 0Z',
    ['circle', { cx: 10, cy: 13, r: 2, fill: '#d95763', stroke: 'none' }],
    ['circle', { cx: 15, cy: 8, r: 2, fill: '#edcb67', stroke: 'none' }],
    ['circle', { cx: 22, cy: 10, r: 2, fill: '#5d8fce', stroke: 'none' }],
  ],
  'cat-texture': [rect(5, 5, 22, 22, 4, true), faint('M5 13l8-8M5 21 21 5M9 27 27 9M17 27l10-10')],
  'cat-material': [filled('M16 4 27 10v12l-11 6-11-6V10Z'), 'M5 10l11 6 11-6M16 16v12'],
  'cat-mood': [filled('M7 20a9 9 0 0 1 18 0Z', 0.25), 'M3 20h26', faint('M7 24h18M11 28h10'), 'M16 5v3M6 10l2 2M26 10l-2 2'],
  'cat-effect': ['M5 27 19 13', filled(sparkle(22, 10, 6)), filled(sparkle(10, 8, 2.5)), dot(26, 20, 1.1)],
  'cat-tones': ['M3 16c3-9 5-9 6.5 0s3.5 9 6.5 0 3.5-9 6.5 0 3.5 9 6.5 0'],
  'cat-melodies': ['M10 24V10l14-4v14M10 14l14-4', filledCircle(7.5, 24, 2.8, 0.3), filledCircle(21.5, 20, 2.8, 0.3)],
  'cat-rhythms': [ellipse(16, 14, 10, 4, true), 'M6 14v8c0 2 4.5 4 10 4s10-2 10-4v-8', 'M9 4l5 7M23 4l-5 7', faint('M6 18l4 6M26 18l-4 6M16 18v8')],
};
