import { colourSwatches } from '../../../model/colourSwatches';
import type { Glyph } from '../../../creations/drawing/glyphShapes';

/** One glyph per named colour: a disc of the colour with a soft white rim and highlight. */
export const swatchGlyphs: Readonly<Record<string, Glyph>> = Object.fromEntries(
  colourSwatches.map((swatch): [string, Glyph] => [
    swatch.name.toLowerCase(),
    [
      ['circle', { cx: 16, cy: 16, r: 11, fill: swatch.value, stroke: '#ffffff', 'stroke-opacity': 0.4 }],
      ['path', { d: 'M10 11q3-4 7-3', stroke: '#ffffff', 'stroke-opacity': 0.4 }],
    ],
  ]),
);
