import { describe, expect, it } from 'vitest';
import { allowsOpacity } from './allowsOpacity';
import { colourSwatches, isHexColour } from './colourSwatches';
import { effectMaterials, effectNames, effectOf, screenEffects } from './effectNames';
import { fireMaterials, isFireMaterial } from './fireMaterials';
import { materialFinishes, textureFinishes } from './finishIds';
import { letterBrushes } from './letterBrushes';
import { isLetterMaterial, letterMaterials } from './letterMaterials';
import { userNamePattern } from './localAuthor';
import { creationKinds, isMaterialId, materialIds } from './materialIds';
import { allMoods, basicMoods } from './moodIds';
import { paintStyles } from './paintStyles';
import { soundBases, soundMaterials } from './soundMaterials';
import { isWindMaterial, windMaterials } from './windMaterials';
import { worldIds } from './worldIds';

describe('identifier lists', () => {
  it.each([
    ['materialIds', materialIds, 325],
    ['creationKinds', creationKinds, 166],
    ['soundBases', soundBases, 36],
    ['soundMaterials', soundMaterials, 108],
    ['letterMaterials', letterMaterials, 26],
    ['letterBrushes', letterBrushes.map((b) => b.id), 26],
    ['effectNames', effectNames, 24],
    ['effectMaterials', effectMaterials, 24],
    ['screenEffects', screenEffects, 10],
    ['windMaterials', windMaterials, 5],
    ['fireMaterials', fireMaterials, 6],
    ['textureFinishes', textureFinishes, 50],
    ['materialFinishes', materialFinishes, 49],
    ['basicMoods', basicMoods, 19],
    ['allMoods', allMoods, 42],
    ['worldIds', worldIds, 14],
    ['paintStyles', paintStyles, 4],
    ['colourSwatches', colourSwatches.map((s) => s.name), 20],
  ])('%s has %i entries and no repeats', (_, list, count) => {
    expect(list).toHaveLength(count);
    expect(new Set(list).size).toBe(count);
  });

  it('lists the sound variants after the bases, short before long', () => {
    expect(soundMaterials.slice(36, 40)).toEqual(['sound-tone-short', 'sound-tone-long', 'sound-melody-short', 'sound-melody-long']);
  });

  it('holds every group inside the material ids', () => {
    for (const id of [...windMaterials, ...fireMaterials, ...effectMaterials, ...letterMaterials, 'colour']) {
      expect(isMaterialId(id)).toBe(true);
    }
    expect(isMaterialId('__proto__')).toBe(false);
    expect(isMaterialId('fx-nothing')).toBe(false);
  });

  it('gives the letter brushes their labels and colours', () => {
    expect(letterBrushes[0]).toEqual({ id: 'text-a', label: 'A', colour: 0x45c9a4 });
    expect(letterBrushes[13]).toEqual({ id: 'text-n', label: 'N', colour: 0xff4fa8 });
    expect(letterBrushes[25]).toEqual({ id: 'text-z', label: 'Z', colour: 0x6a7080 });
    expect(letterBrushes.every((b) => isLetterMaterial(b.id))).toBe(true);
    expect(colourSwatches.every((s) => isHexColour(s.value))).toBe(true);
  });

  it('keeps natural in both mood lists', () => {
    expect(basicMoods).toContain('natural');
    expect(allMoods).toContain('natural');
    expect(allMoods.slice(0, 19)).toEqual([...basicMoods]);
  });
});

describe('material rules', () => {
  it.each([
    ['sound-bells-long', false],
    ['gale', false],
    ['fx-blur', false],
    ['sound-tone', false],
    ['fx-aurora', true],
    ['text-q', true],
    ['colour', true],
    ['pine', true],
  ])('allowsOpacity(%s) is %s', (material, ok) => {
    expect(allowsOpacity(material)).toBe(ok);
  });

  it.each([
    ['fx-glow', 'glow'],
    ['fx-pixelate', 'pixelate'],
    ['fx-wobble', undefined],
    ['glow', undefined],
    ['fx-', undefined],
  ])('effectOf(%s) is %s', (material, effect) => {
    expect(effectOf(material)).toBe(effect);
  });

  it('tells winds and fires', () => {
    expect(isWindMaterial('twister')).toBe(true);
    expect(isWindMaterial('river')).toBe(false);
    expect(isFireMaterial('candle')).toBe(true);
    expect(isFireMaterial('lantern')).toBe(false);
  });
});

describe('user names', () => {
  it.each([
    ['anna.b_2-x', true],
    ['a'.repeat(40), true],
    ['a'.repeat(41), false],
    ['an na', false],
    ['ann@x', false],
    ['', false],
  ])('%s matches: %s', (name, ok) => {
    expect(userNamePattern.test(name)).toBe(ok);
  });
});
