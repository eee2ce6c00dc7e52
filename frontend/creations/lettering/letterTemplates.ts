import { deslant } from './deslant';
import { glyphCloud, glyphMiddles, type CloudPoint } from './glyphCloud';
import { parseGlyphPath, type GlyphPoint, type GlyphPolyline } from './glyphPath';
import { packCloud, packPoints, type PackedCloud } from './packedCloud';
import { glyphVariants, lowerGlyphs, upperGlyphs } from './glyphTables';

/** One way of writing a letter, as the recogniser matches it. */
export interface LetterTemplate {
  /** one character, capital or small */
  readonly letter: string;
  readonly polylines: readonly GlyphPolyline[];
}

/** A template made ready once: its cloud and the middles of its segments. */
export interface PreparedTemplate {
  readonly letter: string;
  readonly cloud: readonly CloudPoint[];
  readonly middles: readonly GlyphPoint[];
  /** the cloud and middles packed for the nearest-point passes */
  readonly packed: { readonly cloud: PackedCloud; readonly middles: PackedCloud };
}

/** A single vertical line, the plainest way of writing I. */
const plainI = '.5,0 .5,1';

/** Every capital, every small letter, every variant, then the plain I. */
export const letterTemplates: readonly LetterTemplate[] = [
  ...Object.entries(upperGlyphs).map(([letter, text]) => ({ letter, polylines: parseGlyphPath(text) })),
  ...Object.entries(lowerGlyphs).map(([letter, text]) => ({ letter, polylines: parseGlyphPath(text) })),
  ...Object.entries(glyphVariants).flatMap(([letter, texts]) => texts.map((text) => ({ letter, polylines: parseGlyphPath(text) }))),
  { letter: 'I', polylines: parseGlyphPath(plainI) },
];

export function prepareTemplate(template: LetterTemplate): PreparedTemplate {
  const upright = deslant(template.polylines);
  const cloud = glyphCloud(upright);
  const middles = glyphMiddles(upright);
  return { letter: template.letter, cloud, middles, packed: { cloud: packCloud(cloud), middles: packPoints(middles) } };
}

/** The templates prepared at load. */
export const preparedTemplates: readonly PreparedTemplate[] = letterTemplates.map(prepareTemplate);
