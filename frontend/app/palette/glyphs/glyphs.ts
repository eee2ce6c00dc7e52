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

/** Every palette glyph by key: categories, choices, letter icons and colour swatches. */
export const glyphs: Readonly<Record<string, Glyph>> = {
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
  ...letterIcons(),
  ...swatchGlyphs,
};
