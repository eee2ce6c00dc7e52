import { describe, expect, it } from 'vitest';
import { easeOutBack, easeOutCubic, smoothstep } from './easing';
import { mixColour } from './mixColour';

describe('easing', () => {
  it.each([
    [easeOutCubic, 0, 0],
    [easeOutCubic, 0.5, 0.875],
    [easeOutCubic, 1, 1],
    [smoothstep, -1, 0],
    [smoothstep, 0.5, 0.5],
    [smoothstep, 2, 1],
    [easeOutBack, 0, 0],
    [easeOutBack, 1, 1],
  ])('%o at %s gives %s', (fn, k, expected) => {
    expect(fn(k)).toBeCloseTo(expected, 12);
  });

  it('easeOutBack overshoots past 1 before settling, with its own pair when given', () => {
    expect(easeOutBack(0.8)).toBeGreaterThan(1);
    expect(easeOutBack(0.5, 1, 0)).toBeCloseTo(0.875, 12);
  });
});

describe('mixColour', () => {
  it('mixes each channel and rounds', () => {
    expect(mixColour(0x000000, 0xffffff, 0.5)).toBe(0x808080);
    expect(mixColour(0xff0000, 0x0000ff, 0.25)).toBe(0xbf0040);
    expect(mixColour(0x123456, 0xabcdef, 0)).toBe(0x123456);
    expect(mixColour(0x123456, 0xabcdef, 1)).toBe(0xabcdef);
  });
});
