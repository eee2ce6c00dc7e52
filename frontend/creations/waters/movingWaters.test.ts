// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Container, Graphics } from 'pixi.js';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { longTestPoints, strokePoints, testShapes, testStroke } from '../../testSupport/testStrokes';
import { mistLayout, mistSampleCap } from './mistLayout';
import { movingWaterViews } from './movingWaterViews';
import { oceanCrestCap, oceanGlintCap, oceanLayout } from './oceanLayout';
import { OceanView } from './OceanView';
import { rainLayout, rainTapDrops } from './rainLayout';
import { rippleCaps, ripplesLayout } from './ripplesLayout';
import { crossingBeadCap, RipplesView } from './RipplesView';
import { snowCaps, snowLayout } from './snowLayout';
import { waterfallLayout, waterfallStreakCap } from './waterfallLayout';
import { WaterfallView } from './WaterfallView';
import { waveCrestCap, wavesLayout } from './wavesLayout';
import { crestStance } from './waveCrests';

/** Each kind's layout and the items of it that must keep their place as the stroke grows. */
const layouts = {
  ripples: { layout: ripplesLayout, items: (s: Stroke) => ripplesLayout(s).touches },
  rain: { layout: rainLayout, items: (s: Stroke) => rainLayout(s) },
  waterfall: { layout: waterfallLayout, items: (s: Stroke) => waterfallLayout(s).lip },
  mist: { layout: mistLayout, items: (s: Stroke) => mistLayout(s).veils },
  snow: {
    layout: snowLayout,
    items: (s: Stroke) =>
      snowLayout(s)
        .flakes.map((f) => ({ x: f.x, y: f.y }))
        .slice(0, 3),
  },
  ocean: {
    layout: oceanLayout,
    items: (s: Stroke) => [
      ...oceanLayout(s)
        .points.slice(0, 4)
        .map((p) => ({ x: p.x, y: p.y, wave: p.wave })),
      ...oceanLayout(s).glints.slice(0, 2),
    ],
  },
  waves: {
    layout: wavesLayout,
    items: (s: Stroke) =>
      wavesLayout(s)
        .strip.slice(0, 4)
        .map((p) => ({ x: p.x, y: p.y })),
  },
} satisfies Record<keyof typeof movingWaterViews, KindLayout>;

const windy = { moisture: () => 0, wind: () => ({ x: 2, y: 0 }) };
const calm = { moisture: () => 0, wind: () => ({ x: 0, y: 0 }) };

describeFamily('every falling, rising and rolling water', movingWaterViews, layouts);

describe('moving water limits', () => {
  it.each([
    ['ripple touches', () => ripplesLayout(testStroke('ripples', longTestPoints)).touches.length, rippleCaps.touches],
    ['ripple rest rings', () => ripplesLayout(testStroke('ripples', longTestPoints)).rest.length, rippleCaps.rest],
    ['ripple echoes', () => ripplesLayout(testStroke('ripples', longTestPoints)).echoes.length, rippleCaps.echoes],
    ['mist samples', () => mistLayout(testStroke('mist', longTestPoints)).veils.filter((v) => v.rise === 0).length, mistSampleCap],
    ['snowflakes', () => snowLayout(testStroke('snow', longTestPoints)).flakes.length, snowCaps.flakes],
    ['snow folds', () => snowLayout(testStroke('snow', longTestPoints)).folds.length, snowCaps.folds],
    ['snow sparkles', () => snowLayout(testStroke('snow', longTestPoints)).sparkles.length, snowCaps.sparkles],
    ['waterfall streaks', () => waterfallLayout(testStroke('waterfall', longTestPoints)).streaks.length, waterfallStreakCap],
    ['ocean crests', () => Math.ceil(oceanLayout(testStroke('ocean', longTestPoints)).waves), oceanCrestCap],
    ['ocean glints', () => oceanLayout(testStroke('ocean', longTestPoints)).glints.length, oceanGlintCap],
    ['wave crests', () => wavesLayout(testStroke('waves', longTestPoints)).crests.length, waveCrestCap],
  ])('%s keep to their limit on a very long stroke', (_name, count, limit) => {
    expect(count()).toBeLessThanOrEqual(limit);
    expect(count()).toBeGreaterThan(0);
  });
});

describe('moving water edge cases', () => {
  it.each([0, 0.5, 1])('a ripples tap at pressure %s makes one touch with its rings, a rest ring and three echoes', (pressure) => {
    const layout = ripplesLayout(
      testStroke(
        'ripples',
        strokePoints(1, () => ({ x: 200, y: 200 }), 0.5, pressure),
      ),
    );
    expect(layout.touches).toHaveLength(1);
    const [touch] = layout.touches;
    expect(touch!.reach).toBeGreaterThanOrEqual(34 + 14 * pressure);
    expect(touch!.reach).toBeLessThanOrEqual(40 + 14 * pressure);
    expect(touch!.rings).toBeGreaterThanOrEqual(3);
    expect(touch!.rings).toBeLessThanOrEqual(5);
    expect(touch!.life).toBe(2800);
    expect(layout.rest).toHaveLength(1);
    expect(layout.echoes).toHaveLength(3);
    expect(layout.echoes[0]!.bornAt).toBe(900);
  });

  it('ripples under reduced motion show only their rest rings, grown and still', () => {
    const view = new RipplesView(testStroke('ripples', testShapes.curve));
    view.update(1200, 1.2, true);
    expect(view.resting()).toBe(true);
    const [sheen, rings, echoRings, restRings, light, echoLight, restLight] = view.container.children as unknown as Container[];
    const layout = ripplesLayout(testStroke('ripples', testShapes.curve));
    for (const live of [sheen, rings, light] as Graphics[]) expect(live.context.instructions).toHaveLength(0);
    // Each rest ring is one shape of its two ellipses, shown grown at its place; their glints stay dark.
    expect(restRings!.children.filter((ring) => ring.alpha > 0.8)).toHaveLength(layout.rest.length);
    expect(restLight!.children.every((glint) => glint.alpha === 0)).toBe(true);
    // The echoes are over: their twinkles are dark and their rings' shader is past their end.
    expect(echoLight!.children.every((glint) => glint.alpha === 0)).toBe(true);
    expect(echoRings!.children).toHaveLength(1);
    restRings!.children.forEach((ring, i) => expect([ring.x, ring.y]).toEqual([layout.rest[i]!.x, layout.rest[i]!.y]));
    view.destroy();
  });

  it('never draws more than 120 crossing beads in a frame', () => {
    const crowded = strokePoints(400, (i) => ({ x: 200 + (i % 20) * 3, y: 200 + Math.floor(i / 20) * 2 }), 0, 1);
    const view = new RipplesView(testStroke('ripples', crowded));
    let most = 0;
    for (let t = 1000; t < 12_000; t += 200) {
      view.update(t, t / 1000, false);
      most = Math.max(most, view.beads);
    }
    expect(most).toBeGreaterThan(0);
    expect(most).toBeLessThanOrEqual(crossingBeadCap);
    view.destroy();
  });

  it.each(['rain', 'mist'] as const)('%s stands straight above its stroke without wind and slants in a gale', (kind) => {
    const centre = (env: typeof windy) => {
      const view = movingWaterViews[kind](testStroke(kind, testShapes.line));
      view.environment?.(env);
      view.update(3000, 3, false);
      const box = view.container.getLocalBounds();
      view.destroy();
      return (box.minX + box.maxX) / 2;
    };
    const lineCentre = (testShapes.line[0]!.x + testShapes.line[testShapes.line.length - 1]!.x) / 2;
    // Rain comes down from upwind of where it lands; mist is pushed downwind.
    expect(Math.abs(centre(calm) - lineCentre)).toBeLessThan(20);
    expect(Math.abs(centre(windy) - centre(calm))).toBeGreaterThan(20);
  });

  it('a tap of rain makes seven drops round the first point', () => {
    const drops = rainLayout(testStroke('rain', testShapes.tap));
    expect(drops).toHaveLength(rainTapDrops);
    for (const d of drops) {
      expect(Math.abs(d.x - 200)).toBeLessThanOrEqual(15);
      expect(d.y - 300).toBeGreaterThanOrEqual(0);
      expect(d.y - 300).toBeLessThanOrEqual(4);
    }
  });

  it('mist thickens in the wet', () => {
    const alphaWith = (moisture: number) => {
      const view = movingWaterViews.mist(testStroke('mist', testShapes.line));
      view.environment?.({ moisture: () => moisture, wind: () => ({ x: 0, y: 0 }) });
      view.update(5000, 5, true);
      const deck = view.container.children[1]!;
      const alpha = deck.children[0]!.alpha;
      view.destroy();
      return alpha;
    };
    expect(alphaWith(1)).toBeGreaterThan(alphaWith(0) * 1.3);
  });

  it('ocean crests carry a broken foam line, and a glint at about every second sample flashes as each wave passes it', () => {
    const stroke = testStroke(
      'ocean',
      strokePoints(61, (i) => ({ x: 100 + 6 * i, y: 300 }), 0.3),
    );
    const layout = oceanLayout(stroke);
    expect(layout.glints.length).toBeGreaterThanOrEqual(Math.floor(layout.points.length / 2));
    const view = new OceanView(stroke);
    const [, , crestLines, foamLine, , , glints] = view.container.children as Container[];
    const lit = (layer: Container) => layer.children.filter((c) => c.visible && c.alpha > 0).length;
    const frames = 60;
    const flashed = new Set<string>();
    let flashes = 0;
    for (let f = 0; f < frames; f += 1) {
      const elapsed = 5000 + (f / frames) * layout.period * 1000;
      view.update(elapsed, elapsed / 1000, false);
      const crests = lit(crestLines!);
      const dashes = lit(foamLine!);
      expect(dashes).toBeGreaterThanOrEqual(crests);
      expect(dashes).toBeLessThan(10 * crests);
      flashes += lit(glints!);
      for (const g of glints!.children) if (g.alpha > 0) flashed.add(`${Math.round(g.x)},${Math.round(g.y)}`);
    }
    // Each glint flashes over a sixth of every pass.
    expect(flashes).toBeGreaterThan(0.1 * frames * layout.glints.length);
    expect(flashed.size).toBeGreaterThan(layout.glints.length / 2);
    view.destroy();
  });

  it.each(['ocean', 'waves'] as const)('%s under reduced motion draws one frame and then nothing until a new point', (kind) => {
    const pts = [...testShapes.line];
    const view = movingWaterViews[kind](testStroke(kind, pts));
    view.update(2000, 2, true);
    expect(view.resting?.()).toBe(true);
    view.update(2100, 2.1, true);
    expect(view.resting?.()).toBe(true);
    pts.push({ ...pts[pts.length - 1]!, x: 400, time: 800, distance: pts[pts.length - 1]!.distance + 6 });
    view.update(2200, 2.2, true);
    expect(view.resting?.()).toBe(true);
    view.update(2300, 2.3, false);
    expect(view.resting?.()).toBe(false);
    view.destroy();
  });

  it.each([
    ['rising', -0.5],
    ['falling', 0.5],
  ])('a wave crest on a %s stroke stands with both feet on its strip', (_name, slope) => {
    const pts = strokePoints(60, (i) => ({ x: 100 + i * 6, y: 300 + slope * i * 6 }), 0.1, 0.6);
    const stroke = testStroke('waves', pts);
    const layout = wavesLayout(stroke);
    const { strip, crests } = layout;
    expect(crests.length).toBeGreaterThan(0);
    const surfaceAt = (x: number) => {
      const near = strip.reduce((a, b) => (Math.abs(b.x - x) < Math.abs(a.x - x) ? b : a));
      return near.y - near.depth * 0.3;
    };
    // Each crest's body runs from its back foot up to its tip and down to its front foot.
    crests.forEach((crest, i) => {
      const { x, base, slope } = crestStance(layout, i);
      const w = 0.9 * crest.height * crest.facing;
      for (const dx of [-w, 0.45 * w]) expect(Math.abs(base + dx * slope - surfaceAt(x + dx))).toBeLessThan(3);
    });
  });

  it('a waterfall drawn faster than it falls redraws its sheet until 60 ms after its slowest column arrives', () => {
    const quick = strokePoints(30, (i) => ({ x: 100 + i * 10, y: 200 }), 0, 1);
    const layout = waterfallLayout(testStroke('waterfall', quick));
    const slowest = Math.max(...layout.columns.map((c) => c.arrive));
    expect(slowest).toBeGreaterThan(quick[quick.length - 1]!.time + 100);
    const view = new WaterfallView(testStroke('waterfall', quick));
    view.update(1000 + slowest + 30, 1, false);
    expect(view.sheetSettled).toBe(false);
    view.update(1000 + slowest + 70, 1, false);
    expect(view.sheetSettled).toBe(true);
    view.destroy();
  });
});
