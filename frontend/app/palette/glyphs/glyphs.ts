import { letterMaterials, type LetterMaterialId } from '../../../model/letterMaterials';
import { categoryGlyphs } from './categoryGlyphs';
import { elementGlyphs } from './elementGlyphs';
import type { Glyph } from './glyphShapes';
import { letterIcons } from './letterIcons';
import { lightMetalGlyphs } from './lightMetalGlyphs';
import { animalGlyphs, plantGlyphs } from './livingGlyphs';
import { materialGlyphs } from './materialGlyphs';
import { effectGlyphs, moodGlyphs } from './moodEffectGlyphs';
import { soundGlyphs } from './soundGlyphs';
import { stoneGlyphs } from './stoneGlyphs';
import { swatchGlyphs } from './swatchGlyphs';
import { textureGlyphs } from './textureGlyphs';
import { worldGlyphs } from './worldGlyphs';

let letters: Record<LetterMaterialId, Glyph> | undefined;

/**
 * The letter icons, built from the letters' shapes the first time one is read:
 * the palette opens on categories, and building them all takes a noticeable
 * part of the page's start.
 */
const letterGlyphs = Object.fromEntries(letterMaterials.map((id) => [id, { enumerable: true, get: () => (letters ??= letterIcons())[id] }])) as PropertyDescriptorMap;

/** Every palette glyph by key: categories, choices, letter icons and colour swatches. */
export const glyphs: Readonly<Record<string, Glyph>> = Object.defineProperties(
  {
    ...categoryGlyphs,
    ...worldGlyphs,
    ...elementGlyphs,
    ...lightMetalGlyphs,
    ...stoneGlyphs,
    ...plantGlyphs,
    ...animalGlyphs,
    ...soundGlyphs,
    ...textureGlyphs,
    ...materialGlyphs,
    ...moodGlyphs,
    ...effectGlyphs,
    ...swatchGlyphs,
  },
  letterGlyphs,
);
