import { effectMaterials, type EffectMaterialId } from '../../model/effectNames';
import { soundMaterials, type SoundMaterialId } from '../../model/soundMaterials';
import type { ViewFactory } from '../contract/CreationView';
import { ColourView } from './ColourView';
import { EffectStrokeView } from './EffectStrokeView';
import { SoundStrokeView } from './SoundStrokeView';
import type { StrokeSounds } from './StrokeSounds';

export type BrushMaterial = 'colour' | EffectMaterialId | SoundMaterialId;

/**
 * The plain view factories of the brushes that are not creations, by
 * material id: the colour brush, the effects and the sounds, whose views
 * learn their phrases and timing from `sounds`.
 */
export function brushViews(sounds: StrokeSounds): Readonly<Record<BrushMaterial, ViewFactory>> {
  const table: Partial<Record<BrushMaterial, ViewFactory>> = { colour: (stroke) => new ColourView(stroke) };
  for (const id of effectMaterials) table[id] = (stroke) => new EffectStrokeView(stroke);
  for (const id of soundMaterials) table[id] = (stroke) => new SoundStrokeView(stroke, sounds);
  return table as Record<BrushMaterial, ViewFactory>;
}
