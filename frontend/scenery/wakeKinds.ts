import { isFireMaterial } from '../model/fireMaterials';
import type { MaterialId } from '../model/materialIds';
import { isWindMaterial } from '../model/windMaterials';
import { isWaterMaterial } from './moistureField';
import type { WakeKind } from '../model/sceneBehaviourNames';

/** The materials that wake items answering "plant". */
export const plantMaterials: readonly MaterialId[] = [
  'vine',
  'flowers',
  'ivy',
  'moss',
  'grass',
  'reeds',
  'bamboo',
  'ferns',
  'roses',
  'lilies',
  'sunflowers',
  'sprouts',
  'bushes',
  'brambles',
  'cacti',
  'seaweed',
  'roots',
  'branch',
];

const plantSet: ReadonlySet<string> = new Set(plantMaterials);

/** The wake kinds a stroke of the material answers to; always "any". */
export function wakeKinds(material: string): WakeKind[] {
  const kinds: WakeKind[] = ['any'];
  if (isFireMaterial(material)) kinds.push('fire');
  if (isWaterMaterial(material)) kinds.push('water');
  if (plantSet.has(material)) kinds.push('plant');
  if (isWindMaterial(material)) kinds.push('wind');
  return kinds;
}
