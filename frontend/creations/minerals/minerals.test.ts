// @vitest-environment jsdom
import { Container, Graphics } from 'pixi.js';
import { describe, expect, it } from 'vitest';
import type { Stroke, StrokePoint } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { longTestPoints, strokePoints, testStroke } from '../../testSupport/testStrokes';
import { mineralLayouts } from './mineralLayouts';
import { mineralViews } from './mineralViews';
import { canvasLayer } from '../../testSupport/settledCost';

type Kind = keyof typeof mineralViews;

/** Items born before the stroke's last ten points: those keep their place as it grows. */
function early(list: readonly unknown[], s: Stroke): unknown[] {
  const cut = s.points[Math.max(0, s.points.length - 11)]!.time;
  return list.filter((item) => (item as { bornAt: number }).bornAt < cut);
}

const familyLayouts = Object.fromEntries(
  Object.entries(mineralLayouts).map(([kind, { layout, items }]) => [kind, { layout, items: (s: Stroke) => early(items(s), s) }]),
) as unknown as Record<Kind, KindLayout>;

describeFamily('the mineral family table', mineralViews, familyLayouts);

const caps: Record<Kind, number> = {
  diamond: 40,
  ruby: 36,
  emerald: 60,
  sapphire: 60,
  amethyst: 150,
  topaz: 60,
  opal: 44,
  garnet: 190,
  turquoise: 60,
  aquamarine: 100,
  citrine: 24,
  peridot: 300,
  onyx: 40,
  lapis: 54,
  malachite: 18,
  pyrite: 70,
};
/** Kinds whose cap is tested per sample: the last sample still gets all its items. */
const perSample: Partial<Record<Kind, number>> = { emerald: 3, amethyst: 1 };

describe('mineral caps', () => {
  it.each(Object.entries(caps) as [Kind, number][])('%s stops at %i items on a stroke of 20,000 points', (kind, cap) => {
    const items = mineralLayouts[kind].items(testStroke(kind, longTestPoints));
    expect(items.length).toBeGreaterThanOrEqual(cap);
    expect(items.length).toBeLessThanOrEqual(cap + (perSample[kind] ?? 0));
  });
});

/** Kinds whose settled sparkle (or flowing bands) the layer's batch draws. */
const batched: Kind[] = ['diamond', 'emerald', 'amethyst', 'topaz', 'garnet', 'turquoise', 'aquamarine', 'citrine', 'peridot', 'lapis', 'pyrite', 'malachite'];
/** How many shapes the view's Graphics hold, all told. */
const shapeCount = (c: Container): number => (c instanceof Graphics ? c.context.instructions.length : 0) + c.children.reduce((n, k) => n + shapeCount(k), 0);

describe('settled minerals in a layer', () => {
  it.each(batched)('%s hands its sparkle to the layer once settled, draws nothing more per frame, and takes it back for a new point', (kind) => {
    const layer = canvasLayer();
    const s = testStroke(
      kind,
      strokePoints(40, (i) => ({ x: 100 + i * 6, y: 300 + 20 * Math.sin(i / 6) })),
    );
    const view = mineralViews[kind](s) as ReturnType<(typeof mineralViews)[Kind]> & { readonly batched: boolean };
    layer.addChild(view.container);
    for (let t = 1000; t <= 6000; t += 16) view.update(t, t / 1000, false);
    expect(view.batched).toBe(true);
    const shapes = shapeCount(view.container);
    for (let t = 6016; t <= 8000; t += 16) view.update(t, t / 1000, false);
    expect(shapeCount(view.container)).toBe(shapes);
    const end = s.points[s.points.length - 1]!;
    (s.points as StrokePoint[]).push({ ...end, x: end.x + 200, distance: end.distance + 200, time: 9000 });
    view.update(8016, 8.016, false);
    expect(view.batched).toBe(false);
    view.destroy();
  });

  it.each(batched)('%s keeps drawing its sparkle itself inside a fading wrapper', (kind) => {
    const layer = canvasLayer();
    const wrap = new Container();
    wrap.alpha = 0.5;
    layer.addChild(wrap);
    const view = mineralViews[kind](
      testStroke(
        kind,
        strokePoints(40, (i) => ({ x: 100 + i * 6, y: 300 })),
      ),
    );
    wrap.addChild(view.container);
    for (let t = 1000; t <= 6000; t += 100) view.update(t, t / 1000, false);
    expect((view as unknown as { batched: boolean }).batched).toBe(false);
    view.destroy();
  });
});
