import { describe, expect, it } from 'vitest';
import { readPaintPoints, readSurface } from './readSurface';

const p = { x: 0.5, y: 0.5, rx: 0.1, ry: 0.1 };
const record = (finish: string) => ({ finish, points: [p] });

describe('readSurface refuses', () => {
  it.each([
    ['a list', []],
    ['null', null],
    ['a colour layer whose base is a texture', { colour: { base: 'rough' } }],
    ['a layer given as a list', { colour: [] }],
    ['a null layer', { texture: null }],
    ['a paint list of 4097 records', { material: { paint: Array.from({ length: 4097 }, () => record('gold')) } }],
    ['a record of another layer', { material: { paint: [record('rough')] } }],
    ['a record with bad points', { texture: { paint: [{ finish: 'rough', points: [] }] } }],
    ['an erasure base that is not erase', { erasure: { base: 'gold' } }],
    ['a paint that is not a list', { colour: { paint: {} } }],
  ])('%s', (_, value) => {
    expect(readSurface(value)).toBeUndefined();
  });
});

describe('readSurface cleans', () => {
  it('drops empty layers and paint lists, ignores unknown keys, keeps only known fields', () => {
    const value = JSON.parse(
      '{"shine":{"base":"x"},"__proto__":{"base":"gold"},"colour":{},"texture":{"paint":[]},' +
        '"material":{"base":"gold","paint":[{"finish":"silver","points":[{"x":0.5,"y":0.5,"rx":0.1,"ry":0.1,"z":1}],"extra":1}]}}',
    );
    const surface = readSurface(value);
    expect(surface).toEqual({ material: { base: 'gold', paint: [{ finish: 'silver', points: [p] }] } });
    expect(Object.keys(surface!)).toEqual(['material']);
  });

  it('accepts 4096 records', () => {
    expect(readSurface({ material: { paint: Array.from({ length: 4096 }, () => record('gold')) } })).toBeDefined();
  });
});

describe('readPaintPoints', () => {
  it.each([
    ['an empty list', []],
    ['a radius of 0', [{ ...p, rx: 0 }]],
    ['a negative radius', [{ ...p, ry: -1 }]],
    ['a centre of 1025', [{ ...p, x: 1025 }]],
    ['a radius of 1025', [{ ...p, ry: 1025 }]],
    ['a missing field', [{ x: 0, y: 0, rx: 1 }]],
    ['a text number', [{ ...p, x: '0.5' }]],
    ['an infinite number', [{ ...p, y: Infinity }]],
    ['20001 dabs', Array.from({ length: 20001 }, () => p)],
    ['not a list', { 0: p, length: 1 }],
  ])('refuses %s', (_, value) => {
    expect(readPaintPoints(value)).toBeUndefined();
  });

  it('accepts the limits and copies just the four fields', () => {
    const edge = { x: -1024, y: 1024, rx: 1024, ry: 1e-9, more: true };
    expect(readPaintPoints([edge])).toEqual([{ x: -1024, y: 1024, rx: 1024, ry: 1e-9 }]);
    expect(readPaintPoints(Array.from({ length: 20000 }, () => p))).toHaveLength(20000);
  });
});
