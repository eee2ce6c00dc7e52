// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { testShapes, testStroke } from '../../testSupport/testStrokes';
import type { Butte, SandstoneLayout } from './sandstoneLayout';
import { SandstoneView } from './SandstoneView';

interface Banded {
  readonly layout: SandstoneLayout;
  band(b: Butte, h: number, f0: number, f1: number): number[];
}

const pairs = (flat: readonly number[]) => Array.from({ length: flat.length / 2 }, (_, i) => `${flat[2 * i]!.toFixed(3)},${flat[2 * i + 1]!.toFixed(3)}`);

describe('sandstone', () => {
  it.each([0.2, 0.45, 0.7])('ends each band on the wave the band below starts on (at %s of the height), leaving no gap for the ground to show through', (f) => {
    const view = new SandstoneView(testStroke('sandstone', testShapes.curve));
    const banded = view as unknown as Banded;
    const b = banded.layout.buttes[0]!;
    const above = pairs(banded.band(b, b.height, 0, f));
    const below = new Set(pairs(banded.band(b, b.height, f, 1)));
    // The wavy boundary of the band above: its points at that height between the sides.
    const boundary = above.filter((p) => Math.abs(Number(p.split(',')[1]) - (b.y - b.height + f * b.height)) < 2).slice(1, -1);
    expect(boundary.length).toBeGreaterThanOrEqual(3);
    for (const p of boundary) expect(below.has(p)).toBe(true);
    view.destroy();
  });
});
