// @vitest-environment jsdom
import { Container } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import { straightPoints, testStroke } from '../../testSupport/testStroke';
import type { CreationView } from './CreationView';
import { cullReach, sharedAnimates, sharedReach, viewAnimates, viewRests } from './frameHints';
import { replicateForSize } from './replicateForSize';
import { wrapOpacity } from './wrapOpacity';

/** A bare view with the given frame hints. */
function hinted(hints: { reach?: number; rests?: () => boolean; animates?: () => boolean } = {}): CreationView {
  return {
    container: new Container(),
    update: () => undefined,
    destroy: () => undefined,
    ...(hints.reach !== undefined ? { reach: hints.reach } : {}),
    ...(hints.rests ? { resting: hints.rests } : {}),
    ...(hints.animates ? { animates: hints.animates } : {}),
  };
}

const yes = () => true;
const no = () => false;

describe('frame hints', () => {
  it('treat a view that declares nothing as always in sight and always moving', () => {
    const view = hinted();
    expect(cullReach(view)).toBeUndefined();
    expect(viewRests(view)).toBe(false);
    expect(viewAnimates(view)).toBe(false);
  });

  it.each([
    ['every view moves by itself', [{ animates: yes }, { animates: yes }], true],
    ['some move by themselves, the others rest', [{ animates: yes }, { rests: yes, animates: no }], true],
    ['one needs its updates', [{ animates: yes }, { rests: no }], false],
    ['all rest', [{ rests: yes }, { rests: yes }], false],
    ['there are none', [], false],
  ])('need no updates drawn together when %s: %s', (_, hints, animates) => {
    expect(sharedAnimates(hints.map((h) => hinted(h)))).toBe(animates);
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
  it('an opacity wrapper gives its inner view reach, rest and motion of its own', () => {
    let rests = false;
    let animates = true;
    const view = wrapOpacity(testStroke('pine', straightPoints(4), { opacity: 0.4 }), () => hinted({ reach: 25, rests: () => rests, animates: () => animates }));
    expect(cullReach(view)).toBe(25);
    expect(viewRests(view)).toBe(false);
    expect(viewAnimates(view)).toBe(true);
    rests = true;
    animates = false;
    expect(viewRests(view)).toBe(true);
    expect(viewAnimates(view)).toBe(false);
    expect(cullReach(wrapOpacity(testStroke('pine', straightPoints(4), { opacity: 0.4 }), () => hinted()))).toBeUndefined();
  });

  it('a size wrapper widens the reach by its farthest copy, rests only when every copy rests and moves by itself when each copy rests or does', () => {
    const copies: { rests: boolean; animates: boolean }[] = [];
    const view = replicateForSize(testStroke('pine', straightPoints(4), { size: 2 }), () => {
      const copy = { rests: true, animates: false };
      copies.push(copy);
      return hinted({ reach: 20, rests: () => copy.rests, animates: () => copy.animates });
    });
    expect(copies).toHaveLength(3);
    expect(cullReach(view)).toBe(32);
    expect(viewRests(view)).toBe(true);
    expect(viewAnimates(view)).toBe(false);
    copies[2]!.rests = false;
    expect(viewRests(view)).toBe(false);
    expect(viewAnimates(view)).toBe(false);
    copies[2]!.animates = true;
    expect(viewAnimates(view)).toBe(true);
  });

  it('a size wrapper over views that declare nothing cannot be skipped and keeps moving', () => {
    const view = replicateForSize(testStroke('pine', straightPoints(4), { size: 2 }), () => hinted());
    expect(cullReach(view)).toBeUndefined();
    expect(viewRests(view)).toBe(false);
  });
});
