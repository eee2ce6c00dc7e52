/** The 14 built-in worlds. */
export const worldIds = ['blank', 'island', 'valley', 'night', 'planet', 'dreamscape', 'dawn', 'dusk', 'cavern', 'reef', 'desert', 'tundra', 'mountains', 'meadow'] as const;

export type WorldId = (typeof worldIds)[number];

export const defaultWorld: WorldId = 'island';

const worldSet: ReadonlySet<string> = new Set(worldIds);

export function isWorldId(value: unknown): value is WorldId {
  return typeof value === 'string' && worldSet.has(value);
}
