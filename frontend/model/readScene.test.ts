import { describe, expect, it } from 'vitest';
import { readScene } from './readScene';

const sky = { base: '#102030' };
const scene = (items: unknown[], extra: Record<string, unknown> = {}) => ({ seed: 5, sky, items, ...extra });
const poly = {
  k: 'poly',
  pts: [
    [0, 0],
    [1, 0],
    [0, 1],
  ],
  c: '#ffffff',
};
const group = (over: Record<string, unknown> = {}) => ({ t: 'group', x: 0.5, y: 0.5, items: [poly], ...over });
const scatter = (over: Record<string, unknown> = {}) => ({ t: 'scatter', n: 600, seed: 1, x: [0, 1], y: [0, 1], s: [1, 2], items: [], ...over });
const ridge = (over: Record<string, unknown> = {}) => ({ t: 'ridge', base: 0.5, amp: 0.1, rise: 0.2, seed: 3, c: '#334455', ...over });
const band = {
  t: 'band',
  y0: 0,
  y1: 0.5,
  stops: [
    [0, '#000000'],
    [1, '#ffffff', 0.5],
  ],
};
/** A two-point line; `extra` adds or overrides fields. */
const line = (extra: Record<string, unknown> = {}) => ({
  k: 'line',
  pts: [
    [0, 0],
    [1, 1],
  ],
  c: '#000000',
  w: 1,
  ...extra,
});
const path = (n: number) => ({ k: 'path', pts: Array.from({ length: n }, (_, i) => [i, i]), c: '#000000' });
const behaviour = (options: unknown) => ({ t: 'behaviour', name: 'snowfall', options });

describe('readScene refuses', () => {
  it.each([
    ['a list', []],
    ['a non-integer seed', { ...scene([]), seed: 1.5 }],
    ['a seed past 32 bits', { ...scene([]), seed: 4294967296 }],
    ['a sky without a base', { seed: 1, sky: {}, items: [] }],
    ['17 gradient stops', scene([], { sky: { base: '#000000', gradient: Array.from({ length: 17 }, () => [0, '#000000']) } })],
    ['a glow out of range', scene([], { sky: { base: '#000000', glows: [{ x: 4, y: 0, color: '1,2,3', alpha: 1, reach: 1 }] } })],
    ['weight 1801', scene([scatter(), scatter(), scatter(), group()])],
    ['401 items', scene(Array.from({ length: 401 }, () => band))],
    ['401 front items', scene([], { front: Array.from({ length: 401 }, () => band) })],
    ['a scatter standing on a later ridge', scene([scatter({ n: 1, ridge: 'r' }), ridge({ ref: 'r' })])],
    ['a scatter naming a ridge id, not its ref', scene([ridge({ id: 'r' }), scatter({ n: 1, ridge: 'r' })])],
    ['an id used in items and front', scene([group({ id: 'a' })], { front: [group({ id: 'a' })] })],
    ['a path of 5 points', scene([group({ items: [path(5)] })])],
    ['a path of 6 points', scene([group({ items: [path(6)] })])],
    ['a light text above 255', scene([{ t: 'light', x: 0, y: 0, rx: 1, ry: 1, rgb: '256,0,0', a: 1 }])],
    ['a light text of two numbers', scene([{ t: 'light', x: 0, y: 0, rx: 1, ry: 1, rgb: '255,0', a: 1 }])],
    ['a light without its opacity', scene([{ t: 'light', x: 0, y: 0, rx: 1, ry: 1, rgb: '1,2,3' }])],
    ['an option key with a capital', scene([behaviour({ Speed: 1 })])],
    ['an option key with a digit first', scene([behaviour({ '1speed': 1 })])],
    ['an option key of __proto__', scene([JSON.parse('{"t":"behaviour","name":"snowfall","options":{"__proto__":1}}')])],
    ['17 options', scene([behaviour(Object.fromEntries(Array.from({ length: 17 }, (_, i) => [`o${i}`, i])))])],
    ['an option of 1e10', scene([behaviour({ speed: 10000000000 })])],
    ['an unknown behaviour', scene([{ t: 'behaviour', name: 'toString' }])],
    ['an unknown kind', scene([{ t: 'cloud' }])],
    ['a kind named by the prototype', scene([{ t: 'constructor' }])],
    ['an unknown shape', scene([group({ items: [{ k: 'star' }] })])],
    ['a wake listing fire six times', scene([group({ wake: { kinds: Array(6).fill('fire'), reach: 5, base: 0, gain: 1 } })])],
    ['a malformed wake on a band', scene([{ ...band, wake: { kinds: [], reach: 5, base: 0, gain: 1 } }])],
    ['a malformed life on a ridge', scene([ridge({ life: { sway: { amp: 2, rate: 1 } } })])],
    ['a number past 1000', scene([group({ x: 1001 })])],
    ['an empty id', scene([group({ id: '' })])],
    [
      'a curve that is not a boolean',
      scene([
        group({
          items: [line({ curve: 'yes' })],
        }),
      ]),
    ],
    [
      'a point of three numbers',
      scene([
        group({
          items: [
            {
              ...poly,
              pts: [
                [0, 0, 0],
                [1, 0],
                [0, 1],
              ],
            },
          ],
        }),
      ]),
    ],
    ['a non-integer copy count', scene([scatter({ n: 2.5 })])],
  ])('%s', (_, value) => {
    expect(readScene(value)).toBeUndefined();
  });
});

describe('readScene accepts', () => {
  it('three scatters of 600 copies of heavy shapes: however much drawing, the weight decides', () => {
    const heavy = { k: 'line', pts: Array.from({ length: 128 }, (_, i) => [i, 0]), c: '#000000', w: 1 };
    const items = Array.from({ length: 400 }, () => heavy);
    const value = scene([scatter({ items, lit: items }), scatter({ items }), scatter({ items })]);
    expect(readScene(value)).toEqual(value);
  });

  it('three scatters of 600 and any number of bands and ridges', () => {
    const value = scene([scatter(), scatter(), scatter(), ...Array.from({ length: 397 }, () => band)], {
      front: Array.from({ length: 400 }, (_, i) => (i % 2 ? band : ridge())),
    });
    expect(readScene(value)).toBeDefined();
  });

  it('a scatter in front standing on a ridge in items', () => {
    expect(readScene(scene([ridge({ ref: 'hills' })], { front: [scatter({ n: 1, ridge: 'hills' })] }))).toBeDefined();
  });

  it.each([4, 7])('a path of %i points', (n) => {
    expect(readScene(scene([group({ items: [path(n)] })]))).toBeDefined();
  });

  it('colour texts as written and light texts with leading zeros', () => {
    const read = readScene(scene([group({ items: [{ ...poly, c: '#AbCdEf' }] }), { t: 'light', x: 0, y: 0, rx: 1, ry: 1, rgb: '001,020,255', a: 1 }]))!;
    expect(read.items[0]).toMatchObject({ items: [{ c: '#AbCdEf' }] });
    expect(read.items[1]).toMatchObject({ rgb: '001,020,255' });
  });

  it('non-integer ridge and scatter seeds, and a group with no shapes', () => {
    expect(readScene(scene([ridge({ seed: 2.5 }), scatter({ n: 1, seed: 7.25 }), group({ items: [], lit: [poly] })]))).toBeDefined();
  });
});

describe('readScene copies', () => {
  it('keeps flags only in their meaningful value and drops an empty front', () => {
    const read = readScene(
      scene(
        [
          group({
            items: [line({ curve: false })],
            wake: { kinds: ['fire', 'fire', 'water'], reach: 5, base: 0.2, gain: 1, quiet: false },
            life: { drift: { speed: 1, air: true }, spin: { rate: 1 }, dance: { rate: 1 } },
          }),
          group({ life: { drift: { speed: 1, air: false } } }),
          scatter({ n: 1, depth: false, flip: true }),
          { ...band, wake: { kinds: ['any'], reach: 1, base: 0, gain: 0 }, extra: 1 },
        ],
        { front: [] },
      ),
    )!;
    expect(read.front).toBeUndefined();
    expect(read.items[0]).toEqual({
      t: 'group',
      x: 0.5,
      y: 0.5,
      items: [line()],
      wake: { kinds: ['fire', 'water'], reach: 5, base: 0.2, gain: 1 },
      life: { drift: { speed: 1 }, spin: { rate: 1 } },
    });
    expect(read.items[1]).toMatchObject({ life: { drift: { speed: 1, air: false } } });
    expect(read.items[2]).toMatchObject({ flip: true });
    expect('depth' in read.items[2]!).toBe(false);
    expect(read.items[3]).toEqual(band);
  });

  it('keeps an empty life, empty gradients and glows, and sky glows reaching past 1', () => {
    const value = scene([group({ life: {} })], { sky: { base: '#000000', gradient: [], glows: [{ x: 3, y: -2, color: '1,2,3', alpha: 1, reach: 2 }] } });
    const read = readScene(value)!;
    expect(read.items[0]).toMatchObject({ life: {} });
    expect(read.sky).toEqual(value.sky);
    expect(readScene(JSON.parse(JSON.stringify(read)))).toEqual(read);
  });
});
