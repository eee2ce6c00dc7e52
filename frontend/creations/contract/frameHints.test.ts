// @vitest-environment jsdom
import { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { straightPoints, testStroke } from '../../testSupport/testStroke';
import type { CreationView } from './CreationView';
import { cullReach, sharedReach, viewRests } from './frameHints';
import { replicateForSize } from './replicateForSize';
import { wrapOpacity } from './wrapOpacity';

/** A bare view with the given frame hints. */
function hinted(hints: { reach?: number; rests?: () => boolean } = {}): CreationView {
  return {
    container: new Container(),
    update: () => undefined,
    destroy: () => undefined,
    ...(hints.reach !== undefined ? { reach: hints.reach } : {}),
    ...(hints.rests ? { resting: hints.rests } : {}),
  };
}

describe('frame hints', () => {
  it('treat a view that declares nothing as always in sight and always moving', () => {
    const view = hinted();
    expect(cullReach(view)).toBeUndefined();
    expect(viewRests(view)).toBe(false);
  });

  it.each([
    ['a reach of 40', 40, 40],
    ['a reach of 0', 0, 0],
    ['a negative reach', -5, undefined],
    ['an endless reach', Infinity, undefined],
    ['no number', Number.NaN, undefined],
  ])('take %s as %s', (_, reach, taken) => {
    expect(cullReach(hinted({ reach }))).toBe(taken);
  });

  it('give views drawn together the largest reach plus their shift, or none when one cannot be skipped', () => {
    expect(sharedReach([hinted({ reach: 10 }), hinted({ reach: 30 })], 12)).toBe(42);
    expect(sharedReach([hinted({ reach: 10 }), hinted()], 12)).toBeUndefined();
    expect(sharedReach([], 12)).toBeUndefined();
  });
});

describe('wrappers pass the frame hints on', () => {
  it('an opacity wrapper gives its inner view reach and rest', () => {
    let rests = false;
    const view = wrapOpacity(testStroke('pine', straightPoints(4), { opacity: 0.4 }), () =>
      hinted({ reach: 25, rests: () => rests }),
    );
    expect(cullReach(view)).toBe(25);
    expect(viewRests(view)).toBe(false);
    rests = true;
    expect(viewRests(view)).toBe(true);
    expect(cullReach(wrapOpacity(testStroke('pine', straightPoints(4), { opacity: 0.4 }), () => hinted()))).toBeUndefined();
  });

  it('a size wrapper widens the reach by its farthest copy and rests only when every copy rests', () => {
    const copies: { rests: boolean }[] = [];
    const view = replicateForSize(testStroke('pine', straightPoints(4), { size: 2 }), () => {
      const copy = { rests: true };
      copies.push(copy);
      return hinted({ reach: 20, rests: () => copy.rests });
    });
    expect(copies).toHaveLength(3);
    expect(cullReach(view)).toBe(32);
    expect(viewRests(view)).toBe(true);
    copies[2]!.rests = false;
    expect(viewRests(view)).toBe(false);
  });

  it('a size wrapper over views that declare nothing cannot be skipped and keeps moving', () => {
    const view = replicateForSize(testStroke('pine', straightPoints(4), { size: 2 }), () => hinted());
    expect(cullReach(view)).toBeUndefined();
    expect(viewRests(view)).toBe(false);
  });
});
