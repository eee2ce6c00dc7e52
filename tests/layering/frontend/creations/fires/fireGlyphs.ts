import type { Glyph as PaletteGlyph } from '../../app/palette/glyphShapes';
import type { Glyph } from '../contract/glyphShapes';

export const fireGlyphs: Readonly<Record<string, Glyph | PaletteGlyph>> = { embers: ['M4 4h24'] };
