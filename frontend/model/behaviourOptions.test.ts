import { describe, expect, it } from 'vitest';
import { behaviourOptions, optionsOf, type OptionRange } from './behaviourOptions';
import { readScene } from './readScene';
import { sceneBehaviourNames } from './sceneBehaviourNames';

const sceneWith = (name: string, options: Record<string, number>) => ({
  seed: 1,
  sky: { base: '#000000' },
  items: [{ t: 'behaviour', name, options }],
});

/** Every option of every behaviour with its range. */
const ranges = sceneBehaviourNames.flatMap((name) =>
  Object.entries(behaviourOptions[name] as Readonly<Record<string, OptionRange>>).map(([key, range]) => ({ name, key, ...range })),
);

const past = (bound: number, by: -1 | 1) => bound + by * Math.max(1e-3, Math.abs(bound) * 1e-6);

describe('behaviour option ranges', () => {
  it.each(ranges)('$name: $key opens at the scene limits as written and is drawn held to $min..$max', ({ name, key, min, max }) => {
    for (const [given, drawn] of [
      [-1000000000, min],
      [1000000000, max],
    ] as const) {
      const read = readScene(sceneWith(name, { [key]: given }));
      expect(read?.items[0]).toEqual({ t: 'behaviour', name, options: { [key]: given } });
      const held = optionsOf(name, { [key]: given }) as Readonly<Record<string, number>>;
      expect(held[key]).toBe(Number.isNaN(drawn) ? given : drawn);
    }
  });

  it.each([
    ['aurora-ribbon', 'length', 0],
    ['shooting-star', 'every', 0],
    ['eagle', 'lasts', 0],
    ['passing-haze', 'lasts', 0],
    ['light-shaft', 'slant', Math.PI / 2 - 0.01],
    ['living-coral', 'count', 1000000000],
    ['snowfall', 'count', 5000],
    ['planet-ground', 'radius', 100000],
    ['cloud-layer', 'period', 0],
    ['village-lamp', 'sunRx', 0],
  ])('opens %s with %s %d and draws it within its range', (name, key, value) => {
    expect(readScene(sceneWith(name, { [key]: value }))).toBeDefined();
    const range = (behaviourOptions as Record<string, Record<string, OptionRange>>)[name]![key]!;
    const held = (optionsOf as (n: string, g: Record<string, number>) => Record<string, number>)(name, { [key]: value });
    expect(held[key]).toBeGreaterThanOrEqual(range.min);
    expect(held[key]).toBeLessThanOrEqual(range.max);
  });

  it('every default lies within its range', () => {
    for (const r of ranges) if (!Number.isNaN(r.def)) expect([r.name, r.key, r.def >= r.min && r.def <= r.max]).toEqual([r.name, r.key, true]);
  });

  it('ignores unknown option keys and fills in defaults', () => {
    expect(readScene(sceneWith('windmill', { colourful: 1e9 }))).toBeDefined();
    expect(optionsOf('windmill', { size: 50, colourful: 3 })).toEqual({ size: 50, x: 0.73, y: 0.56 });
  });
});
