// @vitest-environment jsdom
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { letterMaterials, type LetterMaterialId } from '../../model/letterMaterials';
import { letterLayout } from './letterLayout';
import { letterViews } from './letterViews';
import { RecognisedLetters } from './recognisedLetters';
import { SpriteTextures } from './spriteTextures';

/** The sparkles of a stroke away from its end, where the trace's smoothing and tangents still move as it grows. */
const placedSparks = (s: Stroke) => {
  const layout = letterLayout(s);
  return layout.sparks.filter((spark) => spark.s < layout.trace.length - 20);
};

const layouts = {} as Record<LetterMaterialId, KindLayout>;
for (const m of letterMaterials) layouts[m] = { layout: letterLayout, items: placedSparks };

describeFamily('every lettering brush', letterViews({ letters: new RecognisedLetters(), textures: new SpriteTextures() }), layouts);
