// @vitest-environment jsdom
import { Container, Texture, type Filter } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { MaterialId } from '../model/materialIds';
import type { Stroke } from '../model/Stroke';
import { pointsAt, testStroke } from '../testSupport/testStroke';
import { PaintedEffectFilter } from './PaintedEffectFilter';
import type { PaintPicture } from './paintPicture';
import { PaintedEffects, stampBudget } from './PaintedEffects';
import { maxSegmentStamps } from './stampPath';

interface FakeCoverage extends PaintPicture<Texture> {
  stamps: number[][];
  clears: number;
  refreshes: number;
  destroyed: boolean;
}

/** Coverage surfaces that record what they were asked to draw. */
function coverages() {
  const made: FakeCoverage[] = [];
  const factory = (width: number, height: number): PaintPicture<Texture> => {
    const surface: FakeCoverage = {
      texture: new Texture(),
      width,
      height,
      stamps: [],
      clears: 0,
      refreshes: 0,
      destroyed: false,
      fill: () => undefined,
      clear: () => {
        surface.clears += 1;
        surface.stamps = [];
      },
      stamp: (x, y, rx, ry) => void surface.stamps.push([x, y, rx, ry]),
      refresh: () => void (surface.refreshes += 1),
      destroy: () => void (surface.destroyed = true),
    };
    made.push(surface);
    return surface;
  };
  return { made, factory };
}

const stroke = (id: number, material: string, xs: readonly number[], y = 100): Stroke => testStroke(material as MaterialId, pointsAt(xs, y), { id, serial: id, seed: 1 });

function uniformsOf(filter: Filter) {
  return (filter as PaintedEffectFilter).resources.effectUniforms.uniforms as {
    uDirection: Float32Array;
    uWorldSize: Float32Array;
    uTime: number;
    uMode: number;
  };
}

function setUp() {
  const { made, factory } = coverages();
  return { made, effects: new PaintedEffects(new Container(), factory) };
}

describe('PaintedEffects', () => {
  it('gives no filter and makes no coverage without screen-effect strokes', () => {
    const { made, effects } = setUp();
    expect(effects.sync([stroke(1, 'river', [0, 50]), stroke(2, 'fx-sparkle', [0, 50])], 800, 600, 1)).toEqual([]);
    expect(made).toHaveLength(0);
  });

  it('orders one filter per effect by where each effect first stroke stands, in shader mode order', () => {
    const { made, effects } = setUp();
    const filters = effects.sync([stroke(1, 'fx-pixelate', [10, 20]), stroke(2, 'fx-glow', [10, 20]), stroke(3, 'fx-pixelate', [30, 40])], 800, 600, 1);
    expect(filters.map((f) => [(f as PaintedEffectFilter).effect, uniformsOf(f).uMode])).toEqual([
      ['pixelate', 9],
      ['glow', 0],
    ]);
    expect(made).toHaveLength(2);
  });

  it('shares one filter and coverage between two glow strokes and restamps the first when the second is undone', () => {
    const { made, effects } = setUp();
    const a = stroke(1, 'fx-glow', [100, 110, 120]);
    const b = stroke(2, 'fx-glow', [400, 410]);
    const [first] = effects.sync([a, b], 800, 600, 1);
    expect(made).toHaveLength(1);
    const cover = made[0]!;
    const both = cover.stamps.length;
    expect(cover.stamps.some(([x]) => x! > 350)).toBe(true);
    expect(effects.sync([a, b], 800, 600, 1)).toEqual([first]);
    expect(cover.stamps).toHaveLength(both);
    expect(effects.sync([a], 800, 600, 1)).toEqual([first]);
    expect(cover.clears).toBe(1);
    expect(cover.stamps.length).toBeGreaterThan(0);
    expect(cover.stamps.every(([x]) => x! < 200)).toBe(true);
    expect(made).toHaveLength(1);
  });

  it('stamps only the new points of a growing stroke and refreshes only when it stamped', () => {
    const { made, effects } = setUp();
    const points = [100, 104, 108];
    effects.sync([stroke(1, 'fx-blur', points)], 800, 600, 1);
    const cover = made[0]!;
    expect(effects.pending).toBe(false);
    const earlier = cover.stamps.slice();
    const stamped = earlier.length;
    expect(cover.refreshes).toBe(1);
    effects.sync([stroke(1, 'fx-blur', points)], 800, 600, 1);
    expect(cover.refreshes).toBe(1);
    effects.sync([stroke(1, 'fx-blur', [...points, 300])], 800, 600, 1);
    expect(cover.clears).toBe(0);
    expect(cover.refreshes).toBe(2);
    expect(cover.stamps.slice(0, stamped)).toEqual(earlier);
    expect(cover.stamps.length).toBeGreaterThan(stamped);
    expect(cover.stamps.slice(stamped).every(([x]) => x! > 108)).toBe(true);
  });

  it('changes with time only while a glitch stroke is shown', () => {
    const { effects } = setUp();
    const still = [stroke(1, 'fx-glow', [0, 20]), stroke(2, 'fx-pixelate', [0, 20]), stroke(3, 'fx-trail', [0, 20])];
    effects.sync(still, 800, 600, 1);
    expect(effects.animated).toBe(false);
    effects.sync([...still, stroke(4, 'fx-glitch', [0, 20])], 800, 600, 1);
    expect(effects.animated).toBe(true);
    effects.sync(still, 800, 600, 1);
    expect(effects.animated).toBe(false);
  });

  it('drops the filter and coverage of an effect whose strokes are gone', () => {
    const { made, effects } = setUp();
    const [glow] = effects.sync([stroke(1, 'fx-glow', [0, 20]), stroke(2, 'fx-shadow', [0, 20])], 800, 600, 1);
    expect(effects.sync([stroke(2, 'fx-shadow', [0, 20])], 800, 600, 1).map((f) => (f as PaintedEffectFilter).effect)).toEqual(['shadow']);
    expect(made[0]!.destroyed).toBe(true);
    expect(glow!.glProgram).toBeNull();
    expect(made[1]!.destroyed).toBe(false);
    effects.destroy();
    expect(made[1]!.destroyed).toBe(true);
  });

  it.each([
    [4000, 2000, 1024, 512],
    [1280, 720, 1024, 576],
    [800, 600, 800, 600],
  ])('makes a %i by %i world a %i by %i coverage, stamped at that scale', (w, h, cw, ch) => {
    const { made, effects } = setUp();
    effects.sync([stroke(1, 'fx-glow', [w / 2], h / 2)], w, h, 1);
    expect([made[0]!.width, made[0]!.height]).toEqual([cw, ch]);
    const [x, y, rx] = made[0]!.stamps[0]!;
    expect(x).toBeCloseTo(cw / 2, 6);
    expect(y).toBeCloseTo(ch / 2, 6);
    expect(rx).toBeCloseTo(43 * (cw / w), 6);
  });

  it('makes a new coverage when the world size changes, letting go of the old one', () => {
    const { made, effects } = setUp();
    const s = stroke(1, 'fx-glow', [10, 20]);
    const [before] = effects.sync([s], 800, 600, 1);
    const [after] = effects.sync([s], 1000, 600, 1);
    expect(after).not.toBe(before);
    expect(made.map((c) => c.destroyed)).toEqual([true, false]);
    expect(uniformsOf(after!).uWorldSize).toEqual(new Float32Array([1000, 600]));
  });

  it.each([
    ['left to right', [100, 300], [1, 0]],
    ['right to left', [300, 100], [-1, 0]],
    ['on one spot', [200, 200], [1, 0]],
  ])('points the effect along its newest stroke drawn %s', (_, xs, direction) => {
    const { effects } = setUp();
    const [filter] = effects.sync([stroke(1, 'fx-trail', [0, 0, 500]), stroke(2, 'fx-trail', xs)], 800, 600, 2.5);
    expect(Array.from(uniformsOf(filter!).uDirection)).toEqual(direction);
    expect(uniformsOf(filter!).uTime).toBe(2.5);
  });

  it('carries stamps past the per-frame budget over to later frames until the coverage is complete', () => {
    const xs = Array.from({ length: 4000 }, (_, i) => (i % 2 === 0 ? 0 : 800));
    const s = stroke(1, 'fx-glow', xs);
    const whole = setUp();
    const { made, effects: bounded } = whole;
    bounded.sync([s], 800, 600, 1);
    const first = made[0]!.stamps.length;
    expect(first).toBeLessThanOrEqual(stampBudget + maxSegmentStamps);
    expect(first).toBeGreaterThan(0);
    expect(bounded.pending).toBe(true);
    let frames = 1;
    while (bounded.pending && frames < 100) {
      bounded.sync([s], 800, 600, 1);
      frames += 1;
    }
    expect(frames).toBeGreaterThan(2);
    expect(bounded.pending).toBe(false);
    const complete = made[0]!.stamps.length;
    bounded.sync([s], 800, 600, 1);
    expect(made[0]!.stamps.length).toBe(complete);
    expect(made[0]!.clears).toBe(0);
    // every segment stamped once: as many stamps as a stroke of the same points stamped in small pieces
    const pieces = setUp();
    for (let n = 1; n <= xs.length; n += 100) pieces.effects.sync([stroke(1, 'fx-glow', xs.slice(0, n))], 800, 600, 1);
    for (let f = 0; f < 100; f += 1) pieces.effects.sync([s], 800, 600, 1);
    expect(made[0]!.stamps.length).toBe(pieces.made[0]!.stamps.length);
  });

  it.each([
    ['a zero-size world', 0, 0, [0, 10]],
    ['an infinite world', Infinity, 600, [0, 10]],
    ['an unknown world size', NaN, NaN, [0, 10]],
    ['points at infinity', 800, 600, [0, Infinity, -Infinity, 10]],
    ['points that are not numbers', 800, 600, [NaN, 10, NaN]],
  ])('ends its sync for %s', (_, w, h, xs) => {
    const { made, effects } = setUp();
    const filters = effects.sync([stroke(1, 'fx-echo', xs)], w, h, NaN);
    expect(filters).toHaveLength(1);
    expect(made[0]!.stamps.flat().every(Number.isFinite)).toBe(true);
    expect(uniformsOf(filters[0]!).uTime).toBe(0);
  });
});
