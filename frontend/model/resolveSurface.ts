import type { FinishId } from './finishIds';
import { finishLayer } from './finishLayer';
import type { Surface } from './Surface';

/** The surface of nothing painted. */
export const emptySurface: Surface = Object.freeze({});

/**
 * The surface a target shows when it also carries a legacy whole finish:
 * the legacy finish becomes its layer's base unless the surface has that layer.
 */
export function resolveSurface(legacy: FinishId | undefined, surface: Surface | undefined): Surface {
  const current = surface ?? emptySurface;
  if (legacy === undefined) return current;
  const name = finishLayer(legacy);
  if (current[name]) return current;
  return { ...current, [name]: { base: legacy } };
}
