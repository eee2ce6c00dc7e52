import { worldCategory } from './PaletteCatalog';

/** The English label of a built-in world, as the Worlds palette names it; "World" for any other. */
export function worldLabel(world: string): string {
  return worldCategory.choices.find((choice) => choice.world === world)?.label ?? 'World';
}
