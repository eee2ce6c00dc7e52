import { PaletteCatalog } from './PaletteCatalog';

/** The English label of a built-in world, as the Worlds palette names it; "World" for any other. */
export function worldLabel(world: string): string {
  const worlds = PaletteCatalog.find((entry) => entry.id === 'world');
  return worlds?.choices.find((choice) => choice.world === world)?.label ?? 'World';
}
