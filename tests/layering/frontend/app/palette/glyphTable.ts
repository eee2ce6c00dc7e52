import { fireGlyphs } from '../../creations/fires/fireGlyphs';

export const glyphTable = { ...fireGlyphs };
