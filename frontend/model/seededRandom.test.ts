import { describe, expect, it } from 'vitest';
import { seededRandom } from './seededRandom';

// Independent reference on BigInt words, to check the 32-bit tricks.
function reference(seed: number): () => number {
  const mask = (1n << 32n) - 1n;
  let state = BigInt(seed) & mask;
  return () => {
    state = (state + 0x6d2b79f5n) & mask;
    let t = state;
    t = ((t ^ (t >> 15n)) * (t | 1n)) & mask;
    t = (t ^ ((t + (((t ^ (t >> 7n)) * (t | 61n)) & mask)) & mask)) & mask;
    return Number((t ^ (t >> 14n)) & mask) / 4294967296;
  };
}

describe('seededRandom', () => {
  it.each([
    [0, [0.26642920868471265, 0.0003297457005828619, 0.2232720274478197]],
    [1, [0.6270739405881613, 0.002735721180215478, 0.5274470399599522]],
    [42, [0.6011037519201636, 0.44829055899754167, 0.8524657934904099]],
    [4294967295, [0.8964226141106337, 0.189478256739676, 0.7156526781618595]],
  ])('gives the golden sequence for seed %i', (seed, expected) => {
    const random = seededRandom(seed);
    expect([random(), random(), random()]).toEqual(expected);
  });

  it('matches a word-exact reference over many draws and seeds', () => {
    for (const seed of [7, 123456789, 2147483648, 3000000000]) {
      const a = seededRandom(seed);
      const b = reference(seed);
      for (let i = 0; i < 2000; i++) expect(a()).toBe(b());
    }
  });

  it('reduces the seed modulo 2^32', () => {
    const a = seededRandom(0);
    const b = seededRandom(4294967296);
    const c = seededRandom(4294967296 + 42);
    const d = seededRandom(42);
    for (let i = 0; i < 50; i++) {
      expect(b()).toBe(a());
      expect(c()).toBe(d());
    }
  });

  it('stays in [0, 1)', () => {
    const random = seededRandom(99);
    let outside = 0;
    for (let i = 0; i < 100000; i++) {
      const v = random();
      if (!(v >= 0 && v < 1)) outside++;
    }
    expect(outside).toBe(0);
  });
});
