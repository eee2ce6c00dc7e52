import type { MaterialId } from './materialIds';

export const fireMaterials: readonly MaterialId[] = ['candle', 'embers', 'campfire', 'roaring', 'floating', 'sparks'];

const fireSet: ReadonlySet<string> = new Set(fireMaterials);

export function isFireMaterial(material: string): boolean {
  return fireSet.has(material);
}
