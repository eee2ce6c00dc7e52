import type { MaterialId } from './materialIds';

export const windMaterials: readonly MaterialId[] = ['breeze', 'gust', 'gale', 'whirlwind', 'twister'];

const windSet: ReadonlySet<string> = new Set(windMaterials);

export function isWindMaterial(material: string): boolean {
  return windSet.has(material);
}
