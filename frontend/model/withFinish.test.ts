import { describe, expect, it } from 'vitest';
import { isErased, isErasedAt } from './isErased';
import { emptySurface, resolveSurface } from './resolveSurface';
import type { PaintPoint, Surface } from './Surface';
import { withFinish } from './withFinish';

const dab = (x: number, y: number, r = 0.1): PaintPoint => ({ x, y, rx: r, ry: r });
const red = 'colour-ff0000';

describe('withFinish', () => {
  it('gives back the same surface when a whole colour is already the base', () => {
    const s: Surface = { colour: { base: red } };
    expect(withFinish(s, red)).toBe(s);
  });

  it('replaces painted records with a whole-target finish', () => {
    const s: Surface = { colour: { base: red, paint: [{ finish: 'colour-00ff00', points: [dab(0.5, 0.5)] }] } };
    expect(withFinish(s, red)).toEqual({ colour: { base: red } });
  });

  it('keeps the base beneath a painted finish and the other layers beside it', () => {
    const s: Surface = { colour: { base: red }, texture: { base: 'rough' } };
    const points = [dab(0.2, 0.2)];
    const next = withFinish(s, 'colour-00ff00', points);
    expect(next).toEqual({ colour: { base: red, paint: [{ finish: 'colour-00ff00', points }] }, texture: { base: 'rough' } });
    expect(next.texture).toBe(s.texture);
    expect(s).toEqual({ colour: { base: red }, texture: { base: 'rough' } });
  });

  it('adds one record for the identical gesture repeated', () => {
    const once = withFinish(emptySurface, 'gold', [dab(0.3, 0.3), dab(0.4, 0.4)]);
    const twice = withFinish(once, 'gold', [dab(0.3, 0.3), dab(0.4, 0.4)]);
    expect(twice).toBe(once);
    expect(withFinish(once, 'gold', [dab(0.3, 0.3)]).material?.paint).toHaveLength(2);
  });

  it.each([
    ['an empty dab list', { colour: { base: red } }, red, []],
    ['a layer that shows the finish everywhere', { colour: { base: red, paint: [{ finish: red, points: [dab(0, 0)] }] } }, red, [dab(1, 1)]],
  ])('changes nothing for %s', (_, s, finish, points) => {
    expect(withFinish(s as Surface, finish as 'colour-ff0000', points)).toBe(s);
  });

  it.each([
    [1, true],
    [0.6, false],
  ])('turns an erase dab of radius %d into an erasure base: %s', (r, whole) => {
    const next = withFinish(emptySurface, 'erase', [{ x: 0.5, y: 0.5, rx: r, ry: r }]);
    expect(next.erasure?.base === 'erase').toBe(whole);
    expect(next.erasure?.paint?.length ?? 0).toBe(whole ? 0 : 1);
  });

  it('keeps an erased surface as it is when erased whole again', () => {
    const s: Surface = { erasure: { base: 'erase' } };
    expect(withFinish(s, 'erase', [dab(0.5, 0.5, 2)])).toBe(s);
    expect(isErased({ surface: s })).toBe(true);
    expect(isErased({ finish: 'erase' })).toBe(true);
    expect(isErased({ surface: { erasure: { paint: [{ finish: 'erase', points: [dab(0.5, 0.5)] }] } } })).toBe(false);
  });
});

describe('isErasedAt', () => {
  const band: Surface = { erasure: { paint: [{ finish: 'erase', points: [dab(0.1, 0.5), dab(0.9, 0.5)] }] } };
  const apart: Surface = {
    erasure: {
      paint: [
        { finish: 'erase', points: [dab(0.1, 0.5)] },
        { finish: 'erase', points: [dab(0.9, 0.5)] },
      ],
    },
  };

  it.each([
    ['in the swept band between two dabs of one record', band, 0.5, 0.5, true],
    ['between dabs of two records', apart, 0.5, 0.5, false],
    ['at a dab centre', apart, 0.9, 0.5, true],
    ['beside the band', band, 0.5, 0.7, false],
    ['inside the outer rim of a dab, past the erase factor', apart, 0.1, 0.59, false],
    ['anywhere on a whole erasure', { erasure: { base: 'erase' } }, 5, 5, true],
    ['anywhere without an erasure', { colour: { base: red } }, 0.5, 0.5, false],
  ])('%s: %s', (_, s, u, v, erased) => {
    expect(isErasedAt(s as Surface, u, v)).toBe(erased);
  });

  it('adds nothing for two dabs at one place', () => {
    const same: Surface = { erasure: { paint: [{ finish: 'erase', points: [dab(0.5, 0.5), dab(0.5, 0.5)] }] } };
    expect(isErasedAt(same, 0.9, 0.9)).toBe(false);
  });
});

describe('resolveSurface', () => {
  it('lets an existing layer win over the legacy finish', () => {
    const s: Surface = { material: { base: 'silver' } };
    expect(resolveSurface('gold', s)).toBe(s);
    expect(resolveSurface('rough', s)).toEqual({ material: { base: 'silver' }, texture: { base: 'rough' } });
    expect(resolveSurface(undefined, undefined)).toEqual({});
    expect(resolveSurface('gold', undefined)).toEqual({ material: { base: 'gold' } });
  });
});
