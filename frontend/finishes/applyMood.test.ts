// @vitest-environment jsdom
import { ColorMatrixFilter } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { allMoods, type MoodId } from '../model/moodIds';
import { applyMood } from './applyMood';
import { presetMatrix } from './moodMatrix';
import { moodPresets } from './moodPresets';

/** The grade built with PixiJS's own colour-matrix methods, each multiplied in, in the mood's order. */
function pixiGrade(mood: Exclude<MoodId, 'natural'>): number[] {
  const p = moodPresets[mood];
  const f = new ColorMatrixFilter();
  f.reset();
  if (p.mono) f.blackAndWhite(true);
  if (p.sepia) f.sepia(true);
  if (p.saturation) f.saturate(p.saturation, true);
  if (p.hue) f.hue(p.hue, true);
  if (p.contrast) f.contrast(p.contrast, true);
  if (p.brightness !== undefined) f.brightness(p.brightness, true);
  if (p.tint !== undefined) f.tint(p.tint, true);
  const m = Array.from(f.matrix);
  if (p.lift) [m[4], m[9], m[14]] = [m[4]! + p.lift[0], m[9]! + p.lift[1], m[14]! + p.lift[2]];
  return m;
}

const identity = [1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0];

function graded(mood: MoodId | undefined): number[] {
  const filter = new ColorMatrixFilter();
  filter.sepia(false);
  applyMood(filter, mood);
  return Array.from(filter.matrix);
}

function expectClose(actual: readonly number[], expected: readonly number[]): void {
  expect(actual).toHaveLength(20);
  actual.forEach((v, i) => expect(v, `entry ${i}`).toBeCloseTo(expected[i]!, 6));
}

describe('applyMood', () => {
  it('has a preset for every mood but natural', () => {
    expect(Object.keys(moodPresets).sort()).toEqual(allMoods.filter((m) => m !== 'natural').sort());
  });

  it.each(allMoods.filter((m) => m !== 'natural'))('grades %s as PixiJS own methods do', (mood) => {
    expectClose(graded(mood), pixiGrade(mood as Exclude<MoodId, 'natural'>));
  });

  it.each([['natural'], [undefined], ['no-such-mood']])('leaves the identity for %s', (mood) => {
    expectClose(graded(mood as MoodId | undefined), identity);
  });

  it('grades sepia as the plain sepia matrix and noir as grey with contrast and brightness first', () => {
    const sepia = new ColorMatrixFilter();
    sepia.sepia(false);
    expectClose(graded('sepia'), Array.from(sepia.matrix));
    const noir = graded('noir');
    expect(noir.slice(0, 3)).toEqual(noir.slice(5, 8));
    expect(noir.slice(5, 8)).toEqual(noir.slice(10, 13));
    // contrast 0.35 then brightness 0.9 ahead of the grey conversion: 0.3 x 1.35 x 0.9 on red
    expect(noir[0]).toBeCloseTo(0.3 * 1.35 * 0.9, 6);
  });

  it('adds the lift to the offsets after every product', () => {
    const { lift, ...rest } = moodPresets.dawn;
    const plain = presetMatrix(rest);
    const dawn = graded('dawn');
    expect([dawn[4]! - plain[4]!, dawn[9]! - plain[9]!, dawn[14]! - plain[14]!].map((v) => v.toFixed(6))).toEqual(lift!.map((v) => v.toFixed(6)));
  });
});
