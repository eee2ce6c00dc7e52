import type { Glyph } from '../../../creations/drawing/glyphShapes';
import { letterMaterials, type LetterMaterialId } from '../../../model/letterMaterials';
import { categoryGlyphs } from './categoryGlyphs';
import { letterIcons } from './letterIcons';
import { materialGlyphs } from './materialGlyphs';
import { effectGlyphs, moodGlyphs } from './moodEffectGlyphs';
import { soundGlyphs } from './soundGlyphs';
import { swatchGlyphs } from './swatchGlyphs';
import { textureGlyphs } from './textureGlyphs';
import { worldGlyphs } from './worldGlyphs';

/** The palette's own glyphs: categories, worlds, sounds, textures, materials, moods, effects and swatches. */
const paletteGlyphs: Readonly<Record<string, Glyph>> = {
  ...categoryGlyphs,
  ...worldGlyphs,
  ...soundGlyphs,
  ...textureGlyphs,
  ...materialGlyphs,
  ...moodGlyphs,
  ...effectGlyphs,
  ...swatchGlyphs,
};

/**
 * Every palette glyph by key: the kinds' glyphs from their families, the palette's own and
 * the letter icons. The table builds its letter icons from the letters' shapes the first time
 * one is read: the palette opens on categories, and building them all takes a noticeable part
 * of the page's start. Refuses a kind's glyph key that the palette already draws.
 */
export function buildGlyphTable(kindGlyphs: Readonly<Record<string, Glyph>>): Readonly<Record<string, Glyph>> {
  const taken = Object.keys(kindGlyphs).filter((key) => key in paletteGlyphs || (letterMaterials as readonly string[]).includes(key));
  if (taken.length > 0) throw new Error(`Kinds draw glyphs the palette already has: ${taken.join(', ')}`);
  let letters: Record<LetterMaterialId, Glyph> | undefined;
  const letterGlyphs = Object.fromEntries(letterMaterials.map((id) => [id, { enumerable: true, get: () => (letters ??= letterIcons())[id] }])) as PropertyDescriptorMap;
  return Object.defineProperties({ ...kindGlyphs, ...paletteGlyphs }, letterGlyphs);
}
