// @vitest-environment jsdom
import type { BufferImageSource, Geometry, Mesh, Shader, UniformGroup } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { describeSettledCost } from '../../testSupport/settledCost';
import { longTestPoints, strokePoints, testShapes, testStroke } from '../../testSupport/testStrokes';
import { breezeLayout } from './breezeLayout';
import { cloudsLayout } from './cloudsLayout';
import { galeCaps, galeLayout } from './galeLayout';
import { gustLayout, gustStreakCap } from './gustLayout';
import { twisterLayout } from './twisterLayout';
import { whirlCap, whirlwindLayout } from './whirlwindLayout';
import { windViews } from './windViews';

function segmentDistance(x: number, y: number, a: { x: number; y: number }, b: { x: number; y: number }): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const k = Math.max(0, Math.min(1, ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy || 1)));
  return Math.hypot(x - a.x - k * dx, y - a.y - k * dy);
}

const kinds = Object.keys(windViews) as (keyof typeof windViews)[];

/** Each kind's layout and the items of it that must keep their place as the stroke grows. */
const layouts = {
  breeze: { layout: breezeLayout, items: (s: Stroke) => breezeLayout(s).points },
  gust: { layout: gustLayout, items: (s: Stroke) => gustLayout(s).streaks.map((k) => ({ start: k.start, lane: k.lane, launchAt: k.launchAt })) },
  gale: {
    layout: galeLayout,
    items: (s: Stroke) =>
      galeLayout(s)
        .band.slice(0, -2)
        .map((p) => ({ x: p.x, y: p.y, halfWidth: p.halfWidth })),
  },
  whirlwind: { layout: whirlwindLayout, items: (s: Stroke) => whirlwindLayout(s).whirls.map((w) => ({ x: w.x, y: w.y, height: w.height })) },
  twister: { layout: twisterLayout, items: (s: Stroke) => twisterLayout(s).curls },
  clouds: { layout: cloudsLayout, items: (s: Stroke) => cloudsLayout(s) },
} satisfies Record<keyof typeof windViews, KindLayout>;

describeFamily('every wind and the clouds', windViews, layouts);

describeSettledCost('every settled wind and the clouds', windViews);

describe('wind views', () => {
  it.each(kinds.filter((k) => k !== 'clouds'))('%s blows no wind on itself: it takes no environment', (kind) => {
    expect(windViews[kind](testStroke(kind, testShapes.line)).environment).toBeUndefined();
  });
});

describe('wind edge cases', () => {
  const quick = strokePoints(101, (i) => ({ x: 100 + i * 8, y: 300 }), 0.95);

  it('a quick twister across 800 px starts 40 ms in and travels at 70 to 140 px/s, ending after the pen lifts', () => {
    const { points } = twisterLayout(testStroke('twister', quick));
    expect(points[0]!.arrive).toBeCloseTo(quick[0]!.time + 40);
    const last = points[points.length - 1]!;
    expect(last.arrive).toBeGreaterThan(quick[quick.length - 1]!.time + 2000);
    const pace = (last.distance - points[0]!.distance) / ((last.arrive - points[0]!.arrive) / 1000);
    expect(pace).toBeGreaterThanOrEqual(70);
    expect(pace).toBeLessThanOrEqual(140);
  });

  it("a twister's wake curls brighten as the funnel passes them", () => {
    const layout = twisterLayout(testStroke('twister', quick));
    const mid = Math.floor(layout.curls.length / 2);
    const view = windViews.twister(testStroke('twister', quick));
    const alphas: number[] = [];
    for (let t = 3000; t <= 14_000; t += 100) {
      view.update(t, t / 1000, false);
      // The curls' holders lie just over the wake line and the grown wake's lines.
      alphas.push(view.container.children[2]!.children[mid]!.alpha);
    }
    // Waiting for the funnel, then brighter as it passes, then dimmer behind it.
    expect(alphas[0]!).toBeCloseTo(0.39);
    expect(Math.max(...alphas)).toBeGreaterThan(0.5);
    expect(alphas[alphas.length - 1]!).toBeLessThan(0.39);
    view.destroy();
  });

  it("a settled gale's air rides its band as time goes on, every repeat of every item of it", () => {
    const stroke = testStroke('gale', testShapes.curve);
    const layout = galeLayout(stroke);
    const view = windViews.gale(stroke);
    view.update(60_000, 60, false);
    // Over the band and its growing air: the grown air the shader moves.
    const air = view.container.children[2] as Mesh<Geometry, Shader>;
    expect(air.visible).toBe(true);
    const table = (air.shader!.resources.uTable as BufferImageSource).resource as Float32Array;
    const entries = table.length / 8;
    const off = (x: number, y: number) => Math.min(...layout.band.slice(1).map((b, i) => segmentDistance(x, y, layout.band[i]!, b)));
    for (let i = 0; i < entries; i += 1) expect(off(table[i * 4]!, table[i * 4 + 1]!)).toBeLessThan(0.01);
    // Each line a strip of points + 1 quads, its ends rounded: a streak's three segments of 3 points and a
    // heavy one's halo of 7, a whip's body and line of 15, a fleck of 2.
    const quads = { streak: 3 * 4, whip: 2 * 16, fleck: 3 };
    const perRepeat = layout.items.reduce((sum, item) => sum + quads[item.kind] + (item.heavy ? 8 : 0), 0);
    expect(air.geometry.indexBuffer.data.length / 6).toBe(layout.periods * perRepeat);
    const time = () => (air.shader!.resources.lineUniforms as UniformGroup).uniforms.uTime as number;
    const before = time();
    view.update(60_050, 60.05, false);
    expect(time() - before).toBeCloseTo(0.05, 5);
    view.destroy();
  });

  it.each([0, 0.5, 1])('a twister tap at pressure %s stands 52 + 36 pressure px tall with no curls', (pressure) => {
    const layout = twisterLayout(
      testStroke(
        'twister',
        strokePoints(3, (i) => ({ x: 200 + i * 2, y: 300 }), 0.5, pressure),
      ),
    );
    expect(layout.tap).toBe(true);
    expect(layout.points).toHaveLength(1);
    expect(layout.points[0]!.height).toBeCloseTo(52 + 36 * pressure);
    expect(layout.curls).toHaveLength(0);
  });

  it.each(['twister', 'gust', 'gale'] as const)('%s under reduced motion draws a single frame and then rests', (kind) => {
    const view = windViews[kind](testStroke(kind, testShapes.curve));
    view.update(1100, 1.1, true);
    expect(view.resting?.()).toBe(true);
    view.destroy();
  });

  it.each([
    ['gust streaks', () => gustLayout(testStroke('gust', longTestPoints)).streaks.length, gustStreakCap],
    ['whirls', () => whirlwindLayout(testStroke('whirlwind', longTestPoints)).whirls.length, whirlCap],
    ['gale periods', () => galeLayout(testStroke('gale', longTestPoints)).periods, galeCaps.periods],
  ])('%s keep to their limit', (_name, count, limit) => {
    expect(count()).toBeLessThanOrEqual(limit);
  });

  it('clouds keep drifting after the stroke ends and go with the wind', () => {
    const view = windViews.clouds(testStroke('clouds', testShapes.line));
    const centre = () => {
      const box = view.container.getLocalBounds();
      return (box.minX + box.maxX) / 2;
    };
    view.update(5000, 5, false);
    const at5 = centre();
    view.update(9000, 9, false);
    expect(centre()).not.toBeCloseTo(at5, 1);
    view.environment?.({ moisture: () => 0, wind: () => ({ x: 1, y: 0 }) });
    view.update(9000, 9, false);
    const windy = centre();
    view.environment?.({ moisture: () => 0, wind: () => ({ x: 0, y: 0 }) });
    view.update(9000, 9, false);
    expect(windy - centre()).toBeCloseTo(55, 0);
    view.destroy();
  });
});

describe('settled wind air', () => {
  it("a settled breeze's end curl is full grown at the ribbon's end and breathes", () => {
    const stroke = testStroke('breeze', testShapes.curve);
    const end = breezeLayout(stroke).points.at(-1)!;
    const view = windViews.breeze(stroke);
    // Over the ribbons drawn while growing and the grown ones the shader waves.
    const curl = view.container.children[2]!;
    const sizes = [60_000, 61_700].map((t) => {
      view.update(t, t / 1000, false);
      return curl.getBounds().width;
    });
    const radius = 7 + end.width;
    for (const size of sizes) expect(size).toBeGreaterThan(1.2 * radius);
    expect(Math.hypot(curl.position.x - end.x, curl.position.y - end.y)).toBeLessThan(0.5);
    expect(sizes[1]).not.toBeCloseTo(sizes[0]!, 1);
    view.destroy();
  });
});
