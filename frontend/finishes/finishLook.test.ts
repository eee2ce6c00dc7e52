import { describe, expect, it } from 'vitest';
import { materialFinishes, textureFinishes, type FinishId } from '../model/finishIds';
import { finishLook } from './finishLook';
import { materialLooks, textureLooks } from './finishLooks';
import { finishPatterns, patternNumber } from './finishPatterns';
import { animates, basePadding, filterPadding, resolveRecipe } from './resolveRecipe';

describe('finish looks', () => {
  it('ramps a colour finish from a quarter of its colour through 0.7 of it to white, whatever its style', () => {
    for (const finish of ['colour-ff8040', 'colour-ff8040-metallic'] as FinishId[]) {
      const look = finishLook(finish);
      expect(look.colour).toBe(0xff8040);
      expect(look.look.ramp).toEqual([0x402010, 0xb35a2d, 0xff8040, 0xffffff]);
      expect(resolveRecipe(look.look).shade).toBe(0);
    }
  });

  it('hides with erase and keeps the creation colours for textures without a ramp', () => {
    const erase = resolveRecipe(finishLook('erase').look);
    expect([erase.opacity, erase.shade, finishLook('erase').colour]).toEqual([0, 0, 0xe8e0d6]);
    const rough = resolveRecipe(finishLook('rough').look);
    expect([rough.recolour, rough.shade, rough.opacity]).toEqual([0, 0, 1]);
  });

  it('darkens the bottom by 0.22 with a ramp and no shade of its own', () => {
    expect(resolveRecipe(finishLook('gold').look).shade).toBe(0.22);
    expect(resolveRecipe(finishLook('paper').look).shade).toBe(0.08);
    expect(resolveRecipe(finishLook('shadow').look).shade).toBe(0);
  });

  it('has one look per texture and material finish, every pattern named in the list', () => {
    expect(Object.keys(textureLooks)).toEqual([...textureFinishes]);
    expect(Object.keys(materialLooks)).toEqual([...materialFinishes]);
    for (const { look } of [...Object.values(textureLooks), ...Object.values(materialLooks)]) {
      if (look.pattern !== undefined) expect(finishPatterns).toContain(look.pattern);
    }
  });

  it.each([
    ['none', 0],
    ['noise', 1],
    ['ridges', 15],
    ['static', 23],
    ['fleece', 34],
    [undefined, 0],
  ])('numbers the pattern %s as %i', (pattern, number) => {
    expect(patternNumber(pattern)).toBe(number);
  });

  it('turns degrees into radians and keeps the documented defaults', () => {
    const wrinkled = resolveRecipe(finishLook('wrinkled').look);
    expect(wrinkled.angle).toBeCloseTo(Math.PI / 6, 9);
    expect([wrinkled.kind, wrinkled.scale, wrinkled.bend]).toEqual([15, 14, 1.8]);
    const smooth = resolveRecipe(finishLook('smooth').look);
    expect([smooth.scale, smooth.stretch, smooth.ink, smooth.saturation, smooth.gain]).toEqual([8, [1, 1], 0xffffff, 1.03, 1]);
    expect([smooth.deep, smooth.mid, smooth.bright, smooth.shine]).toEqual([0, 0x808080, 0xffffff, 0xffffff]);
  });

  it.each([
    // soft 2 x 1.4 = 2.8 -> 3, + 2
    ['smooth', 1, 5],
    // fringe 6, soft 2 x 1.8, + 2 -> ceil(9.6) + 2
    ['furry', 1, 12],
    // misty: 2 x 5 + 2 x 2 = 14, + 2; at density 0.5
    ['misty', 0.5, 8],
    // crystal: rim 4, + 2; a tiny density is held at 0.05
    ['crystal', 0.001, 1],
    ['gold', 2, 4],
  ] as const)('pads %s at density %f by %i px', (finish, density, padding) => {
    expect(filterPadding(resolveRecipe(finishLook(finish).look), density)).toBe(padding);
  });

  it('pads glass for its edges', () => {
    expect(basePadding(resolveRecipe(finishLook('glass').look))).toBe(6);
  });

  it.each([
    ['rough', false],
    ['matte', false],
    ['cracked', false],
    ['erase', false],
    ['colour-ff8040-metallic', false],
    ['smooth', true], // glint
    ['sparkling', true],
    ['moonstone', true], // the flow pattern moves without a drift
    ['smoke', true],
    ['hazy', true], // warp
  ] as const)('says whether %s changes with time: %s', (finish, moving) => {
    expect(animates(resolveRecipe(finishLook(finish as FinishId).look))).toBe(moving);
  });

  it.each([
    ['a drift', { flow: [0, 0.5] }],
    ['the wisps pattern', { pattern: 'wisps' }],
    ['iridescence', { iridescence: 0.2 }],
    ['a rainbow', { rainbow: 0.3 }],
    ['flicker', { flicker: 0.4 }],
  ] as const)('counts a look with %s as changing with time', (_, recipe) => {
    expect(animates(resolveRecipe(recipe))).toBe(true);
    expect(animates(resolveRecipe({}))).toBe(false);
  });
});
