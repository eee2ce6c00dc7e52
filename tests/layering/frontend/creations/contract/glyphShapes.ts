export type Glyph = readonly string[];
