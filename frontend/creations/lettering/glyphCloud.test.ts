import { describe, expect, it } from 'vitest';
import { fitToTemplate } from './fitToTemplate';
import { glyphCloud, glyphMiddles, plainDistance, templateDistance } from './glyphCloud';
import { parseGlyphPath } from './glyphPath';
import { deslant, glyphSlant } from './deslant';

describe('glyphCloud', () => {
  it('stretches each axis to the unit box about the centre, but keeps a straight stroke straight', () => {
    const box = glyphCloud(parseGlyphPath('10,20 110,20 110,70'));
    expect(Math.min(...box.map((p) => p.x))).toBeCloseTo(-0.5, 6);
    expect(Math.max(...box.map((p) => p.x))).toBeCloseTo(0.5, 1);
    expect(Math.min(...box.map((p) => p.y))).toBeCloseTo(-0.5, 6);
    const line = glyphCloud(parseGlyphPath('5,0 5,100'));
    expect(line.every((p) => p.x === 0)).toBe(true);
    expect(line.every((p) => Math.abs(p.a - Math.PI / 2) < 1e-9)).toBe(true);
    // a side under 30% of the other is scaled by 30% of the other
    const slim = glyphCloud(parseGlyphPath('0,0 10,100'));
    expect(Math.max(...slim.map((p) => p.x)) - Math.min(...slim.map((p) => p.x))).toBeCloseTo(10 / 30, 2);
  });

  it('places points a fixed step apart along each polyline, each new polyline from its first point', () => {
    const cloud = glyphCloud(parseGlyphPath('0,0 1,0|0,1 1,1'), 10);
    expect(cloud).toHaveLength(12);
    expect(cloud[6]).toMatchObject({ x: -0.5, y: 0.5 });
    expect(cloud[1]!.x - cloud[0]!.x).toBeCloseTo(0.2, 9);
    expect(glyphMiddles(parseGlyphPath('0,0 1,0 1,1'))).toEqual([
      { x: 0, y: -0.5 },
      { x: 0.5, y: 0 },
    ]);
  });

  it('measures the template distance by position and by direction without sense', () => {
    const cloud = [{ x: 0, y: 0, a: 0 }];
    expect(templateDistance({ x: 0.3, y: 0.4, a: Math.PI }, cloud)).toBeCloseTo(0.5, 9);
    expect(templateDistance({ x: 0, y: 0, a: Math.PI / 2 }, cloud)).toBeCloseTo(0.36, 9);
    expect(plainDistance({ x: 0.3, y: 0.4 }, cloud)).toBeCloseTo(0.5, 9);
  });
});

describe('fitToTemplate', () => {
  const template = glyphCloud(parseGlyphPath('0,0 1,0 0,1 1,1'));

  const mean = (cloud: readonly { x: number; y: number; a: number }[]) => cloud.reduce((sum, p) => sum + templateDistance(p, template), 0) / cloud.length;

  it('moves a shifted cloud most of the way back onto the template', () => {
    const shifted = template.map((p) => ({ ...p, x: p.x + 0.1, y: p.y + 0.08 }));
    expect(mean(shifted)).toBeGreaterThan(0.08);
    expect(mean(fitToTemplate(shifted, template))).toBeLessThan(0.03);
  });

  it.each([0.3, 2])('refuses a map that would change the area past 0.65 to 1.6 times, leaving a cloud scaled by %s as it was', (k) => {
    const scaled = template.map((p) => ({ ...p, x: p.x * k, y: p.y * k }));
    const fitted = fitToTemplate(scaled, template);
    fitted.forEach((p, i) => {
      expect(p.x).toBeCloseTo(scaled[i]!.x, 12);
      expect(p.y).toBeCloseTo(scaled[i]!.y, 12);
    });
  });
});

describe('deslant', () => {
  it('shears a leaning hand upright and leaves an upright one be', () => {
    const lean = parseGlyphPath('25,0 0,100');
    expect(glyphSlant(lean)).toBeCloseTo(-0.25, 6);
    const upright = deslant(lean)[0]!;
    expect(upright[0]!.x).toBeCloseTo(upright[1]!.x, 6);
    expect(glyphSlant(parseGlyphPath('0,100 50,0 100,100'))).toBeCloseTo(0, 6);
    expect(glyphSlant(parseGlyphPath('0,0 100,100'))).toBe(0);
  });
});
