import { circle, dot, faint, feather, filled, filledCircle, rect, scallops, scattered, sparkle, star, tickRing, type Glyph } from '../../../creations/drawing/glyphShapes';
import { spiralPath } from '../../../creations/drawing/spiralPath';

const swatch = (): Glyph[number] => rect(4, 4, 24, 24, 5, true);

/** The 50 texture finishes. */
export const textureGlyphs: Readonly<Record<string, Glyph>> = {
  smooth: [filled('M4 20C4 12 10 8 17 8s11 4 11 11-5 8-12 8S4 26 4 20Z'), 'M10 18c1-3 3-5 6-5.5', faint('M9 29.5h16')],
  rough: [filled('M4 22l3-5 3 2 2-6 4 3 3-5 3 4 2-3 4 5v8H4Z'), faint('M8 25l2-1M15 24l2 1M22 25l2-1')],
  bumpy: [filled(scallops(4, 20, 4, 6) + 'V27H4Z'), faint(scallops(7, 25, 3, 6), 0.4)],
  grainy: [swatch(), ...scattered(26, 6, 6, 20, 20, 17, 0.55)],
  fuzzy: [filledCircle(16, 16, 8), tickRing(16, 16, 9, 22)],
  furry: [faint('M6 26c0-5 2-8 4-10M10 26c0-6 1-10 4-13M15 26c0-7 0-11 2-15M20 26c0-6 1-9 4-12M25 26c0-4 1-7 3-9', 1), faint('M4 28h24')],
  feathery: feather(),
  silky: ['M3 10c6-4 10 4 16 0s7-3 10-2', 'M3 16c6-4 10 4 16 0s7-3 10-2', faint('M3 22c6-4 10 4 16 0s7-3 10-2')],
  velvet: [filled('M4 8c6 3 18 3 24 0v16c-6 3-18 3-24 0Z', 0.3), faint('M10 11v14M16 12v14M22 11v14', 0.3)],
  woolly: [
    ...[
      [10, 11],
      [18, 9],
      [24, 15],
      [8, 19],
      [16, 18],
      [22, 23],
      [12, 25],
    ].map(([x, y]) => circle(x!, y!, 3.5)),
  ],
  scaly: [faint('M4 4h24v24H4Z', 0.2), scallops(4, 10, 4, 6), scallops(7, 16, 3, 6) + 'M4 16a3 3 0 0 1 3 0M25 16a3 3 0 0 1 3 0', scallops(4, 22, 4, 6)],
  spiky: [filled('M3 26l3-12 3 12 3-16 3 16 3-19 3 19 3-15 3 15 3-11 1 11Z', 0.2)],
  prickly: [filledCircle(16, 16, 6.5), tickRing(16, 16, 7, 14), dot(14, 14, 0.8), dot(18, 17, 0.8)],
  ridged: [swatch(), 'M9 4v24M14 4v24M19 4v24M24 4v24'],
  wrinkled: [swatch(), faint('M7 10c4 2 6-2 10 0s5 2 8 0M7 16c3 1 5-3 9-1s6 3 9 0M7 22c4 2 7-2 10 0s5 1 8-1', 1)],
  cracked: [swatch(), 'M4 14l7 2 4-5 4 4 9-2M11 16l-1 12M15 11l-2-7M19 15l2 13M19 15l5 5'],
  crumbly: [filled('M4 20c2-6 7-9 12-9 6 0 10 3 12 9Z'), dot(8, 24, 1.1), dot(13, 26, 0.8), dot(19, 25, 1.2), dot(24, 27, 0.8), dot(26, 23, 0.7)],
  flaky: [filled('M5 12l8-3 4 4-6 4Z'), filled('M15 18l8-4 4 5-7 3Z'), filled('M6 23l6-2 3 4-6 2Z'), filled('M18 7l5-2 3 3-4 2Z')],
  peeling: [swatch(), filled('M18 4h10v10c-3 0-5-1-6-3-2-1-4-4-4-7Z', 0.35), 'M18 4c0 3 2 6 4 7'],
  dotted: [swatch(), ...[8, 14, 20, 26].flatMap((y, row) => [8, 14, 20, 26].map((x) => dot(x - (row % 2) * 3 + 1.5, y - 2, 1.2)))],
  speckled: [swatch(), ...scattered(14, 6, 6, 20, 20, 42, 0.8), ...scattered(6, 7, 7, 18, 18, 99, 1.3)],
  striped: [swatch(), 'M4 12 12 4M4 20 20 4M4 28 28 4M12 28l16-16M20 28l8-8'],
  swirled: [swatch(), spiralPath(16, 16, 2, 10)],
  woven: [swatch(), 'M4 10h6m6 0h6M10 16h6m6 0h6M4 22h6m6 0h6', 'M10 4v6m0 6v6M16 10v6m0 6v6M22 4v6m0 6v6', faint('M10 10h6M4 16h6M16 16h6M10 22h6M16 4v6M10 16v6M22 16v6', 0.35)],
  knitted: [...[9, 16, 23].map((x) => `M${x - 4} 6l4 4 4-4M${x - 4} 13l4 4 4-4M${x - 4} 20l4 4 4-4`)],
  quilted: [swatch(), 'M4 16h24M16 4v24', faint('M4 4l24 24M28 4 4 28'), dot(10, 10, 0.8), dot(22, 10, 0.8), dot(10, 22, 0.8), dot(22, 22, 0.8)],
  lacy: [scallops(4, 8, 4, 6), circle(7, 14, 2), circle(13, 14, 2), circle(19, 14, 2), circle(25, 14, 2), faint('M4 20h24'), dot(10, 24, 0.8), dot(16, 24, 0.8), dot(22, 24, 0.8)],
  braided: ['M10 3c0 4 12 5 12 9s-12 5-12 9 12 5 12 9', 'M22 3c0 4-12 5-12 9s12 5 12 9-12 5-12 9'],
  mesh: [swatch(), 'M4 10l6-6M4 18 18 4M4 26 26 4M10 28l18-18M18 28l10-10M10 4l18 18M4 6l22 22M4 14l14 14M18 4l10 10'],
  dappled: [swatch(), filledCircle(11, 11, 4, 0.3), filledCircle(21, 14, 3, 0.3), filledCircle(13, 21, 3.5, 0.3), filledCircle(22, 23, 2, 0.3)],
  marbled: [swatch(), faint('M4 12c5-3 8 3 13 1s8-6 11-3M4 21c5-2 9 2 13 0s7-5 11-2M14 4c-2 6 4 10 2 16s2 7 4 8', 0.8)],
  veined: [placedLeafVeins(), 'M9 25 23 9', faint('M13 21l-2-6M13 21l6 1M17 16l-2-6M17 16l6 1M20 12l-1-4M20 12l5 0', 0.8)],
  pitted: [swatch(), circle(10, 10, 2), circle(20, 9, 1.4), circle(15, 16, 2.4), circle(23, 19, 1.8), circle(9, 21, 1.5), circle(17, 24, 1.2)],
  pebbled: [
    swatch(),
    ...[
      [10, 10, 3, 2],
      [19, 9, 2.5, 2],
      [14, 17, 3.5, 2.2],
      [23, 17, 2.4, 2],
      [9, 23, 2.5, 2],
      [19, 24, 3, 2],
    ].map(([x, y, rx, ry]) => ['ellipse', { cx: x!, cy: y!, rx: rx!, ry: ry! }] as const),
  ],
  sandy: [filled('M4 18c6-4 12 2 24-2v12H4Z', 0.12), ...scattered(20, 5, 19, 22, 8, 5, 0.55)],
  powdery: [filledCircle(16, 18, 9, 0.08), ...scattered(24, 6, 8, 20, 20, 77, 0.5), faint('M8 9c2-2 4-2 6 0', 0.35)],
  sticky: [filled('M4 4h24v8c-2 0-3 2-3 5s-1 5-2 5-2-2-2-5-1-4-3-4-3 3-3 8-1 6-2 6-2-2-2-6-1-6-3-6-3 2-3 4H4Z', 0.2)],
  slimy: [filled('M4 6h24v6c-2 2-2 6-4 6s-2-3-3-3-1 8-3 8-2-5-3-5-2 3-3 3-2-4-4-4-2 5-4 5V6Z', 0.2), dot(14, 28, 1.4), dot(26, 22, 1)],
  dewy: [placedLeafVeins(), filledCircle(12, 14, 2, 0.3), filledCircle(19, 19, 2.6, 0.3), filledCircle(20, 11, 1.5, 0.3), faint('M11.3 13.3l.6-.6')],
  frosted: [swatch(), 'M10 4v8M7 7l3 3 3-3M22 28v-8M19 25l3-3 3 3', faint('M4 18l6 2M28 12l-7 1', 0.7), filled(sparkle(20, 10, 3), 0.4)],
  glossy: [swatch(), ['path', { d: 'M8 12c1-4 3-6 7-7', opacity: 0.9, 'stroke-width': 2 }], faint('M8 16c0-1 0-2 .5-3')],
  matte: [swatch(), faint('M8 24h16', 0.25)],
  shimmering: [swatch(), faint('M4 12c4-2 8 2 12 0s8-2 12 0M4 20c4-2 8 2 12 0s8-2 12 0'), filled(sparkle(21, 9, 3), 0.4), filled(sparkle(10, 23, 2), 0.4)],
  sparkling: [filled(sparkle(14, 14, 8), 0.25), filled(sparkle(24, 23, 4), 0.25), filled(sparkle(24, 7, 2.5), 0.25), dot(7, 25, 1)],
  glittery: [swatch(), ...scattered(10, 6, 6, 20, 20, 31, 0.8), filled(sparkle(12, 12, 2.5), 0.5), filled(sparkle(21, 20, 2.5), 0.5)],
  misty: ['M5 11c4-2 8 1 12 0s7-2 10 0', faint('M3 17c4-2 8 1 12 0s7-2 12 0'), faint('M6 23c4-2 8 1 12 0s5-2 8 0', 0.3)],
  hazy: [filledCircle(16, 16, 11, 0.08), filledCircle(16, 16, 7, 0.1), faint('M4 16h24M7 21h18M7 11h18', 0.3)],
  bubbly: [circle(12, 20, 6), circle(22, 11, 4), circle(22, 23, 3), circle(9, 9, 2), ['path', { d: 'M9 18a3 3 0 0 1 2-2M20 10a2 2 0 0 1 1.5-1.5', opacity: 0.7 }]],
  foamy: [
    filled('M3 22c0-3 2-4 4-3 0-3 3-4 5-2 1-3 5-3 6 0 2-2 5-1 5 2 2-1 5 0 5 3Z', 0.2),
    circle(10, 12, 2),
    circle(17, 9, 1.5),
    circle(23, 13, 1.8),
    faint('M3 26c4-2 8 2 12 0s8-2 14 0'),
  ],
  starry: [swatch(), filled(star(12, 12, 4), 0.3), filled(star(21, 20, 3), 0.3), dot(22, 9, 0.8), dot(9, 22, 0.8), dot(15, 24, 0.6)],
};

function placedLeafVeins(): Glyph[number] {
  return filled('M7 26c-2-10 5-19 19-21 1 12-6 20-19 21Z', 0.1);
}
