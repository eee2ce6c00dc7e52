import { describe, expect, it } from 'vitest';
import { colourFinish, finishColour, finishStyle, isColourFinish, isFinish } from './finishIds';

describe('colour finishes', () => {
  it.each([
    ['colour-5d8fce', true],
    ['colour-5d8fce-glossy', true],
    ['colour-5d8fce-metallic', true],
    ['colour-5D8FCE', false],
    ['colour-5d8fce-matte', false],
    ['colour-5d8fc', false],
    ['colour-5d8fce-', false],
  ])('%s is a colour finish: %s', (id, ok) => {
    expect(isColourFinish(id)).toBe(ok);
  });

  it('spells a finish in lower case with the style suffix', () => {
    expect(colourFinish('#AABBCC', 'glossy')).toBe('colour-aabbcc-glossy');
    expect(colourFinish('#aabbcc')).toBe('colour-aabbcc');
    expect(finishColour('colour-aabbcc-pastel')).toBe('#aabbcc');
    expect(finishStyle('colour-aabbcc')).toBe('matte');
    expect(finishStyle('colour-aabbcc-metallic')).toBe('metallic');
  });

  it.each([
    ['erase', true],
    ['gold', true],
    ['matte', true],
    ['glossy', true],
    ['colour-000000-pastel', true],
    ['pine', false],
    ['__proto__', false],
    ['', false],
    [7, false],
  ])('isFinish(%s) is %s', (id, ok) => {
    expect(isFinish(id)).toBe(ok);
  });
});
