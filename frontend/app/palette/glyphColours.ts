import { subcategoryOf, type PaletteCatalog } from './PaletteCatalog';

/** The colour each glyph key is first drawn in: its choice's subcategory or category colour. */
export function glyphColours(catalog: PaletteCatalog): ReadonlyMap<string, string> {
  const colours = new Map<string, string>();
  for (const entry of catalog) {
    colours.set(entry.glyph, entry.color);
    for (const sub of entry.subcategories ?? []) colours.set(sub.glyph, sub.color);
    for (const choice of entry.choices) {
      if (!colours.has(choice.glyph)) colours.set(choice.glyph, subcategoryOf(entry, choice).color);
    }
  }
  return colours;
}
