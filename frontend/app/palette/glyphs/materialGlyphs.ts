import { circle, dot, ellipse, faint, filled, filledCircle, rect, scattered, sparkle, star, turnedEllipse, type Glyph } from './glyphShapes';

const bar = (opacity = 0.15): Glyph[number] => filled('M4 22l5-8h18l-5 8Z', opacity);
const barSide = 'M4 22v3h18l5-8v-3M22 22v3';
const orb = (opacity: number): Glyph => [filledCircle(16, 16, 10, opacity), faint('M10 12a7 7 0 0 1 5-4', 0.8)];

/** The material finishes that have a glyph of their own. */
export const materialGlyphs: Readonly<Record<string, Glyph>> = {
  marble: [rect(4, 4, 24, 24, 3, true), faint('M4 10c5 1 7 5 12 6s8 6 12 6M16 4c-1 4 2 7 0 12M4 24c3-1 5 0 7 4', 0.7)],
  brick: [rect(3, 6, 26, 20, 1, true), 'M3 12.7h26M3 19.3h26M12 6v6.7M22 6v6.7M7 12.7v6.6M17 12.7v6.6M27 12.7v6.6M12 19.3V26M22 19.3V26'],
  'wood-material': [rect(4, 4, 24, 24, 2, true), faint('M4 9c6 0 8 3 12 3s7-2 12-2M4 16c5 0 8 2 12 2s8-3 12-3M4 23c6 0 9 2 13 1s7-2 11-1', 0.8), ellipse(19, 13, 2, 1)],
  straw: ['M6 28 14 4M11 28l5-24M16 28V4M21 28l-5-24M26 28 18 4', 'M9 18h14'],
  paper: [filled('M7 4h13l5 5v19H7Z', 0.08), 'M20 4v5h5', faint('M11 14h10M11 18h10M11 22h6')],
  cloth: [filled('M4 8c4-2 8 2 12 0s8-2 12 0v16c-4-2-8 2-12 0s-8-2-12 0Z'), faint('M10 7v17M16 8v16M22 7v17', 0.35)],
  silk: [filled('M4 6c8 0 8 8 16 8 4 0 6-2 8-4v14c-2 2-4 4-8 4-8 0-8-8-16-8Z', 0.12), faint('M6 10c6 1 7 8 14 8 3 0 5-1 7-3')],
  leather: [filled('M6 6c3 1 6-1 10-1s7 2 10 1c-1 4 1 8 1 11s-2 6-1 9c-3-1-6 1-10 1s-7-2-10-1c1-3-1-6-1-9s2-7 1-11Z'), ['path', { d: 'M8 9c2 0 5-1 8-1s6 1 8 1c0 3 1 6 1 8s-1 5-1 7c-2 0-5 1-8 1s-6-1-8-1c0-2-1-5-1-7s1-5 1-8Z', opacity: 0.5, 'stroke-dasharray': '1.6 1.6' }]],
  wool: [filledCircle(16, 17, 10, 0.1), 'M8 12c4 2 12 2 16 0M6 17c5 3 15 3 20 0M8 22c4 2 12 2 16 0', 'M26 21c2 3 2 6 0 8'],
  rope: ['M9 4c4 2 4 4 0 6s-4 4 0 6 4 4 0 6-4 4 0 6', 'M14 4c-4 2-4 4 0 6s4 4 0 6-4 4 0 6 4 4 0 6', faint('M19 4v24', 0)],
  'glass-material': [filled('M9 4h14l-2 24H11Z', 0.08), 'M10 10h12', ['path', { d: 'M13 13l-1 11', opacity: 0.7, 'stroke-width': 1.8 }]],
  'crystal-material': [filled('M16 3l8 7-3 18h-10l-3-18Z', 0.15), 'M8 10h16M16 3l-4 7 4 18 4-18Z', filled(sparkle(26, 22, 2.5), 0.4)],
  'water-material': [filled('M16 4C11 11 8 15 8 19a8 8 0 0 0 16 0c0-4-3-8-8-15Z', 0.2), faint('M11 19a5 5 0 0 0 5 5'), faint('M3 28c3-1 5 1 8 0s5-1 8 0 5 1 8 0', 0.4)],
  gold: [bar(0.3), barSide, faint('M11 16l-2 3', 0.8), filled(sparkle(25, 8, 3), 0.4)],
  silver: [bar(0.12), barSide, faint('M11 16l-2 3', 0.8), faint('M14 18h8', 0.4)],
  copper: [filledCircle(16, 16, 11, 0.2), circle(16, 16, 7.5), faint('M11 12a6 6 0 0 1 4-3', 0.8)],
  bronze: [filledCircle(16, 14, 9, 0.22), faint('M10 11a6 6 0 0 1 4-3', 0.8), 'M12 23l-3 6M20 23l3 6', faint('M13 14h6M16 11v6', 0.6)],
  iron: [filled('M5 10h22v4c-3 0-5 2-5 5h-12c0-3-2-5-5-5Z', 0.3), 'M12 19v4h8v-4M8 27h16v-4H8Z'],
  steel: [filled('M5 26 22 9l3 3L8 29Z', 0.1), 'M22 9l3-6 4 4-6 2', faint('M11 19l5-5', 0.7)],
  pearl: [filledCircle(16, 17, 8, 0.15), ['path', { d: 'M11 14a5 5 0 0 1 4-3', opacity: 0.9, 'stroke-width': 1.8 }], faint('M4 23c3 4 9 6 12 6s9-2 12-6', 0.4)],
  amber: [filled('M16 5c6 0 10 5 10 11s-4 11-10 11S6 22 6 16 10 5 16 5Z', 0.28), 'M13 17c1-2 3-2 4-1 1 2-1 3-2 3M17 16l3-2M15 19l-2 2', faint('M10 11c1-2 3-3 5-3')],
  jade: [filled('M16 4c6 3 10 7 10 12s-4 10-10 12c-6-2-10-7-10-12S10 7 16 4Z', 0.25), faint('M16 8v16M11 12c2 1 3 3 5 4M21 12c-2 1-3 3-5 4')],
  ruby: [filled('M8 10h16l4 5-12 13L4 15Z', 0.3), 'M4 15h24M12 10l4 5 4-5M8 10l4 5 4 13 4-13 4-5'],
  opal: [filled('M16 5c6 0 10 5 10 11s-4 11-10 11S6 22 6 16 10 5 16 5Z', 0.12), faint('M11 11c2 0 3 2 3 3M18 9c1 2 3 2 4 1M12 20c2 1 4 0 5-2M19 17c1 1 1 3 0 4', 0.9), filled(sparkle(21, 13, 2), 0.5)],
  obsidian: [filled('M6 24 9 9l9-5 8 8-2 14-10 2Z', 0.45), 'M9 9l7 6 2-11M16 15l-10 9M16 15l8 11', ['path', { d: 'M11 12l-1 5', stroke: '#ffffff', opacity: 0.5 }]],
  ceramic: [filled('M11 4h10v3c0 2 5 4 5 11 0 6-4 10-10 10S6 24 6 18c0-7 5-9 5-11Z'), faint('M7 17h18M8 21h16', 0.6)],
  porcelain: [filled('M6 12h20c0 8-4 13-10 13S6 20 6 12Z', 0.08), 'M5 12h22M12 25h8', faint('M11 16c2 2 3 2 5 0s3-2 5 0', 0.8), faint('M26 14c3 0 3 5 0 5')],
  wax: [rect(10, 12, 12, 16, 1.5, true), 'M16 12V9', filled('M10 14c0 3 2 3 2 6M22 14c0 2-2 2-2 5', 0.25), filled('M16 4c1.5 2 2 3 2 4a2 2 0 0 1-4 0c0-1 .5-2 2-4Z', 0.35)],
  honey: [filled('M16 3l5 3v6l-5 3-5-3V6Z', 0.25), filled('M10 14l5 3v6l-5 3-5-3v-6Z', 0.25), filled('M22 14l5 3v6l-5 3-5-3v-6Z', 0.25), 'M16 15v4', dot(16, 21, 1.2)],
  jelly: [filled('M7 26c-1-4 0-14 3-17 3-3 9-3 12 0 3 3 4 13 3 17Z', 0.2), faint('M5 26h22'), ['path', { d: 'M11 13c0-2 1-3 2-3', opacity: 0.8, 'stroke-width': 1.6 }]],
  candy: [filledCircle(16, 16, 6, 0.2), 'M10 16l-6-4v8ZM22 16l6-4v8Z', faint('M13 12c2 2 2 6 0 8M17 11c2 3 2 7 0 10')],
  chocolate: [rect(5, 6, 22, 20, 2, true), 'M5 12.7h22M5 19.3h22M12.3 6v20M19.6 6v20', filled('M19.6 6H27v6.7h-7.4Z', 0.3)],
  smoke: ['M12 28c-4-4 4-6 0-10s4-6 2-11', faint('M18 28c-4-4 4-6 0-10s3-5 2-9'), faint('M23 26c-2-3 2-5 0-8', 0.3)],
  'cloud-material': [filled('M8 24a5 5 0 0 1 0-10 8 8 0 0 1 15-2 6 6 0 0 1 1 12Z')],
  light: [filledCircle(16, 16, 5, 0.35), 'M16 3v5M16 24v5M3 16h5M24 16h5M7 7l3.5 3.5M25 7l-3.5 3.5M7 25l3.5-3.5M25 25l-3.5-3.5'],
  shadow: [filledCircle(13, 13, 7, 0.08), ['ellipse', { cx: 18, cy: 25, rx: 11, ry: 3.5, fill: 'currentColor', 'fill-opacity': 0.45, stroke: 'none' }]],
  starlight: [filled(star(16, 15, 9), 0.2), faint('M16 2v2M4 11l2 1M28 11l-2 1', 0.6), filled(sparkle(26, 25, 2.5), 0.4), dot(6, 25, 0.9)],
  moonstone: [filled('M16 4c7 0 12 5 12 12s-5 12-12 12S4 23 4 16 9 4 16 4Z', 0.1), filled('M19 9a6 6 0 1 0 4 9 5 5 0 0 1-4-9Z', 0.3), faint('M9 12c1-2 3-3 5-4')],
  rainbow: ['M3 24a13 13 0 0 1 26 0', faint('M7 24a9 9 0 0 1 18 0', 0.7), faint('M11 24a5 5 0 0 1 10 0', 0.45)],
  'flame-material': [filled('M16 3c2 6 8 8 8 16a8 8 0 0 1-16 0c0-4 2-6 3-8 1 3 2 4 3 4 0-5 1-9 2-12Z', 0.3), faint('M13 25c0-3 3-4 3-7 2 3 3 4 3 7')],
  lava: [filled('M3 22c5-3 8 2 13-1s8-3 13 0v7H3Z', 0.35), 'M12 18c0-3 1-5 4-7 2 2 3 4 3 7', dot(14, 7, 1.2), dot(20, 5, 0.9), dot(9, 12, 0.8)],
  ink: [filled('M11 12h10l2 4v10a2 2 0 0 1-2 2H11a2 2 0 0 1-2-2V16Z', 0.3), 'M13 12V8h6v4', 'M20 8 26 2'],
  watercolour: [filledCircle(12, 12, 7, 0.12), filledCircle(20, 14, 6, 0.12), filledCircle(15, 21, 6, 0.12), faint('M6 28c3-1 6 1 9 0', 0.35)],
};

