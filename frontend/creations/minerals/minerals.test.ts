// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Stroke } from '../../model/Stroke';
import { describeFamily, type KindLayout } from '../../testSupport/familyTableTests';
import { longTestPoints, testStroke } from '../../testSupport/testStrokes';
import { mineralLayouts } from './mineralLayouts';
import { mineralViews } from './mineralViews';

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
  diamond: 40, ruby: 36, emerald: 60, sapphire: 60, amethyst: 150, topaz: 60, opal: 44, garnet: 190,
  turquoise: 60, aquamarine: 100, citrine: 24, peridot: 300, onyx: 40, lapis: 54, malachite: 18, pyrite: 70,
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
