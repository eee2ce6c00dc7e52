import { isSoundMaterial, type SoundBase, type SoundMaterialId } from '../model/soundMaterials';
import { soundRecipes, type SoundKind, type SoundRecipe } from './soundRecipes';

export type SoundLength = 'short' | 'mid' | 'long';

/** In the order of the palette's length switch. */
export const soundLengths: readonly SoundLength[] = ['short', 'mid', 'long'];

/** Seconds a stroke of each length plays in all. */
export const soundSeconds: Readonly<Record<SoundLength, number>> = { short: 5, mid: 10, long: 15 };

export function soundVariant(base: SoundBase, length: SoundLength): SoundMaterialId {
  return length === 'mid' ? base : `${base}-${length}`;
}

export function soundBase(id: string): SoundBase | null {
  if (!isSoundMaterial(id)) return null;
  return id.replace(/-(short|long)$/, '') as SoundBase;
}

export function soundLength(id: string): SoundLength | null {
  if (!isSoundMaterial(id)) return null;
  if (id.endsWith('-short')) return 'short';
  if (id.endsWith('-long')) return 'long';
  return 'mid';
}

export function soundRecipe(material: string): SoundRecipe | null {
  const base = soundBase(material);
  return base ? soundRecipes[base] : null;
}

/** Null exactly when the material is not a sound. */
export function soundKind(material: string): SoundKind | null {
  return soundRecipe(material)?.kind ?? null;
}
