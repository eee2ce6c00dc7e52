// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { describeSettledCost } from '../../testSupport/settledCost';
import { longTestPoints, strokePoints, testShapes, testStroke } from '../../testSupport/testStrokes';
import { campfireCaps, campfireLayout } from './campfireLayout';
import { candleLayout } from './candleLayout';
import { embersLayout } from './embersLayout';
import { fireViews } from './fireViews';
import { floatingCap, floatingLayout } from './floatingLayout';
import { roaringLayout, roaringMaxHeightPx } from './roaringLayout';
import { sparksLayout, speckCap } from './sparksLayout';
import { CampfireView } from './CampfireView';

const points = strokePoints;
const stroke = testStroke;
const shapes = testShapes;

/** Each kind's layout and the items of it that must keep their place as the stroke grows. */
const layouts = {
  embers: { layout: embersLayout, items: (s: Stroke) => embersLayout(s) },
  candle: { layout: candleLayout, items: (s: Stroke) => candleLayout(s) },
  campfire: { layout: campfireLayout, items: (s: Stroke) => [...campfireLayout(s).flames].sort((a, b) => a.bornAt - b.bornAt) },
  roaring: { layout: roaringLayout, items: (s: Stroke) => roaringLayout(s).tongues },
  floating: { layout: floatingLayout, items: (s: Stroke) => floatingLayout(s) },
  sparks: { layout: sparksLayout, items: (s: Stroke) => sparksLayout(s).flashes },
} satisfies Record<keyof typeof fireViews, KindLayout>;

const long = longTestPoints;

describeFamily('every fire', fireViews, layouts);

describeSettledCost('every settled fire', fireViews);

describe('fire edge cases', () => {
  it('a one-point campfire has one flame of three tongues, seven or more coals and a spark', () => {
    const layout = campfireLayout(stroke('campfire', shapes.tap));
    expect(layout.flames).toHaveLength(1);
    expect(layout.flames[0]!.tongues).toHaveLength(3);
    expect(layout.coals.length).toBeGreaterThanOrEqual(7);
    expect(layout.sparks.length).toBeGreaterThanOrEqual(1);
  });

  it('a long campfire spaces its flames further apart and keeps to its caps', () => {
    const layout = campfireLayout(stroke('campfire', long));
    expect(layout.flames.length).toBeLessThanOrEqual(campfireCaps.flames);
    expect(layout.coals.length).toBeLessThanOrEqual(campfireCaps.coals);
    expect(layout.sparks.length).toBeLessThanOrEqual(campfireCaps.sparks);
    const straight = points(400, (i) => ({ x: i * 3, y: 300 }), 0.5);
    const xs = [...campfireLayout(stroke('campfire', straight)).flames].sort((a, b) => a.bornAt - b.bornAt).map((f) => f.x);
    const early = xs[2]! - xs[1]!;
    const late = xs[xs.length - 1]! - xs[xs.length - 2]!;
    expect(late).toBeGreaterThan(early * 1.5);
  });

  it.each([
    [
      'roaring tongues',
      () =>
        roaringLayout(
          stroke(
            'roaring',
            points(40, (i) => ({ x: i * 2, y: 300 }), 0, 1),
            { seed: 3 },
          ),
        ).tongues.map((t) => t.height),
      roaringMaxHeightPx,
    ],
    ['floating flames', () => [floatingLayout(stroke('floating', long)).length], floatingCap],
    ['spark specks', () => [sparksLayout(stroke('sparks', long)).specks.length], speckCap],
  ])('%s keep to their limit', (_name, values, limit) => {
    for (const v of values()) expect(v).toBeLessThanOrEqual(limit);
  });

  it('sparks under reduced motion show at most 240 sparks, each still, and no flashes', () => {
    const many = stroke(
      'sparks',
      points(400, (i) => ({ x: 100 + i * 3, y: 300 }), 0, 1),
    );
    expect(sparksLayout(many).sparks.length).toBeGreaterThan(240);
    /** Each spark below 60 % of its flight has one white-hot core; a flash also has a white disc. Shapes drawn white take their tint. */
    const shownFills = (node: Container): number[] =>
      !node.visible
        ? []
        : [
            ...(node instanceof Graphics
              ? node.context.instructions
                  .filter((i) => i.action === 'fill')
                  .map((i) => ((i.data as { style: { color: number } }).style.color === 0xffffff ? node.tint : (i.data as { style: { color: number } }).style.color))
              : []),
            ...node.children.flatMap(shownFills),
          ];
    const still = (strokeTime: number) => {
      const view = fireViews.sparks(many);
      view.update(strokeTime, strokeTime / 1000, true);
      const fills = shownFills(view.container);
      view.destroy();
      return fills;
    };
    // Just after the pen went down the first flash would still burn.
    const early = still(1000 + 100);
    expect(early.filter((c) => c === 0xffffff).length).toBe(240);
    expect(still(1000 + 60_000)).toEqual(early);
  });

  it('a campfire under reduced motion draws one frame, then rests until a new point or environment', () => {
    const pts = [...shapes.line];
    const view = new CampfireView(stroke('campfire', pts));
    view.update(1100, 1, true);
    expect(view.resting()).toBe(true);
    view.environment({ moisture: () => 0, wind: () => ({ x: 0, y: 0 }) });
    expect(view.resting()).toBe(false);
    view.update(1200, 1.1, true);
    expect(view.resting()).toBe(true);
    view.update(1300, 1.2, false);
    expect(view.resting()).toBe(false);
    view.destroy();
  });

  it('a candle flame spans twice its half-width across its base, over a blue base inside it', () => {
    const view = fireViews.candle(stroke('candle', shapes.tap));
    view.update(3000, 3, true);
    const flame = candleLayout(stroke('candle', shapes.tap))[0]!;
    // glow, then the fire layer: wick, three teardrops, blue base
    const [, fire] = view.container.children as Container[];
    const [, outer, , , blue] = fire!.children;
    const width = outer!.getLocalBounds().width;
    expect(width).toBeGreaterThan(2 * flame.width);
    expect(width).toBeLessThan(2.4 * flame.width);
    expect(blue!.getLocalBounds().width).toBeLessThan(width);
    view.destroy();
  });

  it.each(['campfire', 'candle', 'embers', 'roaring', 'floating'] as const)('%s leans its flames with the wind', (kind) => {
    const boxes = [-1.5, 0, 1.5].map((wx) => {
      const view = fireViews[kind](stroke(kind, shapes.tap));
      view.environment?.({ moisture: () => 0, wind: () => ({ x: wx, y: 0 }) });
      view.update(3000, 3, false);
      const box = view.container.getLocalBounds();
      view.destroy();
      return (box.minX + box.maxX) / 2;
    });
    expect(boxes[0]!).toBeLessThan(boxes[1]!);
    expect(boxes[2]!).toBeGreaterThan(boxes[1]!);
  });
});
