// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it, vi } from 'vitest';
import { LiveReaches, liveSpeed } from './animateLive';
import type { LiveRecord } from './LiveRecord';

/** A spinning item whose outline reaches 10 px right and 20 px down of its origin. */
function spinning(rate: number): LiveRecord {
  const node = new Container();
  node.addChild(new Graphics().rect(0, 0, 10, 20).fill(0xffffff));
  return { node, lit: undefined, x: 0, y: 0, rotation: 0, phase: 0, life: { spin: { rate } }, wake: undefined, pulse: 0, base: 1, startX: 0, on: false };
}

describe('live speed', () => {
  it("moves a turning item's outline by its turn times its reach, measured once an item by each owner", () => {
    const record = spinning(2);
    const measure = vi.spyOn(record.node, 'getLocalBounds');
    const reaches = new LiveReaches();
    expect(liveSpeed(record, 6, true, reaches).px).toBeCloseTo(2 * Math.hypot(10, 20));
    record.node.scale.set(3);
    expect(liveSpeed(record, 6, true, reaches).px).toBeCloseTo(2 * Math.hypot(10, 20));
    expect(measure).toHaveBeenCalledTimes(1);
    expect(liveSpeed(record, 6, true, new LiveReaches()).px).toBeCloseTo(6 * Math.hypot(10, 20));
    expect(measure).toHaveBeenCalledTimes(2);
  });
});
