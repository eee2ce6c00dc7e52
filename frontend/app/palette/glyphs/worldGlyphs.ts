import { circle, dot, faint, filled, filledCircle, leaf, placed, scattered, sparkle, star, turnedEllipse, type Glyph } from './glyphShapes';

export const worldGlyphs: Readonly<Record<string, Glyph>> = {
  blank: [filled('M8 4h12l6 6v18H8Z', 0.08), 'M20 4v6h6', faint('M12 16h10M12 20h7', 0.3)],
  island: [
    filled('M4 16h24c-2 5-6 8-9 11-1 1-2 1-3 0-4-3-9-6-12-11Z'), 'M12 16v-6', filledCircle(12, 8.5, 3.5),
    faint('M18 20l2 2M13 22l1 2'), faint('M21 9h6M23 6h3', 0.35),
  ],
  valley: [filled('M2 25 11 10l5 7 5-7 9 15Z'), faint('M13 25c2-3 4-3 6 0'), faint('M8 15l3-3 2 2M19 14l2-2 3 3', 0.35)],
  night: [filled(star(11, 11, 5.5), 0.25), filled(star(23, 20, 4), 0.25), filled(sparkle(24, 7, 2.5)), ...scattered(6, 4, 4, 24, 24, 7, 0.7)],
  planet: [filledCircle(16, 16, 8), turnedEllipse(16, 16, 14, 4, -20), faint('M12 12c2-1 4-1 6 1'), dot(27, 6, 0.9), dot(5, 26, 0.8)],
  dreamscape: [
    filled('M21 4a10 10 0 1 0 7 16A8 8 0 0 1 21 4Z', 0.2), filled(sparkle(7, 8, 3)),
    filled('M4 26a3 3 0 0 1 3-3 4 4 0 0 1 7 0 3 3 0 0 1 1 6H6a3 3 0 0 1-2-3Z', 0.1),
  ],
  orchard: [
    filledCircle(11, 12, 6), 'M11 18v10', filledCircle(23, 15, 4.5), 'M23 19.5V28', 'M3 28h26',
    dot(9, 11, 1.1), dot(13, 14, 1.1), dot(12, 9, 1.1), dot(22, 14, 1), dot(24.5, 16.5, 1),
  ],
  harbour: [
    filled('M5 20h22l-4 6H9Z'), 'M16 20V4', filled('M16 5l8 12h-8Z', 0.25), filled('M15 8l-6 9h6Z', 0.1),
    faint('M2 29c2-1 4 1 6 0s4-1 6 0 4 1 6 0 4-1 6 0 4 1 4 0'),
  ],
  cavern: [
    filled('M3 28V16C3 8 9 4 16 4s13 4 13 12v12h-7v-7a6 6 0 0 0-12 0v7Z'), faint('M13 15v3M16 14v5M19 15v2'),
  ],
  reef: [
    filled('M2 28c4-2 8-2 14-1s10 0 14-1v3H2Z'), 'M9 27V18l-4-5M9 21l4-4v-5', 'M21 27V16l4-4M21 20l-4-4M25 12v-3',
    filled('M19 7c2-2 5-2 7 0-2 2-5 2-7 0Zm0 0-2-1.5V8.5Z'), faint('M13 7a1.5 1.5 0 1 0 .1 0', 0.5),
  ],
  desert: [
    filled('M2 24c6-5 12-5 18-1 3-2 7-3 10-1v6H2Z'), 'M22 22V11M22 17h-3v-3M22 15h3v-3', filledCircle(9, 9, 3.5, 0.25),
  ],
  tundra: [
    filled('M2 22c6-2 14-2 28 0v6H2Z', 0.1), filled('M10 22l4-10 4 10Z'), 'M14 22v2', filled('M20 22l3-7 3 7Z'),
    faint('M5 8v5M2.5 10.5h5M3.2 8.7l3.6 3.6M6.8 8.7l-3.6 3.6'),
  ],
  mountains: [filled('M2 26 12 9l6 9 4-5 8 13Z'), 'M8.7 14.5 11 16l1-1 2 1.5', faint('M2 26h28')],
  meadow: [
    faint('M4 28c0-4 1-7 3-9M8 28c0-3 0-6-2-8M14 28c0-4 1-6 3-8M24 28c0-3 1-6 3-8M27 28c0-3-1-5-2-7'),
    'M10 28V17M20 28V14', circle(10, 14.5, 2.5), circle(20, 11.5, 2.5), dot(10, 14.5, 0.9), dot(20, 11.5, 0.9),
    placed(leaf, 20, 22, 60, 0.4),
  ],
};
