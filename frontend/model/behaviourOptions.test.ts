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
  it.each(ranges)('$name: $key accepts $min and $max and refuses values past them', ({ name, key, min, max }) => {
    expect(readScene(sceneWith(name, { [key]: min }))).toBeDefined();
    expect(readScene(sceneWith(name, { [key]: max }))).toBeDefined();
    expect(readScene(sceneWith(name, { [key]: past(min, -1) }))).toBeUndefined();
    expect(readScene(sceneWith(name, { [key]: past(max, 1) }))).toBeUndefined();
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
  ])('refuses %s with %s %d, which it cannot draw', (name, key, value) => {
    expect(readScene(sceneWith(name, { [key]: value }))).toBeUndefined();
  });

  it('every default lies within its range', () => {
    for (const r of ranges) if (!Number.isNaN(r.def)) expect([r.name, r.key, r.def >= r.min && r.def <= r.max]).toEqual([r.name, r.key, true]);
  });

  it('ignores unknown option keys and fills in defaults', () => {
    expect(readScene(sceneWith('windmill', { colourful: 1e9 }))).toBeDefined();
    expect(optionsOf('windmill', { size: 50, colourful: 3 })).toEqual({ size: 50, x: 0.73, y: 0.56 });
  });
});
