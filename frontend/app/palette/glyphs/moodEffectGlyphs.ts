import { circle, dot, faint, filled, filledCircle, rect, scattered, sparkle, star, tickRing, turnedEllipse, zigzag, type Glyph } from '../../../creations/drawing/glyphShapes';
import { snowflakePath } from '../../../creations/drawing/spiralPath';

const sunRays = (cx: number, cy: number, r: number, long: number): string => {
  let d = '';
  for (let i = 0; i < 8; i += 1) {
    const a = (i * Math.PI) / 4;
    d += `M${(cx + r * Math.cos(a)).toFixed(1)} ${(cy + r * Math.sin(a)).toFixed(1)}L${(cx + (r + long) * Math.cos(a)).toFixed(1)} ${(cy + (r + long) * Math.sin(a)).toFixed(1)}`;
  }
  return d;
};
const cloud = (opacity = 0.15): Glyph[number] => filled('M8 20a5 5 0 0 1 0-10 7 7 0 0 1 13-2 5 5 0 0 1 2 12Z', opacity);
const moon = (opacity = 0.2): Glyph[number] => filled('M19 4a11 11 0 1 0 9 15A9 9 0 0 1 19 4Z', opacity);
const horizon = 'M3 22h26';

/** Moods. */
export const moodGlyphs: Readonly<Record<string, Glyph>> = {
  natural: [filled('M10 29C5 20 11 12 25 11c1 12-4 18-15 18Z'), 'M7 31 20 19', filledCircle(8, 8, 3.5), faint('M8 2v2M2 8h2M3.8 3.8l1.4 1.4M12.2 3.8l-1.4 1.4')],
  dawn: [filled('M9 22a7 7 0 0 1 14 0Z', 0.25), horizon, faint('M16 8v4M8 12l2 3M24 12l-2 3'), 'M14 5l2-2 2 2'],
  morning: [filledCircle(11, 11, 5, 0.25), faint(sunRays(11, 11, 7, 2.5)), cloud(0.08)],
  noon: [filledCircle(16, 16, 6, 0.3), sunRays(16, 16, 8.5, 4)],
  golden: [filled('M6 22a10 10 0 0 1 20 0Z', 0.35), horizon, faint(sunRays(16, 22, 12, 3)), faint('M6 26h20', 0.3)],
  sunset: [filled('M9 22a7 7 0 0 1 14 0Z', 0.3), horizon, faint('M6 26h20M10 29h12'), 'M14 11l2 2 2-2'],
  dusk: [filled('M11 22a5 5 0 0 1 10 0Z', 0.2), horizon, faint('M3 14c8-2 18-2 26 0', 0.3), dot(24, 8, 0.8), dot(8, 6, 0.7)],
  twilight: [filled('M20 5a9 9 0 1 0 7 13 7 7 0 0 1-7-13Z', 0.2), horizon, faint('M5 26h22'), dot(8, 10, 0.8)],
  moonlit: [moon(0.25), ...scattered(4, 4, 20, 24, 8, 6, 0.7), faint('M8 27c3-1 6 1 9 0', 0.4)],
  midnight: [moon(0.4), dot(26, 26, 0.9), dot(25, 6, 0.8), filled(sparkle(6, 26, 2), 0.3)],
  foggy: [faint('M3 9h20M7 14h22M3 19h20M7 24h22', 0.8), faint('M3 29h26', 0.3)],
  overcast: [cloud(0.25), filled('M14 26a4 4 0 0 1 0-8 6 6 0 0 1 11-1 4 4 0 0 1 1 9Z', 0.15)],
  stormy: [cloud(0.3), filled('M16 19l-3 6h3l-2 5 6-8h-3l2-3Z', 0.4)],
  rainy: [cloud(0.2), 'M10 23l-1.5 4M16 23l-1.5 4M22 23l-1.5 4'],
  snowy: [cloud(0.15), snowflakePath(10, 26, 3), snowflakePath(21, 26, 3)],
  frozen: [snowflakePath(16, 14, 10), faint('M4 28h24'), 'M7 28v-2M12 28v-3M20 28v-3M25 28v-2'],
  dreamy: [cloud(0.12), filled(star(23, 8, 3.5), 0.3), filled(sparkle(8, 26, 2.5), 0.3), faint('M14 26c2 0 3-1 3-3', 0.6)],
  cozy: [filled('M7 12h16v10a5 5 0 0 1-5 5h-6a5 5 0 0 1-5-5Z'), 'M23 14h2a3 3 0 0 1 0 6h-2', faint('M12 9c-1-2 1-3 0-5M17 9c-1-2 1-3 0-5')],
  warm: [filledCircle(16, 16, 8, 0.3), faint('M4 28c3-2 6 0 9-2s6 0 9-2 4 0 6-1', 0.6), faint('M16 3v3M5 16h2M25 16h2')],
  cool: [filled('M16 4C11 11 8 15 8 19a8 8 0 0 0 16 0c0-4-3-8-8-15Z', 0.15), snowflakePath(16, 19, 4)],
  fiery: [filled('M16 3c2 6 8 8 8 16a8 8 0 0 1-16 0c0-4 2-6 3-8 1 3 2 4 3 4 0-5 1-9 2-12Z', 0.35)],
  vivid: [filledCircle(11, 12, 6, 0.35), filledCircle(21, 12, 6, 0.25), filledCircle(16, 21, 6, 0.15)],
  muted: [circle(11, 12, 6), circle(21, 12, 6), circle(16, 21, 6), faint('M3 29h26', 0.3)],
  pastel: [filledCircle(11, 12, 6, 0.08), filledCircle(21, 12, 6, 0.08), filledCircle(16, 21, 6, 0.08), faint('M11 12m-6 0a6 6 0 1 0 12 0', 0.2)],
  faded: [rect(5, 5, 22, 22, 2, true), faint('M9 20l5-6 4 4 3-3 3 5', 0.45), faint('M20 9a2 2 0 1 0 .1 0', 0.45)],
  vintage: [rect(4, 7, 24, 18, 2), circle(16, 16, 5), 'M8 7V5h4v2', dot(24, 11, 1)],
  sepia: [rect(5, 5, 22, 22, 1, true), 'M9 23l5-7 4 4 3-3 3 6', circle(21, 11, 2)],
  noir: [filledCircle(16, 16, 11, 0.1), filled('M16 5a11 11 0 0 1 0 22Z', 0.6)],
  neon: [rect(4, 8, 24, 16, 4), ['path', { d: 'M10 20v-8l6 8v-8', 'stroke-width': 2 }], faint('M21 12v8h4', 0.9)],
  gloomy: [cloud(0.35), faint('M10 24v3M16 24v5M22 24v3', 0.5)],
  cheerful: [filledCircle(16, 16, 11, 0.15), dot(12, 13, 1.3), dot(20, 13, 1.3), 'M10.5 18c2 4 9 4 11 0'],
  calm: [faint('M3 20c4-2 8 2 12 0s8-2 14 0'), 'M3 25c4-2 8 2 12 0s8-2 14 0', filledCircle(16, 11, 4, 0.2)],
  mysterious: ['M11 11a5 5 0 1 1 7 5c-2 1-2 2-2 4', dot(16, 25, 1.3), faint('M4 28c4-2 8 2 12 0s8-2 12 0', 0.3)],
  eerie: [filled('M9 28V14a7 7 0 0 1 14 0v14l-2.5-2-2.5 2-2-2-2 2-2.5-2Z', 0.15), dot(13.5, 14, 1.2), dot(18.5, 14, 1.2)],
  haunted: [filled('M4 28V15l6-5 6 5v13Z'), 'M16 28V12l6-6 6 6v16', 'M8 28v-5h4v5', faint('M20 14h4v4h-4Z'), dot(24, 3, 0.8)],
  tropical: ['M17 29c0-6-1-12-2-17', 'M15 12c-3-3-8-3-11 0M15 12c-2-4-1-8 2-9M15 12c3-3 8-3 11 1M15 12c4-1 8 2 9 6', filledCircle(25, 24, 3, 0.3)],
  'spring-season': [
    'M16 29V18',
    ...[0, 72, 144, 216, 288].map(
      (a) => ['path', { d: 'M0 0C-2.5-2-2.5-6 0-7 2.5-6 2.5-2 0 0Z', transform: `translate(16 12) rotate(${a})`, fill: 'currentColor', 'fill-opacity': 0.15 }] as const,
    ),
    dot(16, 12, 1.4),
    'M16 24c2-2 5-3 7-2',
  ],
  summer: [filledCircle(16, 14, 5, 0.3), faint(sunRays(16, 14, 7, 3)), 'M3 27c4-2 8 2 12 0s8-2 14 0'],
  autumn: [filled('M16 3l2 4 4-1-1 4 5 1-3 3 3 3-5 0 0 4-4-2-1 4-1-4-4 2 0-4-5 0 3-3-3-3 5-1-1-4 4 1Z', 0.25), 'M16 23v6'],
  winter: [snowflakePath(16, 16, 12), circle(16, 16, 2)],
};

/** The effect brushes with a glyph of their own. */
export const effectGlyphs: Readonly<Record<string, Glyph>> = {
  'fx-particles': [...scattered(18, 4, 4, 24, 24, 12, 0.9), dot(16, 16, 1.6)],
  'fx-explosion': [filled('M16 3l3 7 7-3-3 7 7 2-7 3 3 7-7-2-3 7-3-7-7 2 3-7-7-3 7-2-3-7 7 3Z', 0.25)],
  lightning: [filled('M18 3 7 18h8l-2 11 11-16h-8Z', 0.3)],
  'fx-aurora': ['M3 18c4-8 8-8 12-3s8 4 14-6', faint('M3 22c4-7 8-7 12-2s8 3 14-6'), faint('M3 26c4-6 8-6 12-2s8 2 14-5', 0.3), dot(8, 7, 0.8), dot(22, 5, 0.8)],
  'fx-bigbang': [filledCircle(16, 16, 3, 0.5), tickRing(16, 16, 6, 12), faint(tickRing(16, 16, 11, 16))],
  glow: [filledCircle(16, 16, 5, 0.4), filledCircle(16, 16, 9, 0.12), ['circle', { cx: 16, cy: 16, r: 13, opacity: 0.25 }]],
  'fx-bloom': [
    filledCircle(16, 16, 4, 0.4),
    ...[0, 60, 120, 180, 240, 300].map((a) => ['path', { d: 'M0 -5C-3-7-3-11 0-13 3-11 3-7 0-5Z', transform: `translate(16 16) rotate(${a})`, opacity: 0.6 }] as const),
  ],
  'fx-halo': [turnedEllipse(16, 9, 9, 3, 0), filledCircle(16, 21, 6, 0.1)],
  'fx-rays': ['M16 28 4 6M16 28 12 4M16 28l8-24M16 28 28 8', faint('M16 28 8 4M16 28l4-24M16 28 26 5')],
  'fx-flare': [filledCircle(9, 9, 4, 0.35), 'M9 9l19 19', circle(17, 17, 2), circle(22, 22, 1.2), circle(26, 26, 2.5)],
  'fx-sparkle': [filled(sparkle(16, 16, 11), 0.25), filled(sparkle(26, 6, 2.5), 0.4)],
  'fx-shimmer': ['M3 12c3-3 5-3 7 0s5 3 7 0 5-3 7 0 3 2 5 1', faint('M3 19c3-3 5-3 7 0s5 3 7 0 5-3 7 0 3 2 5 1'), filled(sparkle(22, 25, 3), 0.35)],
  'fx-haze': [filledCircle(16, 16, 12, 0.06), filledCircle(16, 16, 8, 0.08), faint('M5 14h22M4 19h24M7 24h18', 0.35)],
  fog: [faint('M3 10c4-1 7 1 11 0s8-1 14 0', 0.9), 'M3 16c4-1 7 1 11 0s8-1 14 0', faint('M3 22c4-1 7 1 11 0s8-1 14 0', 0.6)],
  'fx-blur': [circle(16, 16, 6), ['circle', { cx: 16, cy: 16, r: 9, opacity: 0.45 }], ['circle', { cx: 16, cy: 16, r: 12, opacity: 0.2 }]],
  'fx-shadow': [rect(6, 6, 15, 15, 2, false), ['rect', { x: 11, y: 11, width: 15, height: 15, rx: 2, fill: 'currentColor', 'fill-opacity': 0.35, stroke: 'none' }]],
  'fx-outline': [['path', { d: 'M16 5l10 7-4 13H10L6 12Z', 'stroke-dasharray': '2 2' }], filled('M16 10l5 4-2 7h-6l-2-7Z', 0.25)],
  'fx-trail': [filledCircle(25, 9, 3.5, 0.35), faint('M22 12 5 27M20 9 6 21M24 15 12 28')],
  'fx-echo': [circle(10, 16, 5), ['circle', { cx: 16, cy: 16, r: 5, opacity: 0.55 }], ['circle', { cx: 22, cy: 16, r: 5, opacity: 0.3 }]],
  'fx-prism': [filled('M13 6l10 20H3Z', 0.15), 'M2 15l10 2', ['path', { d: 'M18 17l11-3M18 18l11 1M18 19l11 5', opacity: 0.7 }]],
  'fx-glitch': [rect(5, 6, 22, 6, 0, true), rect(9, 13, 20, 5, 0, true), rect(3, 19, 18, 7, 0, true), faint(zigzag(), 0.25)],
  'fx-pixelate': [
    ...[
      [6, 6],
      [12, 6],
      [18, 12],
      [6, 12],
      [12, 18],
      [24, 18],
      [18, 24],
      [6, 24],
    ].map(([x, y]) => rect(x!, y!, 5, 5, 0.5, true)),
    rect(20, 6, 5, 5, 0.5),
  ],
};
