import type { CreationKind } from '../../model/materialIds';
import { filled, faint, circle, filledCircle, dot, ellipse, type Glyph } from '../drawing/glyphShapes';
import { spiralPath } from '../drawing/spiralPath';

function tickRingless(): Glyph[number] {
  return faint('M7 14l-3-3M10 11l-2-4M14 10l-1-4M18 10l1-4M22 12l2-3M25 15l3-2M6 18l-3-1', 0.8);
}

function starPath(cx: number, cy: number, r: number): string {
  const k = 0.3 * r;
  return `M${cx} ${cy - r}L${cx + k} ${cy - k} ${cx + r} ${cy} ${cx + k} ${cy + k} ${cx} ${cy + r} ${cx - k} ${cy + k} ${cx - r} ${cy} ${cx - k} ${cy - k}Z`;
}

/** The palette glyph of each kind of the family, in 32 by 32 units. */
export const animalGlyphs = {
  bird: [filled('M4 18c4 0 7-2 9-5 2 3 4 5 8 5 3 0 5-2 7-4-1 5-5 9-11 9-6 0-10-2-13-5Z'), 'M13 13c-1-4-4-6-8-6 1 3 3 5 6 6M19 17c2-5 5-8 9-9', dot(24, 15, 0.8)],
  owl: [
    filled('M8 8l3 3h10l3-3v14c0 4-4 7-8 7s-8-3-8-7Z'),
    circle(12.5, 15, 3),
    circle(19.5, 15, 3),
    dot(12.5, 15, 1.1),
    dot(19.5, 15, 1.1),
    'M16 18l-1 2h2Z',
    faint('M12 24l2-1 2 1 2-1 2 1'),
  ],
  swan: [
    filled('M4 19c1 5 6 8 12 8 7 0 11-3 12-8-4 2-9 2-13 0Z'),
    'M15 19c-5-3-5-7-2-10s2-6-1-6c-2 0-3 1-3 3',
    'M9 6l-3 1.5',
    faint('M20 21c2 1 4 1 6-1'),
    faint('M3 29c3-1 6 1 9 0s6-1 9 0 6 1 8 0'),
  ],
  hummingbird: [filled('M9 18c2-5 7-7 12-6l6-7-2 9c1 5-3 9-9 9-3 0-6-2-7-5Z'), 'M9 18 2 20', faint('M12 12c-2-4-1-8 2-10'), dot(19, 15, 0.8)],
  fish: [filled('M4 16c4-6 14-8 20 0-6 8-16 6-20 0Z'), 'M24 16l5-5v10Z', dot(9, 14.5, 0.9), faint('M13 12c2 2 2 6 0 8')],
  koi: [filled('M6 22c2-8 9-14 17-15-3 4-4 9-9 12-3 2-5 3-8 3Z', 0.25), 'M23 7l5-1-2 4M6 22l-3 4 4-1', ellipse(14, 15, 2, 1.5, true), dot(20, 10, 0.8)],
  whale: [filled('M3 17c0-5 6-8 13-8 8 0 10 5 11 9l3-3-1 6c-2 3-6 5-12 5-9 0-14-4-14-9Z'), 'M10 22c2 1 6 1 9 0', dot(9, 15, 0.9), faint('M16 9c0-2-1-4-3-5M16 9c0-2 1-4 3-5')],
  jellyfish: [filled('M6 16a10 10 0 0 1 20 0c-2 1-4-1-5 0s-3 1-5 0-3 1-5 0-3 1-5 0Z'), 'M10 17c-1 4 1 6 0 10M14 17c0 4 1 7 0 11M18 17c0 4-1 7 0 11M22 17c1 4-1 6 0 10'],
  seahorse: [filled('M18 4c-4 0-6 2-6 5l-3 1 3 1c0 4 5 6 5 10 0 3-3 4-4 3-2-1 0-3 1-2', 0.15), 'M18 4c3 0 4 3 3 6-1 3-3 4-2 7', dot(16, 7.5, 0.8), faint('M19 12l3 1M20 16l3 1')],
  butterfly: [
    filled('M16 12C12 5 4 4 4 10c0 4 5 6 12 6Z'),
    filled('M16 12c4-7 12-8 12-2 0 4-5 6-12 6Z'),
    filled('M16 16c-5 0-9 3-8 7s6 1 8-3Z'),
    filled('M16 16c5 0 9 3 8 7s-6 1-8-3Z'),
    'M16 10v13M16 10l-2-4M16 10l2-4',
  ],
  moth: [filled('M16 11C10 7 3 9 4 14s7 7 12 3Z'), filled('M16 11c6-4 13-2 12 3s-7 7-12 3Z'), 'M16 10v14', 'M16 10c-1-3-3-4-5-4M16 10c1-3 3-4 5-4', faint('M8 14h3M21 14h3')],
  bee: [ellipse(16, 19, 7, 5.5, true), 'M13 14v10M17 13.5v11', filled('M14 13c-3-5-9-5-9-2s5 3 9 2Z', 0.08), filled('M18 13c3-5 9-5 9-2s-5 3-9 2Z', 0.08), 'M23 19l3 0'],
  dragonfly: [
    'M16 7v22',
    circle(16, 7, 2),
    filled('M16 11C10 8 3 9 3 11s7 3 13 1Z', 0.1),
    filled('M16 11c6-3 13-2 13 0s-7 3-13 1Z', 0.1),
    filled('M16 14c-5-1-11 1-11 3s6 1 11-2Z', 0.1),
    filled('M16 14c5-1 11 1 11 3s-6 1-11-2Z', 0.1),
  ],
  firefly: [
    ellipse(14, 14, 3, 5, true),
    filledCircle(15, 22, 3.5, 0.5),
    faint('M15 22m-7 0a7 7 0 1 0 14 0 7 7 0 1 0-14 0', 0.3),
    'M13 9l-2-4M15 9l1-4',
    faint('M11 12c-3-2-6-1-7 1M17 12c3-2 6-1 7 1'),
  ],
  ladybird: [
    filledCircle(16, 18, 9, 0.25),
    'M16 9v18',
    filled('M11 10a5 4 0 0 1 10 0Z', 0.5),
    dot(12, 16, 1.4),
    dot(20, 16, 1.4),
    dot(12, 22, 1.3),
    dot(20, 22, 1.3),
    'M13 7l-2-3M19 7l2-3',
  ],
  snail: [filledCircle(18, 15, 8), spiralPath(18, 15, 2, 6.5), 'M3 24h22c3 0 4-1 4-3', 'M5 24c-1-3 0-6 2-7M5 17l-1-4M7 17l1-4'],
  fox: [
    filled('M6 5l5 7h10l5-7 0 10c0 6-5 11-10 13-5-2-10-7-10-13Z'),
    dot(12, 16, 1),
    dot(20, 16, 1),
    filled('M14 23l2 2 2-2Z', 0.6),
    faint('M6 15c3 0 6 4 10 8M26 15c-3 0-6 4-10 8'),
  ],
  deer: [
    'M12 10c-3-2-4-5-3-8M9 6l-3-1M12 10l-2-4',
    'M20 10c3-2 4-5 3-8M23 6l3-1M20 10l2-4',
    filled('M11 11h10l-2 12c0 3-2 5-3 5s-3-2-3-5Z'),
    dot(13.5, 16, 0.9),
    dot(18.5, 16, 0.9),
    'M9 12l2 1M23 12l-2 1',
  ],
  rabbit: [filled('M11 4c-2 0-3 4-1 11M21 4c2 0 3 4 1 11', 0.1), ellipse(16, 20, 7, 7, true), dot(13, 18, 0.9), dot(19, 18, 0.9), 'M15 22l1 1 1-1', faint('M10 22l-4-1M22 22l4-1')],
  wolf: [filled('M6 4l5 6h10l5-6v11l-4 8-6 5-6-5-4-8Z'), dot(12, 15, 1), dot(20, 15, 1), filled('M14 22h4l-2 3Z', 0.6), faint('M11 10l2 4M21 10l-2 4')],
  cat: [filled('M7 6l4 5h10l4-5v12c0 6-4 10-9 10s-9-4-9-10Z'), dot(12.5, 16, 1.1), dot(19.5, 16, 1.1), 'M15 20h2l-1 1Z', faint('M5 19l6 1M5 22l6-1M27 19l-6 1M27 22l-6-1')],
  frog: [filled('M4 22c0-6 5-10 12-10s12 4 12 10c-3 3-8 4-12 4s-9-1-12-4Z'), circle(10, 11, 3), circle(22, 11, 3), dot(10, 11, 1), dot(22, 11, 1), 'M10 20c3 2 9 2 12 0'],
  turtle: [filled('M5 20a11 9 0 0 1 22 0Z'), 'M3 20h26', 'M9 20l-1 4M23 20l1 4', 'M27 18c1-2 3-2 4 0', faint('M11 13l5-2 5 2 0 5-5 1-5-1Z')],
  hedgehog: [filled('M4 22c0-7 5-12 12-12 6 0 10 4 12 9l-3 4H4Z', 0.12), tickRingless(), 'M25 23l4-3', dot(24, 19, 0.9), 'M8 23v3M20 23v3'],
  dragon: [filled('M4 26c5-1 8-4 9-8 1-6 6-10 12-10l-2-4 5 3 2-1-1 4c1 4-2 6-6 6-4 0-5 3-6 6-1 3-6 5-13 4Z'), filled('M14 16c-4-6-9-8-12-7 3 3 5 7 9 9Z', 0.1), dot(24, 10, 0.9)],
  phoenix: [
    filled('M16 10c-6-6-13-5-14-3 4 0 8 3 10 7Z'),
    filled('M16 10c6-6 13-5 14-3-4 0-8 3-10 7Z'),
    'M16 8v8',
    circle(16, 6.5, 2),
    'M16 16c-2 4-5 7-7 12M16 16c0 4 0 8 0 13M16 16c2 4 5 7 7 12',
  ],
  'magical-creature': [
    filled('M7 26c-1-7 3-12 9-12s9 4 9 8l3 2-4 1c-2 2-5 3-8 3Z'),
    'M20 15l4-12 0 13',
    faint('M22 7h2M21 11h3'),
    dot(21, 19, 0.9),
    filled(starPath(7, 8, 3.5), 0.3),
  ],
} satisfies Partial<Record<CreationKind, Glyph>>;
