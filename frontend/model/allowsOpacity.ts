import { effectOf, isScreenEffect } from './effectNames';
import { isSoundMaterial } from './soundMaterials';
import { isWindMaterial } from './windMaterials';

/** False for sounds, winds and screen effects; true for every other material. */
export function allowsOpacity(material: string): boolean {
  if (isSoundMaterial(material) || isWindMaterial(material)) return false;
  const effect = effectOf(material);
  return effect === undefined || !isScreenEffect(effect);
}
