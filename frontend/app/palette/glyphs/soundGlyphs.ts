import { circle, dot, ellipse, faint, filled, filledCircle, rect, sparkle, type Glyph } from './glyphShapes';
import { spiralPath } from './spiralPath';

const note = (x: number, y: number, h: number): Glyph => [filledCircle(x - 2.2, y, 2.3, 0.3), `M${x} ${y}v-${h}`];

/** The 36 base sounds: tones, melodies and rhythms. */
export const soundGlyphs: Readonly<Record<string, Glyph>> = {
  'sound-tone': ['M3 16c3-9 5-9 6.5 0s3.5 9 6.5 0 3.5-9 6.5 0 3.5 9 6.5 0', faint('M3 16h26', 0.25)],
  'sound-warm': [filledCircle(16, 16, 6, 0.25), faint('M5 16c2-4 4-4 6 0M21 16c2 4 4 4 6 0'), faint('M16 4v3M16 25v3M7.5 7.5l2 2M24.5 7.5l-2 2', 0.35)],
  'sound-glass': ['M10 4h12c0 7-2 12-6 12s-6-5-6-12Z', 'M16 16v10M11 28h10', faint('M24 8c2 1 3 3 3 5M26 5c2 2 4 5 4 8')],
  'sound-hum': ['M3 16c2-2 3-2 4 0s2 2 3 0 2-2 3 0 2 2 3 0 2-2 3 0 2 2 3 0 2-2 3 0 2 2 3 0', faint('M3 11h26M3 21h26', 0.25)],
  'sound-flute': ['M4 23 23 4l5 5L9 28ZM10 21l1-1m3-3 1-1m3-3 1-1M22 7l3 3'],
  'sound-reed': ['M13 3h6v4l-1 2h-4l-1-2Z', 'M14 9v14a4 4 0 0 0 8 0v-2', faint('M14 13h2M14 17h2M14 21h2')],
  'sound-brass': [filled('M4 13v6l10-2v-2Z'), 'M14 15h8c3 0 5-3 5-6v14c0-3-2-6-5-6', circle(22, 9, 1.5), faint('M18 15v-4M20 15v-4')],
  'sound-strings': [filled('M16 28c-5 0-8-3-8-7 0-3 2-4 2-6s-2-3-2-5c0-3 3-5 8-5s8 2 8 5c0 2-2 3-2 5s2 3 2 6c0 4-3 7-8 7Z', 0.1), 'M14 5v20M18 5v20M13 25h6', 'M16 3v2'],
  'sound-organ': [rect(4, 16, 24, 12, 1, true), 'M7 16V6M11 16V4M15 16V7M19 16V4M23 16V6M27 16V9', faint('M4 22h24')],
  'sound-choir': [circle(9, 12, 3), circle(16, 9, 3), circle(23, 12, 3), ellipse(9, 13, 1, 0.6), ellipse(16, 10, 1, 0.6), ellipse(23, 13, 1, 0.6), filled('M4 28c0-6 2-10 5-10s5 4 5 10M11 28c0-7 2-12 5-12s5 5 5 12M18 28c0-6 2-10 5-10s5 4 5 10', 0.1)],
  'sound-crystal': [filled('M16 3l6 8-6 18-6-18Z'), 'M10 11h12M16 3v26', filled(sparkle(26, 6, 3), 0.3), filled(sparkle(6, 22, 2), 0.3)],
  'sound-electric': [filled('M18 3 7 18h8l-2 11 11-16h-8Z', 0.2)],
  'sound-melody': ['M8 28V6c8 0 16 6 18 20H8', faint('M11 9v19M14 10v18M17 11v17M20 14v14M23 18v10')],
  'sound-bells': [filled('M12 6c-4 0-5 3-5 7v4l-2 3h14l-2-3v-4c0-4-1-7-5-7Z'), filled('M22 10c-3 0-4 2-4 5v3l-1 2h10l-1-2v-3c0-3-1-5-4-5Z', 0.08), dot(12, 22, 1.2), dot(22, 22.5, 1), 'M12 4v2M22 8v2'],
  'sound-musicbox': [rect(4, 15, 24, 12, 1.5, true), 'M4 15l4-5h16l4 5', 'M24 21h6v-3', faint('M9 20h10M9 23h8')],
  'sound-arpeggio': [...note(9, 25, 8), ...note(17, 19, 8), ...note(25, 13, 8), faint('M9 17 17 11 25 5', 0.5)],
  'sound-lullaby': [filled('M19 4a9 9 0 1 0 9 11A7 7 0 0 1 19 4Z', 0.2), ...note(11, 26, 7), faint('M7 9h3l-3 3h3', 0.7)],
  'sound-ascending': [...note(8, 26, 6), ...note(16, 21, 6), ...note(24, 16, 6), faint('M22 6l4-2 0 4', 0.7), faint('M26 4l-8 4', 0.7)],
  'sound-descending': [...note(8, 14, 6), ...note(16, 20, 6), ...note(24, 26, 6), faint('M28 12l-1 4-3-2M27 16l-6-9', 0.7)],
  'sound-pendulum': ['M16 3l-7 19', filledCircle(9, 23, 3.5), faint('M16 3l7 19', 0.35), faint('M8 28c3 1 13 1 16 0'), 'M12 3h8'],
  'sound-spiral': [spiralPath(16, 16, 2.4, 10.5), dot(27, 16, 1.2)],
  'sound-starlight': [filled(sparkle(11, 11, 5), 0.25), filled(sparkle(23, 21, 3.5), 0.25), ...note(22, 11, 6), dot(8, 24, 1)],
  'sound-echo': ['M6 16h0', filledCircle(6, 16, 2.5, 0.3), 'M11 10a8 8 0 0 1 0 12', faint('M16 7a12 12 0 0 1 0 18'), faint('M21 4a16 16 0 0 1 0 24', 0.25)],
  'sound-ostinato': [...note(8, 20, 8), ...note(16, 20, 8), ...note(24, 20, 8), faint('M4 26h24M4 28h24', 0.35), 'M27 8v4M29 8v4'],
  'sound-rhythm': [rect(4, 14, 10, 7, 1, true), rect(18, 12, 10, 9, 1, true), faint('M4 17.5h10M18 16.5h10'), 'M9 9l3-5M24 7l-3-4'],
  'sound-pulse': ['M2 17h6l2-5 3 12 3-17 3 14 2-4h9'],
  'sound-ticks': [circle(16, 17, 11), 'M16 17V10M16 17l5 3', 'M16 6v2M16 26v2M5 17h2M25 17h2', 'M13 3h6'],
  'sound-shuffle': ['M4 10h5c6 0 8 12 14 12h5', 'M4 22h5c6 0 8-12 14-12h5', 'M25 7l3 3-3 3M25 19l3 3-3 3'],
  'sound-kick': [circle(16, 16, 11), filledCircle(16, 16, 7, 0.2), circle(16, 16, 2.5), faint('M5 28h22')],
  'sound-snare': [ellipse(16, 12, 11, 3.5, true), 'M5 12v10c0 2 5 3.5 11 3.5s11-1.5 11-3.5V12', faint('M8 15l2 9M13 15.5l1 10M19 15.5l-1 10M24 15l-2 9', 0.6), 'M7 4l7 7M25 4l-7 7'],
  'sound-hat': [ellipse(16, 11, 11, 2.5, true), ellipse(16, 15, 11, 2.5, true), 'M16 8V5M16 18v10M11 28h10'],
  'sound-clap': [filled('M10 28c-4-3-5-8-3-12l4-7c1-1 2-1 2 1l-2 5 6-8c1-1 3 0 2 1l-5 7 6-6c1-1 3 0 2 1l-6 7 5-4c1-1 3 0 2 2l-5 6c-2 4-6 8-8 7Z'), faint('M22 4l-1 3M26 7l-3 2M28 12h-3')],
  'sound-shaker': [ellipse(12, 12, 6, 8, true), 'M16 18l8 9', ...[[10, 9], [13, 12], [10, 15], [14, 8]].map(([x, y]) => dot(x!, y!, 0.8)), faint('M20 5l2-2M22 9l3-1')],
  'sound-tom': [ellipse(11, 13, 7, 2.5, true), 'M4 13v8c0 1.5 3 2.5 7 2.5s7-1 7-2.5v-8', ellipse(23, 17, 6, 2.2, true), 'M17 17v7c0 1.3 3 2.2 6 2.2s6-.9 6-2.2v-7'],
  'sound-waltz': [...note(7, 22, 9), ...note(16, 17, 9), ...note(25, 17, 9), faint('M7 13 16 8 25 8', 0.6), faint('M4 28h24', 0.3)],
  'sound-clave': ['M4 21 24 7', 'M6 26 28 18', filled('M3 20l2-1 20-14 2 2L7 22Z', 0.2), faint('M24 22l2 3M28 22l-1 3')],
};
