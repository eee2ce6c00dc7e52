import type { Scene, SceneItem, SceneShape } from '../model/Scene';

/**
 * The most shape points one scene view draws: each shape costs 1 plus its
 * points, once per scatter copy. The largest scene a world file may carry
 * (1800 copies of 800 shapes of 128 points, about 186 million points) would
 * take gigabytes of geometry and stop the page, so shapes past this budget
 * are left undrawn; the scene itself is kept and saved as it was. Four times
 * the heaviest built-in world.
 */
export const sceneDrawBudget = 500000;

/** The drawing cost of one shape list. */
export function shapeCost(list: readonly SceneShape[] | undefined): number {
  let cost = 0;
  for (const s of list ?? []) cost += 1 + ('pts' in s ? s.pts.length : 0);
  return cost;
}

function itemCost(item: SceneItem): number {
  switch (item.t) {
    case 'band':
      return item.stops.length;
    case 'ridge':
    case 'behaviour':
    case 'light':
      return 1;
    case 'group':
      return 1 + shapeCost(item.items) + shapeCost(item.lit);
    case 'scatter':
      return item.n * (1 + shapeCost(item.items) + shapeCost(item.lit));
  }
}

/** The drawing cost of a scene's items and front. */
export function sceneCost(scene: Scene): number {
  return [...scene.items, ...(scene.front ?? [])].reduce((sum, entry) => sum + itemCost(entry), 0);
}
