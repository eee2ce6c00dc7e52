import { seededRandom } from '../../model/seededRandom';

/**
 * A stateless draw for item n and field k of a stroke: the first value of the
 * generator seeded with (seed + (n + 1) x 2654435761 + (k + 1) x 2246822507)
 * mod 2^32, so an item keeps its values when the stroke grows.
 */
export function hashRandom(seed: number, n: number, k: number): number {
  const mixed = (seed + (n + 1) * 2654435761 + (k + 1) * 2246822507) % 4294967296;
  return seededRandom(mixed)();
}
