import type { Scene } from '../model/Scene';
import type { WorldId } from '../model/worldIds';

/** The scene of a built-in world; none (a plain, empty world) until the built-in worlds are drawn. */
export function builtInScene(_world: WorldId): Scene | undefined {
  return undefined;
}
